/*
 * Links an event state to the hub and gives the derived states their common reads of the event's
 * saved record. Subscribing keeps one token for each hub event, and unsubscribing removes the
 * callbacks by those tokens. The injected pointers are checked at each use, so a state that lacks
 * one skips the step or returns null, zero or an empty string instead of failing.
 */
#include "event/states/GameEventBaseGameState.h"

#include "event/configs/GameEventConfig.h"
#include "event/configs/GameEventLevelsConfig.h"
#include "event/data/GameEventDataExtension.h"
#include "event/data/GameEventDataModel.h"
#include "event/levels/GameEventLevelLoader.h"
#include "event/states/GameEventInterfaces.h"
#include "gamecore/gameplay/GameCoreDataModel.h"

namespace Korvo::Modules::GameEvent::States {

GameEventBaseGameState::~GameEventBaseGameState() = default;

void GameEventBaseGameState::Describe(engine::TypeBuilder<GameEventBaseGameState>& t) {
    t.Name("Korvo.Modules.GameEvent.States.GameEventBaseGameState")
        .Base<Korvo::GameCore::Gameplay::States::GraphState>();
    t.Inject(&GameEventBaseGameState::LevelResult);
    t.Inject(&GameEventBaseGameState::GameState);
    t.Inject(&GameEventBaseGameState::LevelExit);
    t.Inject(&GameEventBaseGameState::StateComplete);
    t.Inject(&GameEventBaseGameState::GameStateListener);
    t.Inject(&GameEventBaseGameState::GameEventDataModel);
    t.Inject(&GameEventBaseGameState::GameCoreDataModel);
    t.Inject(&GameEventBaseGameState::LevelLoader);
}

// The virtual reactions, so an override is what the hub reaches; owned by this state, so a state freed with
// its animator is never called by the hub, which outlives it.
void GameEventBaseGameState::SubscribeHub() {
    if (StateComplete) m_stateCompleteToken = StateComplete->OnStateCompleteEvent().Add([this] { OnStateComplete(); }, this);
    if (LevelResult) {
        m_levelCompleteToken = LevelResult->OnLevelCompleteEvent().Add([this] { OnLevelComplete(); }, this);
        m_levelRestartToken = LevelResult->OnLevelRestartEvent().Add([this] { OnLevelRestart(); }, this);
    }
    if (LevelExit) m_returnToMapToken = LevelExit->OnReturnToMapEvent().Add([this] { OnReturnToMap(); }, this);
}

void GameEventBaseGameState::UnsubscribeHub() {
    if (LevelExit) LevelExit->OnReturnToMapEvent().Remove(m_returnToMapToken);
    if (LevelResult) {
        LevelResult->OnLevelRestartEvent().Remove(m_levelRestartToken);
        LevelResult->OnLevelCompleteEvent().Remove(m_levelCompleteToken);
    }
    if (StateComplete) StateComplete->OnStateCompleteEvent().Remove(m_stateCompleteToken);
    // Cleared so that no token of this visit is left over when the state is entered again and
    // subscribes anew.
    m_stateCompleteToken = m_levelCompleteToken = m_levelRestartToken = m_returnToMapToken = 0;
}

void GameEventBaseGameState::ReportEnter() {
    if (GameStateListener) GameStateListener->OnStateEnter(*this);
}

void GameEventBaseGameState::ReportExit() {
    if (GameStateListener) GameStateListener->OnStateExit(*this);
}

// Null covers both a missing model and a model without a record, so callers need only one check.
Data::GameEventData* GameEventBaseGameState::EventData() const {
    return GameEventDataModel ? GameEventDataModel->Data() : nullptr;
}

void GameEventBaseGameState::SaveEventData() {
    if (GameEventDataModel) GameEventDataModel->Save();
}

// The count comes from the configuration and not from the saved record. An entry with three
// sub-levels gives 3, which the level start puts into the graph's counter and the sub-level
// complete state compares with the number already won.
int GameEventBaseGameState::CurrentSubLevelCount(const Configs::GameEventConfig* config) const {
    const Data::GameEventData* data = EventData();
    const Configs::GameEventLevelsConfig* levels = config ? config->LevelsConfig() : nullptr;
    if (!data || !levels) return 0;
    const auto* entry = levels->GetLevelConfig(data->CurrentLevelIndex().Value());
    return entry ? static_cast<int>(entry->SubLevels.size()) : 0;
}

std::string GameEventBaseGameState::TargetLevelId(const Configs::GameEventConfig* config) const {
    // An empty id is also what a caller gets when the model or the configuration is missing, so it
    // has to be read as "no level known".
    if (!GameEventDataModel || !config) return {};
    return Data::GameEventDataExtension::GetTargetLevelId(*GameEventDataModel, *config);
}

// Binds the map trigger to the inherited TriggerOnce. Both flags belong to the calling state and
// last for its whole visit, so that state has to clear them on each enter; with the first one
// still set from an earlier visit, the trigger would not be set again.
void GameEventBaseGameState::TriggerToMapOnce(bool& isSetTriggerToMenu, bool& isMuted, float previousAudioVolume) {
    TriggerOnce(GameEventTriggers::kToMap, isSetTriggerToMenu, isMuted, previousAudioVolume);
}

}  // namespace Korvo::Modules::GameEvent::States

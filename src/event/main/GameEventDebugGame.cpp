/*
 * Translates between the debug console's level number, counted from 1, and the index in the event
 * record, counted from 0. Nothing is cached: each call goes back to the injected model and
 * configuration.
 */
#include "event/main/GameEventDebugGame.h"

#include <algorithm>

#include "event/configs/GameEventConfig.h"
#include "event/configs/GameEventLevelsConfig.h"
#include "event/data/GameEventDataModel.h"

namespace Korvo::Modules::GameEvent::Main {

void GameEventDebugGame::Describe(engine::TypeBuilder<GameEventDebugGame>& t) {
    t.Name("Korvo.Modules.GameEvent.Main.GameEventDebugGame");
    t.Inject(&GameEventDebugGame::m_gameEventDataModel);
    t.Inject(&GameEventDebugGame::m_gameEventConfig);
}

int GameEventDebugGame::LevelNumber() const {
    const Data::GameEventData* data = m_gameEventDataModel ? m_gameEventDataModel->Data() : nullptr;
    return data ? data->CurrentLevelIndex().Value() + 1 : 0;
}

// Without a record nothing is stored, saved or announced. A value of 5 stores index 4.
void GameEventDebugGame::SetLevelNumber(int value) {
    Data::GameEventData* data = m_gameEventDataModel ? m_gameEventDataModel->Data() : nullptr;
    if (!data) return;
    // A negative index would point before the level list.
    data->CurrentLevelIndex().SetValue(std::max(0, value - 1));
    m_gameEventDataModel->Save();
    // Raised after the index is stored, so a listener that calls LevelId() here already gets the
    // entry of the new level.
    PropertyChanged.Invoke("LevelId");
}

std::string GameEventDebugGame::LevelId() const {
    const Data::GameEventData* data = m_gameEventDataModel ? m_gameEventDataModel->Data() : nullptr;
    const Configs::GameEventLevelsConfig* levels = m_gameEventConfig ? m_gameEventConfig->LevelsConfig() : nullptr;
    if (!data || !levels) return {};
    const auto* entry = levels->GetLevelConfig(data->CurrentLevelIndex().Value());
    return entry ? entry->LevelId : std::string();
}

}  // namespace Korvo::Modules::GameEvent::Main

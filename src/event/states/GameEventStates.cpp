/*
 * Leads an event level from the map through its sub-levels to a win or a loss and back to the map.
 * The states do their work on enter and move the graph on with triggers and two integers, the
 * sub-levels and the restarts left. The saved record carries the level and sub-level indexes from
 * one state to the next. The ways back to the map share one path: mute, ask for an interstitial,
 * and set the map trigger once it closes. A taken review passes from the fail state to the
 * sub-level start as the model's WasReviewReset flag, which keeps the loaded level in place.
 */
#include "event/states/GameEventStates.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "event/configs/GameEventConfig.h"
#include "event/configs/GameEventLevelsConfig.h"
#include "event/data/GameEventDataExtension.h"
#include "event/data/GameEventDataModel.h"
#include "event/levels/GameEventLevelLoader.h"
#include "event/levels/GameEventSessionArgs.h"
#include "event/states/GameEventInterfaces.h"
#include "event/ui/GameEventPanelsData.h"
#include "fighters/person/PersonBase.h"
#include "framework/ads/IAds.h"
#include "framework/analytics/IAnalytics.h"
#include "framework/storage/DateTime.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/transition/TransactPanel.h"
#include "gameconfig/GameConfig.h"
#include "gamecore/constants/GameState.h"
#include "gamecore/gameplay/GameCoreDataModel.h"
#include "gamecore/gameplay/SessionArgs.h"
#include "meta/shop/items/AbstractShopItemConfig.h"
#include "modules/controller/ModulesController.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/item/shop/PersonSkinItem.h"
#include "modules/model/item/shop/WeaponSetItem.h"
#include "modules/model/user/User.h"
#include "publisher/PublisherServices.h"

namespace Korvo::Modules::GameEvent::States {

namespace {
using Names = Korvo::GameCore::Constants::GameState;
using Korvo::Core::Platform::Analytics::AnalyticsParameters;
using Korvo::GameCore::Gameplay::SessionArgs;

// The event's module, as its loading config names it.
constexpr const char* kGameEventModuleName = "GameEventModule";

// Takes the ids of items the user already owns out of the pending rewards: with "a" and "b"
// pending and "b" owned, only "a" stays. One erase per item is enough, because the level complete
// state adds an id only when the list does not hold it yet. Items without an id are skipped.
template <class TItem>
void DropOwnedRewards(const ::Modules::Core::Modules::Scripts::Model::User::User& user, std::vector<std::string>& pending) {
    for (const auto& item : user.GetItems<TItem>()) {
        if (!item || !item->Id()) continue;
        auto it = std::find(pending.begin(), pending.end(), *item->Id());
        if (it != pending.end()) pending.erase(it);
    }
}

}  // namespace

// ---- GameEventPanelState ----

void GameEventPanelState::Describe(engine::TypeBuilder<GameEventPanelState>& t) {
    t.Name("Korvo.Modules.GameEvent.States.GameEventPanelState").Base<GameEventBaseGameState>();
    t.Inject(&GameEventPanelState::Analytics);
    t.Inject(&GameEventPanelState::UiManager);
    // Asked for by id and not by type alone, so this gets the ads service bound under that id.
    t.InjectId(&GameEventPanelState::Ads, Publisher::kCallBackAdsId);
}

// Panels are shown and hidden by guid, so the class name is looked up in the manager's table
// first. An empty result stands for a missing manager as well as for an unlisted class; a
// non-empty one therefore tells the callers that UiManager can be used without a further check.
std::string GameEventPanelState::PanelGuid(const char* panelClass) const {
    const Korvo::Core::UI::UIManager* ui = UiManager.Get();
    if (!ui) return {};
    auto it = ui->PanelGuids().find(panelClass);
    return it == ui->PanelGuids().end() ? std::string() : it->second;
}

void GameEventPanelState::ShowEventPanel(const char* panelClass, std::shared_ptr<Korvo::Core::UI::UIPanelData> data) {
    const std::string guid = PanelGuid(panelClass);
    if (guid.empty()) {
        engine::log::Warning(std::string("GameEventPanelState -> ShowEventPanel: the panel table has no '") + panelClass +
                             "'; nothing is shown.");
        return;
    }
    UiManager.Get()->ShowPanel(guid, std::move(data));
}

void GameEventPanelState::HideEventPanel(const char* panelClass) {
    if (const std::string guid = PanelGuid(panelClass); !guid.empty()) UiManager.Get()->HidePanel(guid);
}

// The level number is sent counting from one, so index 0 goes out as 1. A negative coin amount
// leaves that parameter out, while 0 is still sent. The number is read from the record at the
// moment of the call, so a caller that moves the level index has to send its event first.
void GameEventPanelState::SendLevelEvent(const char* eventName, bool attempts, int coinsEarned) {
    const Data::GameEventData* data = EventData();
    if (!Analytics || !data) return;
    AnalyticsParameters parameters;
    parameters.Add("event_level_number", data->CurrentLevelIndex().Value() + 1);
    if (attempts) parameters.Add("attempts_count", data->AttemptsCount);
    if (coinsEarned >= 0) parameters.Add("coins_earned", coinsEarned);
    Analytics->CustomEvent(eventName, &parameters);
}

void GameEventPanelState::ReturnToMapBehind(const char* placement) {
    // The mute comes before the request because it keeps the volume that the close, or the state's
    // exit, gives back later.
    MuteMaster(m_previousAudioVolume, m_isMasterMuted, m_isSetTriggerToMenu);
    m_interstitial.Ask(Ads, placement, this, [this] { OnInterstitialAdClosed(); });
}

void GameEventPanelState::OnInterstitialAdClosed() {
    // The wait is ended before the state check, so it is dropped even if the state has been left.
    m_interstitial.Cancel();
    // A close that comes after the state was left has nothing to move on.
    if (!IsOnState()) return;
    TriggerToMapOnce(m_isSetTriggerToMenu, m_isMasterMuted, m_previousAudioVolume);
}

void GameEventPanelState::LeaveExitWait() {
    m_interstitial.Cancel();
    // The listener never stays silent: a state left while its exit interstitial is up gives the volume back.
    RestoreMaster(m_isMasterMuted, m_previousAudioVolume);
}

// ---- GameEventMapState ----

void GameEventMapState::Describe(engine::TypeBuilder<GameEventMapState>& t) {
    t.Name("Korvo.Modules.GameEvent.States.GameEventMapState").Base<GameEventPanelState>();
    t.Inject(&GameEventMapState::GameEventHide);
    t.Inject(&GameEventMapState::User);
    t.Inject(&GameEventMapState::GameEventConfig);
    t.Inject(&GameEventMapState::ModulesController);
}

// Decides whether the event still has something to show. If so, the map panel opens; if not, the
// window is noted as completed and the module is hidden.
void GameEventMapState::OnEnter() {
    engine::log::Warning("GameEventMapState -> OnEnter()");
    Data::GameEventData* data = EventData();
    if (!data || !GameEventConfig) {
        engine::log::Error(std::string("GameEventMapState -> OnEnter: ") + (data ? "GameEventConfig" : "GameEventData") +
                           " is NULL!");
        return;
    }
    // Done before the check below, since a list holding nothing but rewards the user already owns
    // would keep a fully played event open.
    if (User) {
        DropOwnedRewards<WeaponSetItem>(*User, data->NoApplyedRewardIds);
        DropOwnedRewards<PersonSkinItem>(*User, data->NoApplyedRewardIds);
    }
    const Configs::GameEventLevelsConfig* levels = GameEventConfig->LevelsConfig();
    const int levelCount = levels ? static_cast<int>(levels->Levels.size()) : 0;
    // Only a finish time earlier than now ends the window, so the exact finish moment still counts
    // as running.
    const bool running = !(data->EventFinishDateTime < framework::DateTime::Now());
    // With 10 levels, indexes 0 to 9 mean that a level is left. At index 10 the map is still shown
    // while a reward is pending.
    const bool left = data->CurrentLevelIndex().Value() < levelCount || !data->NoApplyedRewardIds.empty();
    if (running && left) {
        // The token keeps a repeated enter from adding a second callback; the exit removes the
        // callback and clears the token.
        if (GameEventHide && !m_hideToken)
            m_hideToken = GameEventHide->EventGameEventHide().Add([this] { OnGameEventHide(); }, this);
        ShowEventPanel(GameEventPanels::kMap, nullptr);
        SaveEventData();
        return;
    }
    // The window is over, by time or fully played.
    if (const Configs::TimeGameEvent* window = Data::GameEventDataExtension::GetCurrentTimeGameEvent(*data, *GameEventConfig))
        data->CompletedGameEventNames.push_back(window->Name);
    // Raised after the window's name went into the record, so a listener that looks there finds
    // the window completed.
    if (GameEventHide) GameEventHide->OnGameEventHide();
    if (ModulesController) {
        // A throw while the module is hidden is only logged, so the transition panel still opens
        // and the record with the completed window is still saved.
        try {
            ModulesController->HideModule(kGameEventModuleName);
        } catch (const std::exception& e) {
            engine::log::Error(std::string("GameEventMapState -> OnEnter: ") + e.what());
        }
    }
    // Only a transition panel that is already up is told to open; none is brought up for this.
    if (auto* ui = UiManager.Get(); ui && ui->IsShow<Korvo::TransactScreen::UI::Panels::TransactPanel>()) {
        auto open = std::make_shared<Korvo::TransactScreen::UI::Panels::TransactData>();
        open->IsOpen = true;
        ui->UpdatePanel<Korvo::TransactScreen::UI::Panels::TransactPanel>(open);
    }
    SaveEventData();
}

void GameEventMapState::OnGameEventHide() {
    // The hub can raise the hide at any moment, and the trigger is meant only for a graph that is
    // still on the map.
    if (IsOnState()) SetTrigger(GameEventTriggers::kOnHide);
}

void GameEventMapState::OnStateComplete() { SetTrigger(Names::OnNext); }

void GameEventMapState::OnExit() {
    if (GameEventHide) GameEventHide->EventGameEventHide().Remove(m_hideToken);
    m_hideToken = 0;
    HideEventPanel(GameEventPanels::kMap);
}

// ---- GameEventLevelStartState ----

void GameEventLevelStartState::Describe(engine::TypeBuilder<GameEventLevelStartState>& t) {
    t.Name("Korvo.Modules.GameEvent.States.GameEventLevelStartState").Base<GameEventBaseGameState>();
    t.Inject(&GameEventLevelStartState::Analytics);
    t.Inject(&GameEventLevelStartState::GameDataModel);
    t.Inject(&GameEventLevelStartState::GameEventConfig);
}

// Prepares a try at the level and leaves at once. The last session's arguments are cleared first,
// so the outcome of the level before does not mix with this one.
void GameEventLevelStartState::OnEnter() {
    engine::log::Warning("GameEventLevelStartState -> OnEnter()");
    if (GameCoreDataModel) GameCoreDataModel->LastSessionData()->Clear();
    if (GameEventDataModel) GameEventDataModel->IncAttemptsCount();
    // A fault in the level's parameters must not keep the level from starting.
    try {
        SetLevelParams();
    } catch (const std::exception& e) {
        engine::log::Error(std::string("GameEventLevelStartState -> SetLevelParams: ") + e.what());
    }
    // Set after the parameters, so the sub-level and restart counters are in place when the graph
    // moves on. If the parameters threw, the graph moves on with whatever was set until then.
    SetTrigger(Names::OnNext);
    if (GameDataModel) GameDataModel->EnemyLastSkinIndex = -1;
}

void GameEventLevelStartState::SetLevelParams() {
    Data::GameEventData* data = EventData();
    if (!data) return;
    // The number counts from one and the index from zero: index 4 gives number 5.
    data->CurrentLevelNumber = data->CurrentLevelIndex().Value() + 1;
    data->CurrentSubLevel().SetValue(0);
    SaveEventData();
    // The graph's counter starts at the full count while the record starts at 0. With three
    // sub-levels they hold 3 and 0, and each won sub-level takes one from the first and adds one
    // to the second, so the sum stays 3.
    SetInteger(Names::Parameters::SubLevels, CurrentSubLevelCount(GameEventConfig));
    // This is the allowance for the whole level; the fail state takes one off on each loss until
    // it reaches 0.
    SetInteger(Names::Parameters::Restarts, GameEventConfig ? GameEventConfig->Restarts() : 0);
    if (Analytics) {
        AnalyticsParameters parameters;
        parameters.Add("event_level_number", data->CurrentLevelIndex().Value() + 1);
        Analytics->CustomEvent("event_start_level", &parameters);
    }
}

// ---- GameEventSubLevelStartState ----

void GameEventSubLevelStartState::Describe(engine::TypeBuilder<GameEventSubLevelStartState>& t) {
    t.Name("Korvo.Modules.GameEvent.States.GameEventSubLevelStartState").Base<GameEventPanelState>();
    t.Inject(&GameEventSubLevelStartState::GameEventConfig);
    t.Inject(&GameEventSubLevelStartState::GameDataModel);
    t.Inject(&GameEventSubLevelStartState::User);
}

void GameEventSubLevelStartState::OnEnter() {
    engine::log::Warning("GameEventSubLevelStartState -> OnEnter()");
    // The state is entered once for each sub-level, so the flags of the last visit are cleared; a
    // leftover trigger flag would block the way back to the map.
    m_isSetTriggerToMenu = false;
    m_isMasterMuted = false;
    // The base class does not subscribe to the level fail, so this state adds its own callback and
    // removes it on exit.
    if (LevelResult && !m_levelFailToken) m_levelFailToken = LevelResult->OnLevelFailEvent().Add([this] { OnLevelFail(); }, this);
    // After a taken review the level already shown stays and goes on.
    if (!GameEventDataModel || !GameEventDataModel->WasReviewReset) LoadLevel();
    // The flag is used up by this enter. Left set, it would keep the next sub-level from being
    // loaded.
    if (GameEventDataModel) GameEventDataModel->WasReviewReset = false;
}

void GameEventSubLevelStartState::OnExit() {
    if (LevelResult) LevelResult->OnLevelFailEvent().Remove(m_levelFailToken);
    m_levelFailToken = 0;
    LeaveExitWait();
}

void GameEventSubLevelStartState::LoadLevel() {
    Main::GameEventLevelLoader* loader = Loader();
    if (!loader) {
        engine::log::Error("GameEventSubLevelStartState -> LoadLevel: GameEventLevelLoader is NULL! No level is shown.");
        return;
    }
    loader->Show(TargetLevelId(GameEventConfig),
                 Guarded([this](Korvo::GameCore::Gameplay::LevelInfo* level) { OnLevelShowed(level); }));
}

// Moves the record up and the graph's counter down: with three sub-levels, the first win leaves 1
// in the record and 2 in the graph. The record has to change before the trigger is set, because
// the sub-level complete state compares it with the configured count.
void GameEventSubLevelStartState::OnLevelComplete() {
    if (Data::GameEventData* data = EventData()) data->CurrentSubLevel().SetValue(data->CurrentSubLevel().Value() + 1);
    SetInteger(Names::Parameters::SubLevels, GetInteger(Names::Parameters::SubLevels) - 1);
    SetTrigger(Names::OnLevelComplete);
}

void GameEventSubLevelStartState::OnLevelFail() { SetTrigger(Names::OnLevelFail); }

void GameEventSubLevelStartState::OnTrackFailEvent() { SendLevelEvent("event_exit_level", true); }

void GameEventSubLevelStartState::OnReturnToMap() {
    MuteMaster(m_previousAudioVolume, m_isMasterMuted, m_isSetTriggerToMenu);
    if (GameDataModel) GameDataModel->EnemyLastSkinIndex = -1;
    OnTrackFailEvent();
    // Read before the record's sub-level goes back to 0, so the unload below gets the id of the
    // sub-level on screen and not that of the first one.
    const std::string shownId = TargetLevelId(GameEventConfig);
    if (Data::GameEventData* data = EventData()) data->CurrentSubLevel().SetValue(0);
    SaveEventData();
    if (NeedHideLevelOnExit())
        if (Main::GameEventLevelLoader* loader = Loader()) loader->TryUnload(shownId);
    ReturnToMapBehind("event_level_exit");
}

// ---- GameEventSubLevelCompleteState ----

void GameEventSubLevelCompleteState::Describe(engine::TypeBuilder<GameEventSubLevelCompleteState>& t) {
    t.Name("Korvo.Modules.GameEvent.States.GameEventSubLevelCompleteState").Base<GameEventBaseGameState>();
    t.Inject(&GameEventSubLevelCompleteState::GameEventConfig);
    t.Inject(&GameEventSubLevelCompleteState::GameDataModel);
    t.InjectId(&GameEventSubLevelCompleteState::Ads, Publisher::kCallBackAdsId);
}

void GameEventSubLevelCompleteState::OnEnter() {
    engine::log::Warning("GameEventSubLevelCompleteState -> OnEnter()");
    const Data::GameEventData* data = EventData();
    // The sub-level index was raised by the win, so here it equals the number of sub-levels won.
    // With three in the level, 1 and 2 lead to the interstitial and 3 goes straight on. Without a
    // record the graph moves on at once too.
    if (data && CurrentSubLevelCount(GameEventConfig) != data->CurrentSubLevel().Value()) {
        // More sub-levels follow.
        if (GameDataModel) GameDataModel->EnemyLastSkinIndex = -1;
        // The next trigger waits for the close, so the following sub-level does not start under
        // the interstitial.
        m_interstitial.Ask(Ads, "after_event_sublevel_completed", this, [this] { OnInterstitialAdClosed(); });
        return;
    }
    SetTrigger(Names::OnNext);
}

void GameEventSubLevelCompleteState::OnInterstitialAdClosed() {
    m_interstitial.Cancel();
    if (IsOnState()) SetTrigger(Names::OnNext);
}

// Leaving by any other way drops the wait along with the state.
void GameEventSubLevelCompleteState::OnExit() { m_interstitial.Cancel(); }

// ---- End-of-level steps ----

void GameEventEndSteps::Enter(Korvo::GameCore::Main::DataModel* gameCoreDataModel, engine::SignalBus* signals, const std::function<void(SessionArgs&)>& preConfigurate) {
    // Kept apart from the end state below, because the complete and fail states derive from the
    // panel state and still need the same step. Without the data model nothing is filled and no
    // signal is fired.
    if (!gameCoreDataModel) return;
    const Korvo::GameCore::Gameplay::SessionArgsPtr& args = gameCoreDataModel->LastSessionData();
    // The state's own values go in before the signal, so whoever hears it can already read whether
    // the level was won.
    preConfigurate(*args);
    // The result-data fillers and the event level add their data.
    if (signals) signals->Fire(args);
}

void GameEventEndSteps::HideLevel(Main::GameEventLevelLoader* loader) {
    if (loader) loader->TryHideCurrentLevel();
}

void GameEventLevelEndState::Describe(engine::TypeBuilder<GameEventLevelEndState>& t) {
    t.Name("Korvo.Modules.GameEvent.States.GameEventLevelEndState").Base<GameEventBaseGameState>();
    t.Inject(&GameEventLevelEndState::Signals);
}

void GameEventLevelEndState::OnEnter() {
    // The virtual call goes through the lambda, so a derived end state supplies its values without
    // repeating the order of the step.
    GameEventEndSteps::Enter(GameCoreDataModel, Signals, [this](SessionArgs& a) { PreConfigurateSessionData(a); });
}

void GameEventLevelEndState::OnExit() {
    if (NeedHideLevelOnExit()) GameEventEndSteps::HideLevel(Loader());
}

// ---- GameEventLevelCompleteState ----

void GameEventLevelCompleteState::Describe(engine::TypeBuilder<GameEventLevelCompleteState>& t) {
    t.Name("Korvo.Modules.GameEvent.States.GameEventLevelCompleteState").Base<GameEventPanelState>();
    t.Inject(&GameEventLevelCompleteState::GameDataModel);
    t.Inject(&GameEventLevelCompleteState::GameEventConfig);
    t.Inject(&GameEventLevelCompleteState::Signals);
    t.Inject(&GameEventLevelCompleteState::GameConfig);
}

void GameEventLevelCompleteState::PreConfigurateSessionData(SessionArgs& sessionData) { sessionData.IsWin = true; }

void GameEventLevelCompleteState::OnTrackEvent() {
    SendLevelEvent("event_complete_level", true, GameConfig ? GameConfig->NumberCoinsForCompletedLevel() : 0);
}

void GameEventLevelCompleteState::OnEnter() {
    engine::log::Warning("GameEventLevelCompleteState -> OnEnter()");
    // Runs while the record still points at the finished level, so listeners that read the index
    // during the signal see that level and not the next.
    GameEventEndSteps::Enter(GameCoreDataModel, Signals, [this](SessionArgs& a) { PreConfigurateSessionData(a); });
    m_isSetTriggerToMenu = false;
    m_isMasterMuted = false;
    Data::GameEventData* data = EventData();
    if (!data) return;
    // Looked up with the finished level's index, so it has to come before the index is raised.
    const auto* reward = GameEventConfig ? GameEventConfig->GetLevelReward(data->CurrentLevelIndex().Value()) : nullptr;
    // Sent before the index moves, so a win at index 2 is reported as level 3 and not as 4.
    OnTrackEvent();
    // The step to the next level belongs to the win itself. Going back to the map needs no further
    // change, while a restart from here has to take the step back.
    data->CurrentLevelIndex().SetValue(data->CurrentLevelIndex().Value() + 1);
    data->CurrentSubLevel().SetValue(0);
    if (GameDataModel) GameDataModel->EnemyLastSkinIndex = -1;

    // Listening starts before the panel is asked for, so its hide cannot be missed.
    if (auto* ui = UiManager.Get(); ui && !m_panelHideToken)
        m_panelHideToken = ui->EventPanelHide.AddListener([this](Korvo::Core::UI::UIPanel* p) { OnPanelHide(p); }, this);
    // A level with a reward shows the gift panel and one without shows the result panel. In both
    // cases the guid is stored before the panel is shown, since the hide handler does nothing
    // while the guid is empty.
    if (reward) {
        auto& pending = data->NoApplyedRewardIds;
        // A level replayed through a restart can bring the same reward again while it is still
        // pending; the list keeps a single entry.
        if (std::find(pending.begin(), pending.end(), reward->Id()) == pending.end()) pending.push_back(reward->Id());
        m_waitedPanelGuid = PanelGuid(GameEventPanels::kLevelGift);
        auto gift = std::make_shared<UI::Panels::GameEventLevelGiftPanelData>();
        gift->ShopItemConfig = reward;
        ShowEventPanel(GameEventPanels::kLevelGift, gift);
    } else {
        m_waitedPanelGuid = PanelGuid(GameEventPanels::kResult);
        ShowEventPanel(GameEventPanels::kResult, GameEventDataModel ? GameEventDataModel->GameEventSessionArgs : nullptr);
    }
    SaveEventData();
}

void GameEventLevelCompleteState::OnPanelHide(Korvo::Core::UI::UIPanel* panel) {
    // Only the gift or the result panel of this visit moves on: other panels hiding meanwhile are ignored, also
    // those that hide while the waited one is still loading and not registered yet.
    const Korvo::Core::UI::UIManager* ui = UiManager.Get();
    if (!IsOnState() || m_waitedPanelGuid.empty() || !ui || !panel || panel->PanelId() != m_waitedPanelGuid) return;
    // While the manager still finds a panel under the guid, the waited one is not gone and the
    // wait goes on.
    if (ui->TryGetPanel(m_waitedPanelGuid)) return;
    // Ended before the return starts, so another hide of the same panel cannot begin a second
    // return.
    StopPanelWait();
    OnReturnToMap();
}

// Clearing the guid as well as the listener makes the hide handler turn away anything that still
// reaches it. It runs again on exit after a finished wait, with the token already 0.
void GameEventLevelCompleteState::StopPanelWait() {
    if (auto* ui = UiManager.Get()) ui->EventPanelHide.RemoveListener(m_panelHideToken);
    m_panelHideToken = 0;
    m_waitedPanelGuid.clear();
}

void GameEventLevelCompleteState::OnReturnToMap() { ReturnToMapBehind("after_event_result_screen"); }

// Takes back the step made on enter so that the same level is played again: after a win at index 2
// the record holds 3 and returns to 2. The sub-level needs no change, as the enter has already put
// it at 0.
void GameEventLevelCompleteState::OnLevelRestart() {
    if (Data::GameEventData* data = EventData()) {
        data->CurrentLevelIndex().SetValue(data->CurrentLevelIndex().Value() - 1);
        data->AttemptsLevel -= 1;
        data->AttemptsCount = 1;
    }
    SaveEventData();
    SetTrigger(Names::OnNext);
}

void GameEventLevelCompleteState::OnStateComplete() { SetTrigger(Names::OnNext); }

void GameEventLevelCompleteState::OnExit() {
    // The panel wait goes first, so a hide that comes during the rest of the exit no longer starts
    // a return to the map.
    StopPanelWait();
    LeaveExitWait();
    if (NeedHideLevelOnExit()) GameEventEndSteps::HideLevel(Loader());
}

// ---- GameEventLevelFailState ----

void GameEventLevelFailState::Describe(engine::TypeBuilder<GameEventLevelFailState>& t) {
    t.Name("Korvo.Modules.GameEvent.States.GameEventLevelFailState").Base<GameEventPanelState>();
    t.Inject(&GameEventLevelFailState::ModulesController);
    t.Inject(&GameEventLevelFailState::Signals);
}

void GameEventLevelFailState::PreConfigurateSessionData(SessionArgs& sessionData) {
    sessionData.IsWin = false;
    // This is the count before the present loss is taken off, as the enter lowers the graph's
    // integer only later.
    sessionData.RestartsCount = GetInteger(Names::Parameters::Restarts);
}

void GameEventLevelFailState::OnTrackFailEvent() { SendLevelEvent("event_fail_level", true); }

void GameEventLevelFailState::OnEnter() {
    engine::log::Warning("GameEventLevelFailState -> OnEnter()");
    GameEventEndSteps::Enter(GameCoreDataModel, Signals, [this](SessionArgs& a) { PreConfigurateSessionData(a); });
    m_isSetTriggerToMenu = false;
    m_isMasterMuted = false;
    // The review offer needs an event level whose first enemy died; a level without an event level object, or
    // one whose first enemy was never found, gets the lose panel rather than a wait for ever.
    const Data::IGameEventLevelInfo* level = GameEventDataModel ? GameEventDataModel->GameEventLevelInfo() : nullptr;
    const ::Mono::Person::PersonBase* firstEnemy = level ? level->FirstEnemyPerson() : nullptr;
    if (firstEnemy && !firstEnemy->IsAlive()) ShowReviewPanel();
    else ShowLosePanel();
    // With 2 restarts left, the session data keeps 2 and the graph goes down to 1. At 0 the
    // graph's value is left alone, so this step does not take it below zero.
    const int restarts = GameCoreDataModel ? GameCoreDataModel->LastSessionData()->RestartsCount : 0;
    if (restarts > 0) SetInteger(Names::Parameters::Restarts, restarts - 1);
}

// Offers to go on with the fight. Unlike the lose panel, it sends no fail event when it opens,
// because the outcome depends on the player's choice.
void GameEventLevelFailState::ShowReviewPanel() {
    engine::log::Info("GameEventLevelFailState: the first enemy died; the review is offered");
    auto data = std::make_shared<UI::Panels::GameEventReviewPanelData>();
    data->EventReturnToMenu = Guarded([this] {
        if (IsOnState()) OnReturnToMap();
    });
    data->EventLevelRestart = Guarded([this] {
        if (!IsOnState()) return;
        // The panel's restart callback serves both choices, so WasReviewReset has to be set before
        // it is called. With the flag set the fight goes on and no fail is sent; without it this
        // is a lost level.
        if (!GameEventDataModel || !GameEventDataModel->WasReviewReset) OnTrackFailEvent();
        OnLevelRestart();
    });
    ShowEventPanel(GameEventPanels::kReview, data);
}

void GameEventLevelFailState::ShowLosePanel() {
    // Sent as the panel opens, since here the level is already lost whichever button follows.
    OnTrackFailEvent();
    auto data = std::make_shared<UI::Panels::GameEventLosePanelData>();
    // Panel buttons pressed after the state was left do nothing.
    data->EventReturnToMenu = Guarded([this] {
        if (IsOnState()) OnReturnToMap();
    });
    data->EventLevelRestart = Guarded([this] {
        if (IsOnState()) OnLevelRestart();
    });
    ShowEventPanel(GameEventPanels::kLose, data);
}

// Serves a plain restart and a taken review alike, told apart by the flag. Only the plain one
// sends the start event, but both count as an attempt. The flag stays set here because the exit
// and the next sub-level start still have to read it.
void GameEventLevelFailState::OnLevelRestart() {
    const bool review = GameEventDataModel && GameEventDataModel->WasReviewReset;
    if (!review) SendLevelEvent("event_start_level", false);
    engine::log::Warning("GameEventLevelFailState -> OnLevelRestart");
    if (GameEventDataModel) GameEventDataModel->IncAttemptsCount();
    SetTrigger(Names::OnLevelRestart);
}

void GameEventLevelFailState::OnReturnToMap() {
    MuteMaster(m_previousAudioVolume, m_isMasterMuted, m_isSetTriggerToMenu);
    OnTrackFailEvent();
    // The next try from the map begins at the first sub-level, so the progress inside the level is
    // given up and saved before the interstitial is asked for.
    if (Data::GameEventData* data = EventData()) data->CurrentSubLevel().SetValue(0);
    SaveEventData();
    ReturnToMapBehind("after_event_level_failed");
}

void GameEventLevelFailState::OnExit() {
    LeaveExitWait();
    // A taken review keeps the level for the sub-level start that follows.
    const bool review = GameEventDataModel && GameEventDataModel->WasReviewReset;
    // The flag is only read here. Clearing it is left to the sub-level start, which would
    // otherwise load a level over the one that was kept.
    if (!review && NeedHideLevelOnExit()) GameEventEndSteps::HideLevel(Loader());
}

}  // namespace Korvo::Modules::GameEvent::States

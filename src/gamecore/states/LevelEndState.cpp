/*
 * Closes a level as won or lost: it fills the session record, announces it, and turns the choice
 * that follows into a trigger for the state machine. LevelEndState::OnEnter comes first in each
 * concrete state and calls that state's PreConfigurateSessionData, so the record is filled before
 * the signal and the result screens use it. The win states move the level index on and step it
 * back for a replay, while the loss states leave it alone and count the restarts down. On the way
 * to the menu the Custom states ask for an interstitial with the master volume muted; the
 * framework's states set the trigger directly.
 */
#include "gamecore/states/LevelEndState.h"

#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "framework/ads/IAds.h"
#include "framework/analytics/IAnalytics.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/constants/GameState.h"
#include "gamecore/gameplay/GameCoreDataModel.h"
#include "gamecore/gameplay/SessionArgs.h"
#include "gamecore/interfaces/GameCoreInterfaces.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"
#include "gamecore/levels/LevelInfo.h"
#include "gamecore/levels/LevelKinds.h"
#include "gamecore/levels/LevelLoader.h"
#include "modules/base/BaseModule.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/user/User.h"
#include "publisher/PublisherServices.h"

namespace Korvo::GameCore::Gameplay::States::LevelEnd {

namespace {
using Names = Constants::GameState;
using Korvo::Core::Platform::Analytics::AnalyticsParameters;
constexpr const char* kCompleteLevelEvent = "game_complete_level";
constexpr const char* kFailLevelEvent = "game_fail_level";

// The result screens of the running level; without a game-core module the level goes back to the menu.
void ShowResult(Main::IGameCore* gameCore, Main::DataModel* model, BaseGameState& state) {
    if (gameCore && model) {
        gameCore->ShowResult(model->LastSessionData());
        return;
    }
    engine::log::Error("LevelEndState: no game-core module was injected; there are no result screens, back to the menu.");
    // A virtual call, so each state leaves by its own route, which in the Custom states includes
    // the interstitial.
    state.OnReturnToMenu();
}

// The replay from the result screen of a completed level (both level-complete states).
void StepBackForReplay(::Modules::Core::Modules::Scripts::Model::User::User* user) {
    auto* profile = user ? user->Data() : nullptr;
    if (!profile) return;
    // Undoes the step made on entering the win state: level index 4 became 5 there and is 4 again
    // here. The sub-level index needs no change, since that entry already set it to 0.
    profile->CurrentLevelIndex().SetValue(profile->CurrentLevelIndex().Value() - 1);
    profile->AttemptsLevel -= 1;
    profile->AttemptsCount = 1;
    // The win state saved the raised index on entry, so without this save the stored progress
    // would stay one level ahead of the replay.
    user->Save();
}

int AttemptsCount(const ::Modules::Core::Modules::Scripts::Model::User::User* user) {
    const auto* profile = user ? user->Data() : nullptr;
    // Reports 0 when there is no user or no profile, so the analytics events can still be sent.
    return profile ? profile->AttemptsCount : 0;
}
}  // namespace

// ---- LevelEndState ----

void LevelEndState::Describe(engine::TypeBuilder<LevelEndState>& t) {
    t.Name("Korvo.GameCore.Gameplay.States.LevelEnd.LevelEndState").Base<BaseGameState>();
    t.Inject(&LevelEndState::Signals);
}

void LevelEndState::OnEnter() {
    if (!GameCoreDataModel) return;
    const SessionArgsPtr& args = GameCoreDataModel->LastSessionData();
    // Filled before the signal is fired, because listeners receive this same record. Without a
    // data model there is neither a record nor a signal.
    PreConfigurateSessionData(*args);
    if (Signals) Signals->Fire(args);
}

void LevelEndState::PreConfigurateLoss(SessionArgs& sessionData) {
    sessionData.IsWin = false;
    // Copies the machine's counter as it stands at the loss. CountRestartDown later lowers the
    // counter but not this copy, so the record keeps the number from before the count-down.
    sessionData.RestartsCount = GetInteger(Names::Parameters::Restarts);
}

int LevelEndState::CountRestartDown() {
    // Reads the copy made by PreConfigurateLoss, so this has to run after LevelEndState::OnEnter
    // in the same visit. The return value is the number before the count-down: 2 sets the counter
    // to 1 and returns 2, while 0 changes nothing and returns 0.
    const int restarts = GameCoreDataModel ? GameCoreDataModel->LastSessionData()->RestartsCount : 0;
    if (restarts > 0) SetInteger(Names::Parameters::Restarts, restarts - 1);
    return restarts;
}

void LevelEndState::OnExit() {
    if (NeedHideLevelOnExit())
        if (Gameplay::LevelLoader* loader = Loader()) loader->TryHideCurrentLevel();
}

// ---- CustomLevelCompleteState ----

void CustomLevelCompleteState::Describe(engine::TypeBuilder<CustomLevelCompleteState>& t) {
    t.Name("Korvo.GameCore.Gameplay.States.LevelEnd.CustomLevelCompleteState").Base<LevelEndState>();
    t.Inject(&CustomLevelCompleteState::Analytics);
    t.Inject(&CustomLevelCompleteState::GameDataModel);
    // Optional, so it may stay null; OnEnter checks it before the call.
    t.InjectOptional(&CustomLevelCompleteState::CompleteListener);
    t.Inject(&CustomLevelCompleteState::GameCore);
    t.InjectId(&CustomLevelCompleteState::Ads, Publisher::kCallBackAdsId);
}

void CustomLevelCompleteState::PreConfigurateSessionData(SessionArgs& sessionData) { sessionData.IsWin = true; }

void CustomLevelCompleteState::OnEnter() {
    LevelEndState::OnEnter();
    m_isSetTriggerToMenu = false;
    m_isMasterMuted = false;
    auto* profile = Profile();
    // Raised before the preload below, which looks up the first sub-level of the level that is now
    // current in the profile.
    if (profile) profile->CurrentLevelIndex().SetValue(profile->CurrentLevelIndex().Value() + 1);
    if (GameDataModel) GameDataModel->EnemyLastSkinIndex = -1;
    Gameplay::LevelLoader* loader = Loader();
    const engine::Component* shown = loader ? loader->CurrentLevel() : nullptr;
    // Both answers are taken from the shown level and kept in members, because the level may be
    // hidden a few lines further down while OnTrackEvent and the choice of ending still need them.
    m_choosePerson = LevelKinds::IsA(shown, LevelKinds::kChoosePersonLevelInfo);
    m_assessmentWon = m_choosePerson && LevelKinds::AssessmentWon(shown);
    if (GameConfig && GameConfig->UnloadLevelBeforeResult && loader) loader->TryHideCurrentLevel();
    if (GameConfig && GameConfig->LevelPreLoads && loader && profile) {
        const std::string next = FirstSubLevelOf(profile->CurrentLevelIndex().Value());
        // An empty id means there is nothing to preload.
        if (!next.empty()) loader->Load(next);
    }
    // Has to come before the sub-level index is reset. After a level of 3 sub-levels the index is
    // 3 and the event reports 3; after the reset it would report 0.
    OnTrackEvent();
    if (profile) {
        profile->CurrentSubLevel().SetValue(0);
        User->Save();
    }
    if (CompleteListener && profile) CompleteListener->OnLevelComplete(profile->CurrentLevelNumber);
    // A choose-person level gets no result screen and heads for the menu at once, by way of the
    // interstitial.
    if (m_choosePerson) OnReturnToMenu();
    else ShowResult(GameCore, GameCoreDataModel, *this);
}

void CustomLevelCompleteState::OnTrackEvent() {
    if (!Analytics) return;
    const auto* profile = Profile();
    AnalyticsParameters parameters;
    parameters.Add("coins_earned", GameDataModel ? GameDataModel->EarnedCoins : 0);
    parameters.Add("sublevel_number", profile ? profile->CurrentSubLevel().Value() : 0);
    parameters.Add("attempts_count", AttemptsCount(User));
    // Only fight and choose-person levels send the event; for other kinds the collected parameters
    // are dropped.
    if (GameDataModel && LevelKinds::IsA(GameDataModel->AbstractCustomLevelInfoComponent(), LevelKinds::kFightLevelInfo)) {
        Analytics->CustomEvent(kCompleteLevelEvent, &parameters);
    } else if (m_choosePerson) {
        // A choose-person level arrives here as a completed level even when its assessment was
        // lost, so this flag carries the real outcome: a won assessment sends false.
        parameters.Add("is_failed", !m_assessmentWon);
        Analytics->CustomEvent(kCompleteLevelEvent, &parameters);
    }
}

void CustomLevelCompleteState::OnExit() {
    // Drops the wait, so that a close arriving after the state is left does not set the menu
    // trigger.
    m_interstitial.Cancel();
    // Left while the interstitial was up (a restart raised meanwhile): the sound comes back all the same.
    RestoreMaster(m_isMasterMuted, m_previousAudioVolume);
    LevelEndState::OnExit();
}

void CustomLevelCompleteState::OnStateComplete() { SetTrigger(Names::OnNext); }

void CustomLevelCompleteState::OnLevelRestart() {
    StepBackForReplay(User);
    // OnNext rather than the restart trigger: the index has just been stepped back, so going on
    // leads to the level that was won.
    SetTrigger(Names::OnNext);
}

void CustomLevelCompleteState::OnReturnToMenu() {
    // Muted before the interstitial is asked for. The old volume and the flag are kept in members
    // because the restore happens later, either in OnInterstitialAdClosed or in OnExit.
    MuteMaster(m_previousAudioVolume, m_isMasterMuted, m_isSetTriggerToMenu);
    const char* placement = GameDataModel && GameDataModel->IsFinalFailed ? "after_final_failed" : "after_result_screen";
    // The menu trigger waits for the callback, so the state stays active while the interstitial is
    // up.
    m_interstitial.Ask(Ads, placement, this, [this] { OnInterstitialAdClosed(); });
}

void CustomLevelCompleteState::OnInterstitialAdClosed() {
    m_interstitial.Cancel();
    TriggerToMenuOnce(m_isSetTriggerToMenu, m_isMasterMuted, m_previousAudioVolume);
}

// ---- CustomLevelFailState ----

void CustomLevelFailState::Describe(engine::TypeBuilder<CustomLevelFailState>& t) {
    t.Name("Korvo.GameCore.Gameplay.States.LevelEnd.CustomLevelFailState").Base<LevelEndState>();
    t.Inject(&CustomLevelFailState::Analytics);
    // Injected by type alone, whereas CustomLevelCompleteState asks for the id kCallBackAdsId, so
    // the two states need not hold the same ads service.
    t.Inject(&CustomLevelFailState::Ads);
    t.Inject(&CustomLevelFailState::GameCore);
}

void CustomLevelFailState::PreConfigurateSessionData(SessionArgs& sessionData) { PreConfigurateLoss(sessionData); }

void CustomLevelFailState::OnEnter() {
    LevelEndState::OnEnter();
    m_isSetTriggerToMenu = false;
    m_isMasterMuted = false;
    ShowResult(GameCore, GameCoreDataModel, *this);
    // The result is not used here, unlike in LevelFailState, because this state sends its fail
    // event from OnReturnToMenu.
    CountRestartDown();
}

void CustomLevelFailState::OnExit() {
    m_interstitial.Cancel();
    // Left while the interstitial was up (a restart raised meanwhile): the sound comes back all the same.
    RestoreMaster(m_isMasterMuted, m_previousAudioVolume);
    LevelEndState::OnExit();
}

void CustomLevelFailState::OnLevelRestart() {
    engine::log::Warning("CustomLevelFailState -> OnLevelRestart");
    // The sub-level index is left as it is, so a restart replays the sub-level that was lost,
    // while a return to the menu sets the index to 0.
    if (User) User->IncAttemptsCount();
    SetTrigger(Names::OnLevelRestart);
}

void CustomLevelFailState::OnReturnToMenu() {
    MuteMaster(m_previousAudioVolume, m_isMasterMuted, m_isSetTriggerToMenu);
    // Tracked on the way to the menu and not on entry, so a loss that the player restarts sends no
    // fail event.
    OnTrackFailEvent();
    if (auto* profile = Profile()) {
        // Giving up loses the sub-levels won so far but not the level: lost at level index 4 and
        // sub-level 2, the player comes back to level index 4 and sub-level 0.
        profile->CurrentSubLevel().SetValue(0);
        User->Save();
    }
    m_interstitial.Ask(Ads, "after_level_failed", this, [this] { OnInterstitialAdClosed(); });
}

void CustomLevelFailState::OnTrackFailEvent() {
    if (!Analytics) return;
    AnalyticsParameters parameters;
    parameters.Add("attempts_count", AttemptsCount(User));
    Analytics->CustomEvent(kFailLevelEvent, &parameters);
}

void CustomLevelFailState::OnInterstitialAdClosed() {
    m_interstitial.Cancel();
    TriggerToMenuOnce(m_isSetTriggerToMenu, m_isMasterMuted, m_previousAudioVolume);
}

// ---- LevelCompleteState ----

void LevelCompleteState::Describe(engine::TypeBuilder<LevelCompleteState>& t) {
    t.Name("Korvo.GameCore.Gameplay.States.LevelEnd.LevelCompleteState").Base<LevelEndState>();
    t.Inject(&LevelCompleteState::Analytics);
    t.Inject(&LevelCompleteState::m_gameCoreAnalyticsConfig);
    t.InjectOptional(&LevelCompleteState::CompleteListener);
    t.Inject(&LevelCompleteState::GameCore);
}

void LevelCompleteState::PreConfigurateSessionData(SessionArgs& sessionData) { sessionData.IsWin = true; }

void LevelCompleteState::OnEnter() {
    LevelEndState::OnEnter();
    auto* profile = Profile();
    if (profile) {
        // The progress moves and is saved before the rest, so the preload, the listener and the
        // result screen all run with the new indexes.
        profile->CurrentLevelIndex().SetValue(profile->CurrentLevelIndex().Value() + 1);
        profile->CurrentSubLevel().SetValue(0);
        User->Save();
    }
    Gameplay::LevelLoader* loader = Loader();
    if (GameConfig && GameConfig->UnloadLevelBeforeResult && loader) loader->TryHideCurrentLevel();
    if (GameConfig && GameConfig->LevelPreLoads && loader) loader->Load(TargetLevelId());
    OnTrackEvent();
    if (CompleteListener && profile) CompleteListener->OnLevelComplete(profile->CurrentLevelNumber);
    // With the result screen turned off, or without a config, the state sets its menu trigger
    // during its own entry.
    if (GameConfig && GameConfig->ShowResultScreen) ShowResult(GameCore, GameCoreDataModel, *this);
    else OnReturnToMenu();
}

void LevelCompleteState::OnTrackEvent() {
    // The event needs the config's consent; a missing config counts as a refusal.
    if (!Analytics || !m_gameCoreAnalyticsConfig || !m_gameCoreAnalyticsConfig->SendEventCompleteLevel) return;
    AnalyticsParameters parameters;
    parameters.Add("attempts_count", AttemptsCount(User));
    Analytics->CustomEvent(kCompleteLevelEvent, &parameters);
}

void LevelCompleteState::OnStateComplete() { SetTrigger(Names::OnNext); }

void LevelCompleteState::OnLevelRestart() {
    StepBackForReplay(User);
    SetTrigger(Names::OnNext);
}

void LevelCompleteState::OnReturnToMenu() { SetTrigger(Names::ToMenu); }

void LevelCompleteState::OnModuleHide(const ::Modules::Core::Modules::Scripts::Base::BaseModule& module) {
    // Closing the result screen counts as a return to the menu. Hides of other modules are
    // ignored, and the module is recognised by its type name, so a rename has to be made here too.
    if (module.TypeName() == "ResultScreenModule") OnReturnToMenu();
}

// ---- LevelFailState ----

void LevelFailState::Describe(engine::TypeBuilder<LevelFailState>& t) {
    t.Name("Korvo.GameCore.Gameplay.States.LevelEnd.LevelFailState").Base<LevelEndState>();
    t.Inject(&LevelFailState::Analytics);
    t.Inject(&LevelFailState::m_gameCoreAnalyticsConfig);
    t.Inject(&LevelFailState::GameCore);
}

void LevelFailState::PreConfigurateSessionData(SessionArgs& sessionData) { PreConfigurateLoss(sessionData); }

void LevelFailState::OnEnter() {
    LevelEndState::OnEnter();
    if (GameConfig && GameConfig->ShowResultScreen) ShowResult(GameCore, GameCoreDataModel, *this);
    // The fail event is sent only when no restart was left. With 1 restart the first loss returns
    // 1 and sends nothing; the next loss finds 0 and sends it.
    if (CountRestartDown() <= 0) OnTrackEvent();
}

void LevelFailState::OnTrackEvent() {
    if (!Analytics || !m_gameCoreAnalyticsConfig || !m_gameCoreAnalyticsConfig->SendEventGameFail) return;
    AnalyticsParameters parameters;
    parameters.Add("attempts_count", AttemptsCount(User));
    Analytics->CustomEvent(kFailLevelEvent, &parameters);
}

void LevelFailState::OnStateComplete() { SetTrigger(Names::OnNext); }

void LevelFailState::OnLevelRestart() {
    SetTrigger(Names::OnLevelRestart);
    if (User) User->IncAttemptsCount();
}

void LevelFailState::OnReturnToMenu() { SetTrigger(Names::ToMenu); }

}  // namespace Korvo::GameCore::Gameplay::States::LevelEnd

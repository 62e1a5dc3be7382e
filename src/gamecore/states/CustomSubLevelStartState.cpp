/*
 * Runs a sub-level from its showing to a win, a loss or an exit to the menu, and then the step
 * between two sub-levels. The states hand over through the profile's sub-level index and the
 * machine's "sublevels" integer, and they leave by setting a trigger. The game's versions wrap the
 * framework's with analytics and interstitials. A win raises the index in the start state, and the
 * game's complete state takes it back by one while its interstitial is up.
 */
#include "gamecore/states/CustomSubLevelStartState.h"

#include "framework/ads/IAds.h"
#include "framework/analytics/IAnalytics.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/constants/GameState.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"
#include "gamecore/levels/LevelKinds.h"
#include "gamecore/levels/LevelLoader.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/user/User.h"
#include "publisher/PublisherServices.h"

namespace Korvo::GameCore::Gameplay::States {

namespace {
using Names = Constants::GameState;
using Korvo::Core::Platform::Analytics::AnalyticsParameters;
}  // namespace

// ---- SubLevelStartState ----

void SubLevelStartState::Describe(engine::TypeBuilder<SubLevelStartState>& t) {
    t.Name("Korvo.GameCore.Gameplay.States.SubLevelStartState").Base<BaseGameState>();
}

void SubLevelStartState::OnEnter() {
    // Subscribed before the level is asked for, so that a fail raised while it is being shown is
    // heard. The lambda calls the virtual OnLevelFail, so a derived state's version runs.
    if (LevelResult) m_levelFailToken = LevelResult->OnLevelFailEvent().Add([this] { OnLevelFail(); }, this);
    LoadLevel();
}

void SubLevelStartState::OnExit() {
    if (LevelResult) LevelResult->OnLevelFailEvent().Remove(m_levelFailToken);
    m_levelFailToken = 0;
}

void SubLevelStartState::LoadLevel() {
    ShowTargetLevel(Guarded([this](LevelInfo* level) { OnLevelShowed(level); }));
}

void SubLevelStartState::OnLevelComplete() {
    // Not saved here: the level-complete state saves the progress, and a restart after a loss replays the
    // same sub-level.
    if (auto* profile = Profile()) profile->CurrentSubLevel().SetValue(profile->CurrentSubLevel().Value() + 1);
    // With index 0 and "sublevels" at 3, a win leaves index 1 and "sublevels" 2. Both are written
    // before the trigger, so the states that follow find the new values.
    SetInteger(Names::Parameters::SubLevels, GetInteger(Names::Parameters::SubLevels) - 1);
    SetTrigger(Names::OnLevelComplete);
}

void SubLevelStartState::OnLevelFail() { SetTrigger(Names::OnLevelFail); }

void SubLevelStartState::OnReturnToMenu() { SetTrigger(Names::ToMenu); }

// ---- CustomSubLevelStartState ----

void CustomSubLevelStartState::Describe(engine::TypeBuilder<CustomSubLevelStartState>& t) {
    t.Name("Korvo.GameCore.Gameplay.States.CustomSubLevelStartState").Base<SubLevelStartState>();
    t.Inject(&CustomSubLevelStartState::Analytics);
    t.Inject(&CustomSubLevelStartState::GameDataModel);
    t.InjectId(&CustomSubLevelStartState::Ads, Publisher::kCallBackAdsId);
}

bool CustomSubLevelStartState::IsFightLevel() const {
    return GameDataModel && LevelKinds::IsA(GameDataModel->AbstractCustomLevelInfoComponent(), LevelKinds::kFightLevelInfo);
}

void CustomSubLevelStartState::SendSubLevelEvent(const char* eventName) {
    const auto* profile = Profile();
    if (!Analytics || !profile) return;
    AnalyticsParameters parameters;
    // The index counts from 0 and the event from 1, so index 0 is reported as sub-level 1.
    parameters.Add("sublevel_number", profile->CurrentSubLevel().Value() + 1);
    Analytics->CustomEvent(eventName, &parameters);
}

void CustomSubLevelStartState::OnEnter() {
    SubLevelStartState::OnEnter();
    m_isSetTriggerToMenu = false;
    m_isMasterMuted = false;
    if (IsFightLevel()) SendSubLevelEvent("game_start_sublevel");
}

void CustomSubLevelStartState::OnExit() {
    // A state left while the interstitial is up ignores its close.
    m_interstitial.Cancel();
    // Covers an exit that comes before the interstitial's close; m_isMasterMuted tells whether
    // this visit still owes the restore.
    RestoreMaster(m_isMasterMuted, m_previousAudioVolume);
    SubLevelStartState::OnExit();
}

void CustomSubLevelStartState::OnLevelComplete() {
    // Sent before the base raises the index: a win at index 2 reports 3, where the reverse order
    // would report 4.
    if (IsFightLevel()) SendSubLevelEvent("game_complete_sublevel");
    SubLevelStartState::OnLevelComplete();
}

void CustomSubLevelStartState::OnLevelFail() {
    // Sent for every kind of level, unlike the start and complete events, which are for fight
    // levels only.
    SendSubLevelEvent("game_fail_sublevel");
    SubLevelStartState::OnLevelFail();
}

void CustomSubLevelStartState::OnReturnToMenu() {
    // Read before the hide: a hidden level has left the game data, and a bonus level must still leave at once.
    const bool bonus =
        GameDataModel && LevelKinds::IsA(GameDataModel->AbstractCustomLevelInfoComponent(), LevelKinds::kBonusLevelInfo);
    if (NeedHideLevelOnExit())
        if (Gameplay::LevelLoader* loader = Loader()) loader->TryHideCurrentLevel();
    MuteMaster(m_previousAudioVolume, m_isMasterMuted, m_isSetTriggerToMenu);
    if (const auto* profile = Profile(); profile && profile->CurrentSubLevel().Value() > 0 && GameDataModel)
        GameDataModel->EnemyLastSkinIndex = -1;
    if (bonus) {
        // The same ending as a closed interstitial, only without asking for one, so the bonus
        // level also reaches its menu trigger through TriggerToMenuOnce.
        OnInterstitialAdClosed();
        return;
    }
    // No trigger is set yet: the state stays active until the interstitial's callback runs.
    m_interstitial.Ask(Ads, "exit_level", this, [this] { OnInterstitialAdClosed(); });
}

void CustomSubLevelStartState::OnInterstitialAdClosed() {
    m_interstitial.Cancel();
    TriggerToMenuOnce(m_isSetTriggerToMenu, m_isMasterMuted, m_previousAudioVolume);
}

// ---- SubLevelCompleteState ----

void SubLevelCompleteState::Describe(engine::TypeBuilder<SubLevelCompleteState>& t) {
    t.Name("Korvo.GameCore.Gameplay.States.SubLevelCompleteState").Base<BaseGameState>();
}

void SubLevelCompleteState::OnEnter() { SetTrigger(Names::OnNext); }

}  // namespace Korvo::GameCore::Gameplay::States

// ---- CustomSubLevelCompleteState ----

void CustomSubLevelCompleteState::Describe(engine::TypeBuilder<CustomSubLevelCompleteState>& t) {
    t.Name("CustomSubLevelCompleteState").Base<Korvo::GameCore::Gameplay::States::SubLevelCompleteState>();
    t.Inject(&CustomSubLevelCompleteState::GameDataModel);
    t.InjectId(&CustomSubLevelCompleteState::Ads, Publisher::kCallBackAdsId);
}

void CustomSubLevelCompleteState::OnEnter() {
    auto* profile = Profile();
    // Without a profile there is no index to compare or move, so the flow simply goes on.
    if (!profile) return SubLevelCompleteState::OnEnter();
    const int count = SubLevelCount(profile->CurrentLevelIndex().Value());
    // The start state has already raised the index. With 3 sub-levels, winning the last one (index
    // 2) makes it 3, which equals the count, and no interstitial is asked for.
    if (profile->CurrentSubLevel().Value() == count) {
        SubLevelCompleteState::OnEnter();
        return;
    }
    // After the first of 3 sub-levels the index is 1; it goes back to 0 here and OnBaseEnter makes
    // it 1 again.
    profile->CurrentSubLevel().SetValue(profile->CurrentSubLevel().Value() - 1);
    if (GameDataModel) GameDataModel->EnemyLastSkinIndex = -1;
    m_interstitial.Ask(Ads, "after_sublevel_completed", this, [this] { OnInterstitialAdClosed(); });
}

void CustomSubLevelCompleteState::OnExit() { m_interstitial.Cancel(); }

void CustomSubLevelCompleteState::OnInterstitialAdClosed() {
    m_interstitial.Cancel();
    OnBaseEnter();
}

void CustomSubLevelCompleteState::OnBaseEnter() {
    if (auto* profile = Profile()) {
        const int count = SubLevelCount(profile->CurrentLevelIndex().Value());
        // Keeps the index below the count: with 3 sub-levels, 1 may rise to 2, but 2 stays as it
        // is.
        if (profile->CurrentSubLevel().Value() + 1 < count)
            profile->CurrentSubLevel().SetValue(profile->CurrentSubLevel().Value() + 1);
    }
    SetTrigger(Korvo::GameCore::Constants::GameState::OnNext);
}

/*
 * Holds the game in a loading step until the target level is ready. On entry both states clear the
 * interstitial timer, then fire OnNext at once or, when LevelPreLoads is set, from the preload's
 * callback. On exit they mark the loading complete and report it, CustomLoadingState without
 * asking a config.
 */
#include "gamecore/states/CustomLoadingState.h"

#include "framework/ads/IAds.h"
#include "framework/analytics/IAnalytics.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/constants/GameState.h"
#include "modules/model/user/User.h"
#include "publisher/PublisherServices.h"

namespace Korvo::GameCore::Gameplay::States {

namespace {
using Names = Constants::GameState;
constexpr const char* kCompleteLoadEvent = "game_complete_load";
}  // namespace

void CustomLoadingState::Describe(engine::TypeBuilder<CustomLoadingState>& t) {
    t.Name("Korvo.GameCore.Gameplay.States.CustomLoadingState").Base<BaseGameState>().Interface<Interfaces::ILoadingState>();
    t.Inject(&CustomLoadingState::Analytics);
    t.InjectId(&CustomLoadingState::Ads, Publisher::kCallBackAdsId);
}

void CustomLoadingState::OnEnter() {
    if (Ads) Ads->ClearInterstitialTimer();
    if (auto* profile = Profile()) {
        // The sub-level goes back to 0 and is saved before any preload starts.
        profile->CurrentSubLevel().SetValue(0);
        User->Save();
    }
    // A missing GameConfig is treated like a switched-off preload, so the machine moves on instead
    // of waiting.
    if (GameConfig && GameConfig->LevelPreLoads) StartLoading();
    else SetTrigger(Names::OnNext);
}

void CustomLoadingState::StartLoading() {
    // The callback captures this, so the state must outlive the preload.
    PreloadTargetLevel([this] { OnLeveLoaded(); });
}

void CustomLoadingState::OnLeveLoaded() { SetTrigger(Names::OnNext); }

void CustomLoadingState::OnExit() {
    // Set on leaving, not when the preload's callback arrives.
    m_isComplete = true;
    if (Analytics) Analytics->CustomEvent(kCompleteLoadEvent);
}

void LoadingState::Describe(engine::TypeBuilder<LoadingState>& t) {
    t.Name("Korvo.GameCore.Gameplay.States.LoadingState").Base<BaseGameState>().Interface<Interfaces::ILoadingState>();
    t.Inject(&LoadingState::Analytics);
    t.Inject(&LoadingState::Ads);
    t.Inject(&LoadingState::m_gameCoreAnalyticsConfig);
}

void LoadingState::OnEnter() {
    if (Ads) Ads->ClearInterstitialTimer();
    if (GameConfig && GameConfig->LevelPreLoads) PreloadTargetLevel([this] { SetTrigger(Names::OnNext); });
    else SetTrigger(Names::OnNext);
}

void LoadingState::OnExit() {
    m_isComplete = true;
    // The config decides about the event alone; m_isComplete is set regardless.
    if (Analytics && m_gameCoreAnalyticsConfig && m_gameCoreAnalyticsConfig->SendEventCompleteLoad)
        Analytics->CustomEvent(kCompleteLoadEvent);
}

}  // namespace Korvo::GameCore::Gameplay::States

#pragma once
// The ads contract's default binding: it shows nothing and refuses every interstitial, and it plays every
// rewarded request as a short simulated video whose ending its settings choose, so that no caller waits
// for ever.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "framework/ads/IAds.h"
#include "framework/ads/simulator/KorvoAdsSimulationConfig.h"

namespace engine {
class Runtime;
}

namespace Modules::Core::Scripts {

/// Made by the container, which injects the simulation settings and the runtime (for the end-of-video
/// timer, on real time). The timer ends with the simulator.
class KorvoAdsSimulator final : public Korvo::Core::Platform::Interfaces::IAds, public engine::TrackedObject {
public:
    using AdsRewardCase = KorvoAdsSimulationConfig::AdsRewardCase;

    /// The reason given to onError when the settings say NoInternet.
    static constexpr const char* kNoInternetReason = "No internet connection (simulated)";

    KorvoAdsSimulator() = default;
    ~KorvoAdsSimulator() override;

    AvailabilityEvent& EventRewardedVideoAvailabilityChanged() override { return m_eventRewardedVideoAvailabilityChanged; }
    Event& EventRewardedVideoAdShowFailed() override { return m_eventRewardedVideoAdShowFailed; }
    Event& EventRewardedVideoAdRequested() override { return m_eventRewardedVideoAdRequested; }
    Event& EventRewardedVideoAdStarted() override { return m_eventRewardedVideoAdStarted; }
    Event& EventRewardedVideoAdRewarded() override { return m_eventRewardedVideoAdRewarded; }
    Event& EventRewardedVideoAdClicked() override { return m_eventRewardedVideoAdClicked; }
    Event& EventRewardedVideoAdCanceled() override { return m_eventRewardedVideoAdCanceled; }
    Event& EventRewardedVideoAdClosed() override { return m_eventRewardedVideoAdClosed; }
    Event& EventInterstitialAdRequested() override { return m_eventInterstitialAdRequested; }
    Event& EventInterstitialAdClicked() override { return m_eventInterstitialAdClicked; }
    Event& EventInterstitialAdClosed() override { return m_eventInterstitialAdClosed; }
    Event& EventInterstitialAdShowFailed() override { return m_eventInterstitialAdShowFailed; }
    Event& EventBannerAdClicked() override { return m_eventBannerAdClicked; }

    /// Stored flag; no other effect.
    bool IsSkipRewardedVideo() const override { return m_isSkipRewardedVideo; }
    void SetIsSkipRewardedVideo(bool value) override { m_isSkipRewardedVideo = value; }
    /// True unless the settings say NoInternet.
    bool IsRewardedVideoAvailable() override { return GetRewardAvailability(); }
    /// Stored flag; no other effect.
    bool IsSkipInterstitial() const override { return m_isSkipInterstitial; }
    void SetIsSkipInterstitial(bool value) override { m_isSkipInterstitial = value; }
    /// Always true.
    bool IsInterstitialAvailable() override { return true; }

    /// Runs InvokeSimulation with the caller's callbacks for the configured ending: RewardWatched gives
    /// onFinishedSuccess then onClosed when the video ends; CloseReward and None give onClosed only; NoInternet
    /// gives onError(kNoInternetReason) inside this call. An ending outside the enumeration counts as None.
    void TryShowRewardedVideo(Action onClosed, Action onFinishedSuccess, ErrorAction onError,
                              const std::string& placement) override;
    /// Returns false and does nothing else.
    bool ShowInterstitial(const std::string& placement) override;
    /// Does nothing.
    void DisplayBanner() override {}
    /// Does nothing.
    void HideBanner() override {}
    /// Does nothing.
    void ClearInterstitialTimer() override {}
    /// Does nothing.
    void StopInterstitialCooldown() override {}
    /// Does nothing.
    void OnShareAdsDataValueSet(Korvo::Core::Platform::Analytics::AnalyticsStatus) override {}

    /// The same as IsRewardedVideoAvailable.
    bool GetRewardAvailability() const;
    /// RewardWatchedCallback, RewardClosedCallback or NoInternetCallback for the configured ending; empty for
    /// None.
    Action GetCallback() const;
    /// The simulated show: raises availability (with the ending's availability) and requested; for
    /// NoInternet raises show-failed and runs `callback` at once; otherwise raises started and, after
    /// DelayToEndAds real seconds, raises rewarded and runs `callback`. Closed and canceled are not raised.
    void InvokeSimulation(Action callback);

    /// True from the start of a simulated video to its end.
    bool IsRewardShowing() const { return m_isRewardShowing; }

    /// Extra callbacks per ending, for tools; none at construction.
    Action RewardWatchedCallback;
    Action RewardClosedCallback;
    Action NoInternetCallback;

    static void Describe(engine::TypeBuilder<KorvoAdsSimulator>& t);

private:
    AdsRewardCase RewardCase() const;
    float DelayToEndAds() const;

    KorvoAdsSimulationConfig* m_simulationConfig = nullptr;
    engine::Runtime* m_runtime = nullptr;
    bool m_isRewardShowing = false;
    bool m_isSkipRewardedVideo = false;
    bool m_isSkipInterstitial = false;

    AvailabilityEvent m_eventRewardedVideoAvailabilityChanged;
    Event m_eventRewardedVideoAdShowFailed;
    Event m_eventRewardedVideoAdRequested;
    Event m_eventRewardedVideoAdStarted;
    Event m_eventRewardedVideoAdRewarded;
    Event m_eventRewardedVideoAdClicked;
    Event m_eventRewardedVideoAdCanceled;
    Event m_eventRewardedVideoAdClosed;
    Event m_eventInterstitialAdRequested;
    Event m_eventInterstitialAdClicked;
    Event m_eventInterstitialAdClosed;
    Event m_eventInterstitialAdShowFailed;
    Event m_eventBannerAdClicked;
};

}  // namespace Modules::Core::Scripts

#pragma once
// The game's ads: the framework's ads contract over the publisher's placements. A rewarded video with a game
// placement string becomes a publisher video (success then closed, or closed alone); every interstitial
// request answers false; the contract's events are carried but never raised. Screens fetch it as a scene
// singleton (Instance).
#include <string>

#include "engine/assets/AssetRef.h"
#include "framework/ads/IAds.h"
#include "framework/ads/simulator/KorvoAdsSimulationConfig.h"
#include "publisher/tool/MonoSingleton.h"

namespace Publisher {

class CallBackADS final : public ZORIDE::MonoSingleton<CallBackADS>, public Korvo::Core::Platform::Interfaces::IAds {
public:
    static void Describe(engine::TypeBuilder<CallBackADS>& t);

    AvailabilityEvent& EventRewardedVideoAvailabilityChanged() override { return m_availabilityChanged; }
    Event& EventRewardedVideoAdShowFailed() override { return m_rewardedShowFailed; }
    Event& EventRewardedVideoAdRequested() override { return m_rewardedRequested; }
    Event& EventRewardedVideoAdStarted() override { return m_rewardedStarted; }
    Event& EventRewardedVideoAdRewarded() override { return m_rewardedRewarded; }
    Event& EventRewardedVideoAdClicked() override { return m_rewardedClicked; }
    Event& EventRewardedVideoAdCanceled() override { return m_rewardedCanceled; }
    Event& EventRewardedVideoAdClosed() override { return m_rewardedClosed; }
    Event& EventInterstitialAdRequested() override { return m_interstitialRequested; }
    Event& EventInterstitialAdClicked() override { return m_interstitialClicked; }
    Event& EventInterstitialAdClosed() override { return m_interstitialClosed; }
    Event& EventInterstitialAdShowFailed() override { return m_interstitialShowFailed; }
    Event& EventBannerAdClicked() override { return m_bannerClicked; }

    bool IsSkipRewardedVideo() const override { return m_isSkipRewardedVideo; }
    void SetIsSkipRewardedVideo(bool value) override { m_isSkipRewardedVideo = value; }
    /// True unless the simulation config says NoInternet; true without a config.
    bool IsRewardedVideoAvailable() override;
    bool IsSkipInterstitial() const override { return m_isSkipInterstitial; }
    void SetIsSkipInterstitial(bool value) override { m_isSkipInterstitial = value; }
    bool IsInterstitialAvailable() override { return true; }

    /// The publisher video of the placement's ADNAME: on success `onFinishedSuccess`, then in every case
    /// `onClosed`; `onError` never runs. Nothing runs when the host never answers.
    void TryShowRewardedVideo(Action onClosed, Action onFinishedSuccess, ErrorAction onError,
                              const std::string& placement) override;
    /// The same for a caller that may be destroyed before the answer: an answer after `owner` is gone runs
    /// nothing and grants nothing (logged).
    void TryShowRewardedVideo(Action onClosed, Action onFinishedSuccess, ErrorAction onError,
                              const std::string& placement, const engine::TrackedObject* owner);
    /// False for every placement; shows nothing.
    bool ShowInterstitial(const std::string& placement) override { return false; }
    void DisplayBanner() override {}
    void HideBanner() override {}
    void ClearInterstitialTimer() override {}
    void StopInterstitialCooldown() override {}
    void OnShareAdsDataValueSet(Korvo::Core::Platform::Analytics::AnalyticsStatus) override {}

private:
    engine::AssetRef<Modules::Core::Scripts::KorvoAdsSimulationConfig> m_simulationConfig;
    bool m_isSkipRewardedVideo = false;
    bool m_isSkipInterstitial = false;

    AvailabilityEvent m_availabilityChanged;
    Event m_rewardedShowFailed;
    Event m_rewardedRequested;
    Event m_rewardedStarted;
    Event m_rewardedRewarded;
    Event m_rewardedClicked;
    Event m_rewardedCanceled;
    Event m_rewardedClosed;
    Event m_interstitialRequested;
    Event m_interstitialClicked;
    Event m_interstitialClosed;
    Event m_interstitialShowFailed;
    Event m_bannerClicked;
};

}  // namespace Publisher

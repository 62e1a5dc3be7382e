#pragma once
// The base of an ad-network integration: the ads contract on top of a few network operations left to the
// derived class, plus what every integration shares: the rewarded-video gate, the callbacks of one rewarded
// show, the pause between interstitials, the retry of failed interstitial loads, the "no_ads" switch and
// the ad analytics events.
//
// A derived class implements the network operations and calls the protected *Event callbacks when the
// network reports. It overrides one ShowInterstitial overload, so it should say
// `using AbstractAdManager::ShowInterstitial;` to keep the other one visible.
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/di/LifecycleContracts.h"
#include "engine/reactive/Disposable.h"
#include "framework/ads/AbstractAdConfig.h"
#include "framework/ads/IAds.h"
#include "framework/ads/state/IAdsStateChecker.h"
#include "framework/analytics/IAnalytics.h"

namespace engine {
class PreferencesService;
class Runtime;
}

namespace Korvo::Core::Ads {

/// Made by the container, which injects the settings, analytics, the gate and the runtime (preferences and
/// timers), then calls Initialize. Its timers run on real time and end with it.
class AbstractAdManager : public Platform::Interfaces::IAds,
                          public engine::di::IInitializable,
                          public engine::di::IDisposable,
                          public engine::TrackedObject {
public:
    /// The preference int that turns interstitials and banner shows off when it is not 0.
    static constexpr std::string_view kNoAdsKey = "no_ads";

    ~AbstractAdManager() override;

    // ---- the contract ----
    AvailabilityEvent& EventRewardedVideoAvailabilityChanged() override {
        return m_eventRewardedVideoAvailabilityChanged;
    }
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
    /// An interstitial failed to load (the base then schedules a reload).
    Event& EventInterstitialAdLoadFailed() { return m_eventInterstitialAdLoadFailed; }

    bool IsSkipRewardedVideo() const override { return m_isSkipRewardedVideo; }
    void SetIsSkipRewardedVideo(bool value) override { m_isSkipRewardedVideo = value; }
    /// IsRewardedVideoReady().
    bool IsRewardedVideoAvailable() override { return IsRewardedVideoReady(); }
    bool IsSkipInterstitial() const override { return m_isSkipInterstitial; }
    void SetIsSkipInterstitial(bool value) override { m_isSkipInterstitial = value; }
    /// IsInterstitialReady().
    bool IsInterstitialAvailable() override { return IsInterstitialReady(); }

    /// Asks the gate first (a refusal calls `errorAction` with "-1"); with the skip switch on, runs the
    /// success and then the closed callback at once; with a ready video, stores the callbacks and starts the
    /// show; otherwise calls `errorAction` with "-1" and reports "ad_rewarded_fail". Every end of the show
    /// releases the gate.
    void TryShowRewardedVideo(Action closedCommonAction, Action finishedSuccessAction, ErrorAction errorAction,
                              const std::string& placement) override;
    /// True only when the skip switch is off, no pause is running, "no_ads" is 0 and an interstitial is ready.
    bool ShowInterstitial(const std::string& placement) override;
    /// Shows the loaded banner when "no_ads" is 0; otherwise only asks for a banner load.
    void DisplayBanner() override;
    void HideBanner() override = 0;
    /// Starts the full interstitial pause.
    void ClearInterstitialTimer() override;
    /// Ends the interstitial pause at once.
    void StopInterstitialCooldown() override;
    /// Stores the consent in SendStatus.
    void OnShareAdsDataValueSet(Platform::Analytics::AnalyticsStatus status) override;

    // ---- lifecycle ----
    /// Calls OnInitialize().
    void Initialize() override;
    /// Does nothing: the timers keep running.
    void Dispose() override {}

    /// The network's name.
    virtual std::string AdSystemName() const = 0;

    /// "no_ads" is 0.
    bool HasAds() const;
    /// Sends `eventName` with "fail_reason" = `errorCode` and, when `placement` is not empty,
    /// "placement" = `placement`, to the default back ends with the default parameters.
    void OnAdFailedEvent(const std::string& eventName, const std::string& errorCode, const std::string& placement = {});
    /// Disposes `handle` when it holds a subscription and clears it.
    static void TryStop(engine::Disposable& handle);

    /// The user's consent to sharing ad data; Enabled at start.
    Platform::Analytics::AnalyticsStatus SendStatus() const { return m_sendStatus; }
    bool IsShareAdsData() const;

    static void Describe(engine::TypeBuilder<AbstractAdManager>& t);

protected:
    AbstractAdManager() = default;

    // ---- network operations ----
    /// Asks the network to show a rewarded video; the base raises EventRewardedVideoAdRequested.
    virtual void ShowRewardedVideo();
    /// Asks the network to show an interstitial; the base raises EventInterstitialAdRequested.
    virtual void ShowInterstitial();
    virtual void ShowBanner() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void LoadBanner() = 0;
    virtual bool IsRewardedVideoReady() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void OnInitialize() = 0;

    // ---- network reports ----
    void RewardedVideoAvailabilityChangedEvent(bool isAvailable);
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClickedEvent();
    void RewardedVideoAdRewardedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdShowFailedEvent(const std::string& errorCode);
    void InterstitialAdLoadFailedEvent();
    void InterstitialAdReadyEvent();
    void InterstitialAdShowFailedEvent(const std::string& errorCode);
    void CallEventInterstitialAdShowFailed();
    void InterstitialAdClosedEvent();
    void InterstitialAdClickedEvent();
    void BannerAdLoadedEvent();
    void BannerAdClickedEvent();
    void BannerAdLoadFailedEvent(const std::string& errorCode);

    /// Starts (or restarts) the interstitial pause of InterstitialTimeout seconds.
    void CoolDownInterstitial();
    /// Schedules the next interstitial load, unless the failures in a row reached the maximum.
    void ReloadInterstitial();

    const AbstractAdConfig& Config() const { return m_adsConfig ? *m_adsConfig : m_defaultConfig; }

    AbstractAdConfig* m_adsConfig = nullptr;
    Platform::Interfaces::IAnalytics* m_analytics = nullptr;
    State::IAdsStateChecker* m_adsStateChecker = nullptr;
    engine::Runtime* m_runtime = nullptr;
    engine::PreferencesService* m_preferences = nullptr;

    std::string m_placement;  ///< the placement of the current show
    bool m_isBannerLoaded = false;
    int m_interstitialReloadAttempts = 0;
    bool m_isInterstitialCooldown = false;  ///< false at start: the first interstitial needs no pause
    bool m_rewardedVideoAdRewarded = false;
    Action m_onRewardedVideoAdClosedCommonAction;
    Action m_onRewardedVideoAdFinishedSuccessAction;
    ErrorAction m_onRewardedVideoAdErrorAction;
    engine::Disposable m_interCooldown;
    engine::Disposable m_interReload;

private:
    void SendEvent(const std::string& eventName, bool withPlacement);
    int NoAdsValue() const;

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
    Event m_eventInterstitialAdLoadFailed;

    bool m_isSkipRewardedVideo = false;
    bool m_isSkipInterstitial = false;
    Platform::Analytics::AnalyticsStatus m_sendStatus = Platform::Analytics::AnalyticsStatus::Enabled;
    AbstractAdConfig m_defaultConfig;  // used when no settings were injected
};

}  // namespace Korvo::Core::Ads

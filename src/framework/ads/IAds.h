#pragma once
// The ads contract of the framework: rewarded videos, interstitials and a banner, with an event for every
// stage of a show. The project binds it to KorvoAdsSimulator; a real network integration derives
// AbstractAdManager.
#include <functional>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/ListenerList.h"
#include "framework/analytics/AnalyticsStatus.h"

namespace Korvo::Core::Platform::Interfaces {

class IAds {
public:
    /// A parameterless callback of a show; may be empty.
    using Action = std::function<void()>;
    /// Gets the failure reason; may be empty.
    using ErrorAction = std::function<void(const std::string& reason)>;
    /// An ads event: AddListener gives a token for RemoveListener. Listeners run in the order added.
    using Event = engine::ListenerList<>;
    /// The availability event carries the new availability.
    using AvailabilityEvent = engine::ListenerList<bool>;

    virtual ~IAds() = default;

    /// The network reports that rewarded-video availability changed.
    virtual AvailabilityEvent& EventRewardedVideoAvailabilityChanged() = 0;
    /// A rewarded video failed to show.
    virtual Event& EventRewardedVideoAdShowFailed() = 0;
    /// A rewarded video show was requested from the network.
    virtual Event& EventRewardedVideoAdRequested() = 0;
    /// The rewarded video opened.
    virtual Event& EventRewardedVideoAdStarted() = 0;
    /// The user earned the reward.
    virtual Event& EventRewardedVideoAdRewarded() = 0;
    /// The rewarded video was clicked.
    virtual Event& EventRewardedVideoAdClicked() = 0;
    /// The rewarded video closed without reward.
    virtual Event& EventRewardedVideoAdCanceled() = 0;
    /// The rewarded video closed.
    virtual Event& EventRewardedVideoAdClosed() = 0;
    /// An interstitial show was requested from the network.
    virtual Event& EventInterstitialAdRequested() = 0;
    /// The interstitial was clicked.
    virtual Event& EventInterstitialAdClicked() = 0;
    /// The interstitial closed.
    virtual Event& EventInterstitialAdClosed() = 0;
    /// The interstitial failed to show.
    virtual Event& EventInterstitialAdShowFailed() = 0;
    /// The banner was clicked.
    virtual Event& EventBannerAdClicked() = 0;

    /// Debug switch: pretend every rewarded video was watched.
    virtual bool IsSkipRewardedVideo() const = 0;
    virtual void SetIsSkipRewardedVideo(bool value) = 0;
    /// A rewarded video can be shown now.
    virtual bool IsRewardedVideoAvailable() = 0;
    /// Debug switch: skip every interstitial.
    virtual bool IsSkipInterstitial() const = 0;
    virtual void SetIsSkipInterstitial(bool value) = 0;
    /// An interstitial can be shown now.
    virtual bool IsInterstitialAvailable() = 0;

    /// Shows a rewarded video for the named placement ("revive_level"). `onFinishedSuccess` runs once when
    /// the reward is earned, `onClosed` once when the video has closed (after the success when there was
    /// one), `onError` with a reason when no video could be shown. Grant the reward only from the success.
    virtual void TryShowRewardedVideo(Action onClosed, Action onFinishedSuccess, ErrorAction onError,
                                      const std::string& placement) = 0;
    /// True: an interstitial starts now; subscribe the continuation to EventInterstitialAdClosed and
    /// EventInterstitialAdShowFailed before the call. False: nothing is shown, go on at once. An empty
    /// placement means no name.
    virtual bool ShowInterstitial(const std::string& placement) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    /// Restarts the pause that must pass before the next interstitial.
    virtual void ClearInterstitialTimer() = 0;
    /// Ends that pause at once.
    virtual void StopInterstitialCooldown() = 0;
    /// The user's consent to sharing ad data changed.
    virtual void OnShareAdsDataValueSet(Platform::Analytics::AnalyticsStatus status) = 0;

    static void Describe(engine::TypeBuilder<IAds>& t) { t.Name("Korvo.Core.Platform.Interfaces.IAds"); }
};

}  // namespace Korvo::Core::Platform::Interfaces

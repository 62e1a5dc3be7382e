/*
 * Runs the flow of rewarded videos, interstitials and banners around network calls that a derived
 * class supplies. A show request passes the checks, records its placement and callbacks, and calls
 * the network operation; the derived class then reports back through the *Event methods, which run
 * the callbacks, send analytics and raise the public events. Closing either kind of full-screen ad
 * starts the same interstitial pause. Failed interstitial loads are retried on a timer until a
 * count is reached, and a ready report sets that count back to zero.
 */
#include "framework/ads/AbstractAdManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/data/Preferences.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/time/Runtime.h"
#include "framework/analytics/AnalyticsStatusExtension.h"

namespace Korvo::Core::Ads {

using Platform::Analytics::AnalyticsParameters;
using Platform::Analytics::AnalyticsStatus;
using Platform::Analytics::AnalyticsType;

void AbstractAdManager::Describe(engine::TypeBuilder<AbstractAdManager>& t) {
    t.Name("Korvo.Core.Ads.AbstractAdManager")
        .Interface<Platform::Interfaces::IAds>()
        .Interface<engine::di::IInitializable>()
        .Interface<engine::di::IDisposable>();
    t.Inject(&AbstractAdManager::m_adsConfig);
    t.Inject(&AbstractAdManager::m_analytics);
    t.Inject(&AbstractAdManager::m_adsStateChecker);
    t.Inject(&AbstractAdManager::m_runtime);
    t.Inject(&AbstractAdManager::m_preferences);
}

AbstractAdManager::~AbstractAdManager() {
    // Timers are bound to this object: they must read it dead before any member goes.
    MarkDead();
}

void AbstractAdManager::Initialize() { OnInitialize(); }

bool AbstractAdManager::IsShareAdsData() const { return Analytics::AnalyticsStatusExtension::IsEnabled(m_sendStatus); }

void AbstractAdManager::OnShareAdsDataValueSet(AnalyticsStatus status) { m_sendStatus = status; }

// Without a preferences service the value reads as 0, so HasAds answers true and ads stay on.
int AbstractAdManager::NoAdsValue() const {
    if (!m_preferences) return 0;
    return m_preferences->Store().GetInt(kNoAdsKey, 0);
}

bool AbstractAdManager::HasAds() const { return NoAdsValue() == 0; }

void AbstractAdManager::OnAdFailedEvent(const std::string& eventName, const std::string& errorCode,
                                        const std::string& placement) {
    if (!m_analytics) return;
    AnalyticsParameters parameters;
    parameters.Add("fail_reason", errorCode);
    if (!placement.empty()) parameters.Add("placement", placement);
    m_analytics->CustomEvent(eventName, &parameters, AnalyticsType::Default, true);
}

// Reads the placement from m_placement, so a caller must store the current one before sending. An
// empty placement is left out of the event.
void AbstractAdManager::SendEvent(const std::string& eventName, bool withPlacement) {
    if (!m_analytics) return;
    AnalyticsParameters parameters;
    if (withPlacement && !m_placement.empty()) parameters.Add("placement", m_placement);
    m_analytics->CustomEvent(eventName, &parameters, AnalyticsType::Default, true);
}

void AbstractAdManager::TryStop(engine::Disposable& handle) {
    handle.Dispose();
    handle = engine::Disposable();
}

void AbstractAdManager::TryShowRewardedVideo(Action closedCommonAction, Action finishedSuccessAction,
                                             ErrorAction errorAction, const std::string& placement) {
    State::IAdsStateChecker* gate = m_adsStateChecker;
    if (!gate) {
        engine::log::Error("ERROR: AbstractAdManager: TryShowRewardedVideo: m_adsStateChecker is NULL!");
        if (errorAction) errorAction("-1");
        return;
    }
    if (!gate->IsAdsAvailable(placement)) {
        if (errorAction) errorAction("-1");
        return;
    }
    // From here each path has to end in one of the wrapped callbacks below, since they are what
    // tells the gate that the show is over.
    gate->SetIsUnderShowing(true);

    // The wrappers hold the gate as a plain pointer and outlive this call once stored, so the gate
    // must live as long as they can run. The caller's callback runs first and the gate is told
    // after it returns.
    Action closed = [closedCommonAction = std::move(closedCommonAction), gate] {
        if (closedCommonAction) closedCommonAction();
        gate->RewardVideoCallback();
    };
    Action success = [finishedSuccessAction = std::move(finishedSuccessAction), gate] {
        if (finishedSuccessAction) finishedSuccessAction();
        gate->RewardVideoCallback();
    };
    ErrorAction error = [errorAction = std::move(errorAction), gate](const std::string& reason) {
        if (errorAction) errorAction(reason);
        gate->RewardVideoCallback();
    };

    // A skipped video counts as watched: success runs, then closed, so the gate is told twice. No
    // network call, analytics event or interstitial pause comes from this path.
    if (m_isSkipRewardedVideo) {
        engine::log::Warning(
            "WARNING: Rewarded ad skipped. Switch off IsSkipRewardedVideo in the debug console to show rewarded ads.");
        success();
        closed();
        return;
    }
    if (IsRewardedVideoReady()) {
        // Callbacks and placement are stored before the network is asked, because its reports read
        // them and could arrive during the call itself.
        m_onRewardedVideoAdClosedCommonAction = std::move(closed);
        m_onRewardedVideoAdFinishedSuccessAction = std::move(success);
        m_onRewardedVideoAdErrorAction = std::move(error);
        m_placement = placement;
        SendEvent("ad_rewarded_start", true);
        ShowRewardedVideo();
        return;
    }
    error("-1");
    // The placement is passed directly because m_placement still names an earlier show on this
    // path.
    OnAdFailedEvent("ad_rewarded_fail", "RewardedVideo is not ready", placement);
}

bool AbstractAdManager::ShowInterstitial(const std::string& placement) {
    if (m_isSkipInterstitial) {
        engine::log::Warning(
            "WARNING: Interstitial skipped. Switch off IsSkipInterstitial in the debug console to show interstitials.");
        return false;
    }
    if (m_isInterstitialCooldown) {
        engine::log::Info("Interstitial Cooldown");
        return false;
    }
    // Readiness is asked once and reused, so the show and the failure report rest on the same
    // answer. With an ad ready and "no_ads" at 1, the result is false and no failure event is
    // sent.
    const bool ready = IsInterstitialReady();
    if (HasAds() && ready) {
        m_placement = placement;
        SendEvent("ad_interstitial_start", true);
        // This is the overload without arguments, the virtual network operation, and not a
        // recursive call.
        ShowInterstitial();
        return true;
    }
    if (ready) return false;  // ready, but "no_ads" is set
    engine::log::Info("!IsInterstitialReady()");
    OnAdFailedEvent("ad_interstitial_fail", "Interstitial is not ready", placement);
    return false;
}

void AbstractAdManager::DisplayBanner() {
    if (HasAds() && m_isBannerLoaded) ShowBanner();
    else LoadBanner();
}

void AbstractAdManager::ClearInterstitialTimer() { CoolDownInterstitial(); }

void AbstractAdManager::StopInterstitialCooldown() {
    m_isInterstitialCooldown = false;
    TryStop(m_interCooldown);
}

void AbstractAdManager::ShowRewardedVideo() { m_eventRewardedVideoAdRequested.Invoke(); }

void AbstractAdManager::ShowInterstitial() { m_eventInterstitialAdRequested.Invoke(); }

// A call during a running pause drops the old timer and starts a full one. With 30 seconds, closes
// at 0 and at 20 keep interstitials refused until 50.
void AbstractAdManager::CoolDownInterstitial() {
    m_isInterstitialCooldown = true;
    TryStop(m_interCooldown);
    if (!m_runtime) {
        // Without a clock the pause cannot end: interstitials stay refused, which is the safe side.
        engine::log::Error("ERROR: AbstractAdManager: CoolDownInterstitial: m_runtime is NULL!");
        return;
    }
    // Real time: ad pacing follows the player's clock, not slow motion or a paused game.
    m_interCooldown = engine::Timer(*m_runtime, Config().InterstitialTimeout(), true)
                          .Subscribe(this, [this](const std::int64_t&) { m_isInterstitialCooldown = false; });
}

void AbstractAdManager::ReloadInterstitial() {
    // The count grows when the timer fires, not when a failure is reported. With a maximum of 100,
    // the first 100 failures in a row each schedule a load and the next one schedules none.
    if (m_interstitialReloadAttempts >= Config().IntersitialReloadMaxAttempts()) {
        engine::log::Warning("Max interstitial reload attempts reached");
        return;
    }
    // Replacing a waiting timer means that two failures reported close together lead to one load
    // and one counted attempt.
    TryStop(m_interReload);
    if (!m_runtime) {
        engine::log::Error("ERROR: AbstractAdManager: ReloadInterstitial: m_runtime is NULL!");
        return;
    }
    m_interReload = engine::Timer(*m_runtime, static_cast<float>(Config().InterstitialReloadTimeoutSec()), true)
                        .Subscribe(this, [this](const std::int64_t&) {
                            ++m_interstitialReloadAttempts;
                            LoadInterstitial();
                        });
}

void AbstractAdManager::RewardedVideoAvailabilityChangedEvent(bool isAvailable) {
    m_eventRewardedVideoAvailabilityChanged.Invoke(isAvailable);
}

void AbstractAdManager::RewardedVideoAdOpenedEvent() {
    m_eventRewardedVideoAdStarted.Invoke();
    // The flag belongs to one show, so the derived class must report opened before rewarded. In
    // the other order the reward would be wiped and the close would count as a cancel.
    m_rewardedVideoAdRewarded = false;
}

void AbstractAdManager::RewardedVideoAdClickedEvent() { m_eventRewardedVideoAdClicked.Invoke(); }

void AbstractAdManager::RewardedVideoAdRewardedEvent() {
    m_rewardedVideoAdRewarded = true;
    SendEvent("ad_rewarded_show", true);
    // Dropped before it runs: it may start the next show, which stores new callbacks.
    Action success = std::exchange(m_onRewardedVideoAdFinishedSuccessAction, nullptr);
    if (success) success();
    m_eventRewardedVideoAdRewarded.Invoke();
}

void AbstractAdManager::RewardedVideoAdClosedEvent() {
    // The pause starts before the callback and the listeners run, so an interstitial they ask for
    // is refused.
    CoolDownInterstitial();
    Action closed = std::exchange(m_onRewardedVideoAdClosedCommonAction, nullptr);
    if (closed) closed();
    m_eventRewardedVideoAdClosed.Invoke();
    // Whether the show was cancelled is judged at this moment, so a reward has to be reported
    // before the close to count.
    if (!m_rewardedVideoAdRewarded) {
        SendEvent("ad_rewarded_cancel", true);
        m_eventRewardedVideoAdCanceled.Invoke();
    }
}

// A failed show starts no interstitial pause and does not run the closed callback; the error
// wrapper is what tells the gate.
void AbstractAdManager::RewardedVideoAdShowFailedEvent(const std::string& errorCode) {
    OnAdFailedEvent("ad_rewarded_fail", errorCode, m_placement);
    ErrorAction error = std::exchange(m_onRewardedVideoAdErrorAction, nullptr);
    if (error) error(errorCode);
    m_eventRewardedVideoAdShowFailed.Invoke();
}

void AbstractAdManager::InterstitialAdLoadFailedEvent() {
    m_eventInterstitialAdLoadFailed.Invoke();
    ReloadInterstitial();
}

void AbstractAdManager::InterstitialAdReadyEvent() { m_interstitialReloadAttempts = 0; }

void AbstractAdManager::InterstitialAdShowFailedEvent(const std::string& errorCode) {
    OnAdFailedEvent("ad_interstitial_fail", errorCode, m_placement);
    m_eventInterstitialAdShowFailed.Invoke();
    // This load starts at once and is not counted as a reload attempt. If it fails in turn, the
    // load failure report brings in the delay and the limit.
    LoadInterstitial();
}

void AbstractAdManager::CallEventInterstitialAdShowFailed() { m_eventInterstitialAdShowFailed.Invoke(); }

// "ad_interstitial_show" is sent on closing, while "ad_interstitial_start" marks the request. The
// next ad is asked for right away, so it can load during the pause.
void AbstractAdManager::InterstitialAdClosedEvent() {
    CoolDownInterstitial();
    SendEvent("ad_interstitial_show", true);
    m_eventInterstitialAdClosed.Invoke();
    LoadInterstitial();
}

void AbstractAdManager::InterstitialAdClickedEvent() { m_eventInterstitialAdClicked.Invoke(); }

// DisplayBanner shows a banner only after this report. Nothing in this class sets the flag back to
// false.
void AbstractAdManager::BannerAdLoadedEvent() { m_isBannerLoaded = true; }

void AbstractAdManager::BannerAdClickedEvent() { m_eventBannerAdClicked.Invoke(); }

// No placement is given, so the event carries only the reason, and no new banner load is scheduled
// here.
void AbstractAdManager::BannerAdLoadFailedEvent(const std::string& errorCode) {
    OnAdFailedEvent("ad_banner_fail", errorCode);
}

}  // namespace Korvo::Core::Ads

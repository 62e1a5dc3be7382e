/*
 * Arms a tween sequence as a countdown and asks for an interstitial when it completes. InitTimer
 * subscribes to touches, ad events and fight signals, whose handlers re-arm the countdown through
 * Schedule or cancel it through Stop. A countdown that completes during a fight is remembered in
 * m_needShow and settled by OnFightFinished. After an accepted request nothing is armed until one
 * of those handlers calls Schedule again, and Dispose takes the subscriptions back.
 */
#include "publisher/autointerstitial/AutoInterstitial.h"

#include "engine/input/Input.h"
#include "engine/time/Runtime.h"
#include "framework/ads/IAds.h"

namespace AutoInterstitial::Configs {

void AutoInterstitialConfig::Describe(engine::TypeBuilder<AutoInterstitialConfig>& t) {
    t.Name("AutoInterstitial.Configs.AutoInterstitialConfig").Base<Korvo::Core::RemoteConfigs::RemoteConfig>();
    t.Field("m_playerInactivityTimeSeconds", &AutoInterstitialConfig::m_playerInactivityTimeSeconds)
        .RemoteKey("player_inactivity_time");
    t.Field("m_playerNotSeenAdsTimeSeconds", &AutoInterstitialConfig::m_playerNotSeenAdsTimeSeconds)
        .RemoteKey("player_not_seen_ads_time");
}

}  // namespace AutoInterstitial::Configs

namespace AutoInterstitial {

namespace detail {

void AutoInterstitialTimer::InitTimer() {
    if (m_settings.followsTouches) {
        engine::FingerGestures& fingers = m_runtime->Get<engine::Input>().Gestures();
        // Down goes in before up: Dispose tells the two kinds of token apart by this order alone.
        m_fingerListeners.push_back(fingers.OnFingerDown().AddListener([this](const engine::Finger&) { Stop(); }));
        m_fingerListeners.push_back(fingers.OnFingerUp().AddListener([this](const engine::Finger&) { Schedule(); }));
    }
    if (m_ads) {
        // Keeps the event's address beside its token, so Dispose can remove each listener from the
        // list it was added to.
        auto listen = [this](engine::ListenerList<>& event, void (AutoInterstitialTimer::*handler)()) {
            m_adsListeners.emplace_back(&event, event.AddListener([this, handler] { (this->*handler)(); }));
        };
        listen(m_ads->EventInterstitialAdClosed(), &AutoInterstitialTimer::Schedule);
        listen(m_ads->EventRewardedVideoAdClosed(), &AutoInterstitialTimer::Schedule);
        listen(m_ads->EventRewardedVideoAdStarted(), &AutoInterstitialTimer::Stop);
        listen(m_ads->EventInterstitialAdShowFailed(), &AutoInterstitialTimer::Schedule);
        listen(m_ads->EventRewardedVideoAdShowFailed(), &AutoInterstitialTimer::Schedule);
    }
    if (m_signalBus) {
        m_signals.push_back(m_signalBus->Subscribe<int>("OnPush", [this](const int&) { m_isWaitingForFightingFinish = true; }));
        m_signals.push_back(
            m_signalBus->Subscribe<bool>("fight_finished", [this](const bool& isShow) { OnFightFinished(isShow); }));
    }
    Schedule();
}

void AutoInterstitialTimer::Schedule() {
    m_needShow = false;
    // Killing the old sequence first keeps a single countdown: with a delay of 30, a release at
    // second 10 aims at 40, and a new release at 36 moves that to 66.
    if (m_sequence.IsActive()) m_sequence.Kill();
    if (m_disposed || !m_runtime) return;
    m_sequence = engine::Tweens(*m_runtime).NewSequence();
    m_sequence.AppendInterval(Delay()).OnComplete([this] { TryShow(); });
}

void AutoInterstitialTimer::Stop() {
    // Also drops a show still owed from a fight, so a touch during the fight cancels it.
    m_needShow = false;
    if (m_sequence.IsActive()) m_sequence.Kill();
}

void AutoInterstitialTimer::TryShow() {
    if (m_isWaitingForFightingFinish) {
        m_needShow = true;
        return;
    }
    m_needShow = false;
    // A refused request starts a new full delay; an accepted one leaves re-arming to the closed
    // and show-failed events.
    if (!m_ads || !m_ads->ShowInterstitial(m_settings.placement)) Schedule();
}

void AutoInterstitialTimer::OnFightFinished(bool isShow) {
    m_isWaitingForFightingFinish = false;
    // False restarts the delay from zero; true shows at once if a countdown ran out during the
    // fight, and otherwise leaves a running one alone.
    if (!isShow)
        Schedule();
    else if (m_needShow)
        TryShow();
    m_needShow = false;
}

void AutoInterstitialTimer::Dispose() {
    // Set first, so that a later Schedule can only kill the sequence and never build a new one.
    m_disposed = true;
    if (m_signalBus)
        for (const engine::SignalToken& token : m_signals) m_signalBus->Unsubscribe(token);
    m_signals.clear();
    for (auto& [event, token] : m_adsListeners) event->RemoveListener(token);
    m_adsListeners.clear();
    if (m_runtime && !m_fingerListeners.empty()) {
        engine::FingerGestures& fingers = m_runtime->Get<engine::Input>().Gestures();
        // Even indexes hold finger-down tokens and odd ones finger-up, as InitTimer pushed them.
        for (std::size_t i = 0; i < m_fingerListeners.size(); ++i)
            (i % 2 == 0 ? fingers.OnFingerDown() : fingers.OnFingerUp()).RemoveListener(m_fingerListeners[i]);
    }
    m_fingerListeners.clear();
    Stop();
}

}  // namespace detail

void AutoInterstitialPlayerInactivityManager::Describe(engine::TypeBuilder<AutoInterstitialPlayerInactivityManager>& t) {
    t.Name("AutoInterstitial.AutoInterstitialPlayerInactivityManager");
    DescribeParts(t);
    t.Init(&AutoInterstitialPlayerInactivityManager::Init);
}

void AutoInterstitialPlayerNotSeenAdsManager::Describe(engine::TypeBuilder<AutoInterstitialPlayerNotSeenAdsManager>& t) {
    t.Name("AutoInterstitial.AutoInterstitialPlayerNotSeenAdsManager");
    DescribeParts(t);
    t.Init(&AutoInterstitialPlayerNotSeenAdsManager::Init);
}

}  // namespace AutoInterstitial

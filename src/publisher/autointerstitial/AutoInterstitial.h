#pragma once
// Two timers of the game scene that ask the ads for an interstitial: one after the player has not touched the
// screen for a while, one after no ad was seen for a while. Both wait while a fight runs ("OnPush" until
// "fight_finished") and catch up when it ends. Delays in game seconds.
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/di/LifecycleContracts.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerList.h"
#include "framework/remote/RemoteConfig.h"

namespace engine {
class Runtime;
}
namespace Korvo::Core::Platform::Interfaces {
class IAds;
}

namespace AutoInterstitial::Configs {

class AutoInterstitialConfig : public Korvo::Core::RemoteConfigs::RemoteConfig {
public:
    float PlayerInactivityTimeSeconds() const { return m_playerInactivityTimeSeconds; }
    float PlayerNotSeenAdsTimeSeconds() const { return m_playerNotSeenAdsTimeSeconds; }

    static void Describe(engine::TypeBuilder<AutoInterstitialConfig>& t);

    float m_playerInactivityTimeSeconds = 30.0f;
    float m_playerNotSeenAdsTimeSeconds = 120.0f;
};

}  // namespace AutoInterstitial::Configs

namespace AutoInterstitial {

namespace detail {

/// The timer both managers run; they differ in delay, placement and whether touches stop it.
class AutoInterstitialTimer : public engine::di::IDisposable {
public:
    /// Removes every subscription and kills the running timer, so nothing re-arms against a disposed manager.
    void Dispose() override;

    bool IsWaitingForFightingFinish() const { return m_isWaitingForFightingFinish; }
    bool NeedShow() const { return m_needShow; }
    bool IsTiming() const { return m_sequence.IsActive(); }

protected:
    struct Settings {
        const char* placement;
        bool followsTouches;
    };
    explicit AutoInterstitialTimer(Settings settings) : m_settings(settings) {}

    template <class T>
    static void DescribeParts(engine::TypeBuilder<T>& t) {
        t.template Interface<engine::di::IDisposable>();
        t.Inject(&AutoInterstitialTimer::m_signalBus);
        t.InjectOptional(&AutoInterstitialTimer::m_config);
        t.InjectOptionalId(&AutoInterstitialTimer::m_ads, "CallBackADS");
        t.Inject(&AutoInterstitialTimer::m_runtime);
    }

    void InitTimer();
    void Schedule();
    void Stop();
    void TryShow();
    virtual float Delay() const = 0;

    Configs::AutoInterstitialConfig* m_config = nullptr;  // optional: without it the defaults hold

private:
    void OnFightFinished(bool isShow);

    Settings m_settings;
    engine::Sequence m_sequence;
    bool m_isWaitingForFightingFinish = false;
    bool m_needShow = false;
    bool m_disposed = false;
    engine::SignalBus* m_signalBus = nullptr;              // injected
    Korvo::Core::Platform::Interfaces::IAds* m_ads = nullptr;  // optional (the game's CallBackADS): without it nothing is asked
    engine::Runtime* m_runtime = nullptr;                  // injected
    std::vector<engine::SignalToken> m_signals;
    std::vector<std::pair<engine::ListenerList<>*, engine::ListenerToken>> m_adsListeners;
    std::vector<engine::ListenerToken> m_fingerListeners;
};

}  // namespace detail

class AutoInterstitialPlayerInactivityManager final : public detail::AutoInterstitialTimer {
public:
    AutoInterstitialPlayerInactivityManager() : AutoInterstitialTimer({"player_inactivity", true}) {}

    void Init() { InitTimer(); }
    void SchedulePlayerInactivityTimer() { Schedule(); }
    void StopPlayerInactivityTimer() { Stop(); }
    void TryShowInterstitialPlayerInactivity() { TryShow(); }

    static void Describe(engine::TypeBuilder<AutoInterstitialPlayerInactivityManager>& t);

private:
    float Delay() const override { return m_config ? m_config->PlayerInactivityTimeSeconds() : 30.0f; }
};

class AutoInterstitialPlayerNotSeenAdsManager final : public detail::AutoInterstitialTimer {
public:
    AutoInterstitialPlayerNotSeenAdsManager() : AutoInterstitialTimer({"player_not_seen_ads", false}) {}

    void Init() { InitTimer(); }
    void SchedulePlayerNotSeenAdsTimer() { Schedule(); }
    void StopPlayerNotSeenAdsTimer() { Stop(); }
    void TryShowInterstitialPlayerNotSeenAdsTimer() { TryShow(); }

    static void Describe(engine::TypeBuilder<AutoInterstitialPlayerNotSeenAdsManager>& t);

private:
    float Delay() const override { return m_config ? m_config->PlayerNotSeenAdsTimeSeconds() : 120.0f; }
};

}  // namespace AutoInterstitial

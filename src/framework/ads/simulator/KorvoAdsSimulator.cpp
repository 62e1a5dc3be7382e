#include "framework/ads/simulator/KorvoAdsSimulator.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/Log.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/time/Runtime.h"

namespace Modules::Core::Scripts {

namespace {
// The settings' default, for a simulator made without settings.
constexpr float kDefaultDelayToEndAds = 0.3f;
}  // namespace

void KorvoAdsSimulator::Describe(engine::TypeBuilder<KorvoAdsSimulator>& t) {
    t.Name("Modules.Core.Scripts.KorvoAdsSimulator").Interface<Korvo::Core::Platform::Interfaces::IAds>();
    t.Inject(&KorvoAdsSimulator::m_simulationConfig);
    t.Inject(&KorvoAdsSimulator::m_runtime);
}

KorvoAdsSimulator::~KorvoAdsSimulator() {
    // The end-of-video timer is bound to this object: it must read it dead before any member goes.
    MarkDead();
}

KorvoAdsSimulator::AdsRewardCase KorvoAdsSimulator::RewardCase() const {
    return m_simulationConfig ? m_simulationConfig->RewardCase() : AdsRewardCase::RewardWatched;
}

float KorvoAdsSimulator::DelayToEndAds() const {
    const float delay = m_simulationConfig ? m_simulationConfig->DelayToEndAds() : kDefaultDelayToEndAds;
    return std::isfinite(delay) ? delay : kDefaultDelayToEndAds;
}

bool KorvoAdsSimulator::GetRewardAvailability() const { return RewardCase() != AdsRewardCase::NoInternet; }

KorvoAdsSimulator::Action KorvoAdsSimulator::GetCallback() const {
    switch (RewardCase()) {
        case AdsRewardCase::RewardWatched: return RewardWatchedCallback;
        case AdsRewardCase::CloseReward: return RewardClosedCallback;
        case AdsRewardCase::NoInternet: return NoInternetCallback;
        case AdsRewardCase::None: break;
    }
    return {};
}

void KorvoAdsSimulator::TryShowRewardedVideo(Action onClosed, Action onFinishedSuccess, ErrorAction onError,
                                             const std::string&) {
    Action ending;
    switch (RewardCase()) {
        case AdsRewardCase::RewardWatched:
            ending = [onClosed = std::move(onClosed), onFinishedSuccess = std::move(onFinishedSuccess)] {
                if (onFinishedSuccess) onFinishedSuccess();
                if (onClosed) onClosed();
            };
            break;
        case AdsRewardCase::NoInternet:
            ending = [onError = std::move(onError)] {
                if (onError) onError(kNoInternetReason);
            };
            break;
        default:
            // CloseReward, None and anything else: the video closes without a reward.
            ending = [onClosed = std::move(onClosed)] {
                if (onClosed) onClosed();
            };
            break;
    }
    InvokeSimulation(std::move(ending));
}

bool KorvoAdsSimulator::ShowInterstitial(const std::string&) { return false; }

void KorvoAdsSimulator::InvokeSimulation(Action callback) {
    const bool available = GetRewardAvailability();
    m_eventRewardedVideoAvailabilityChanged.Invoke(available);
    m_eventRewardedVideoAdRequested.Invoke();
    if (!available) {
        m_eventRewardedVideoAdShowFailed.Invoke();
        if (callback) callback();
        return;
    }
    m_eventRewardedVideoAdStarted.Invoke();
    m_isRewardShowing = true;
    auto end = [this, callback = std::move(callback)] {
        m_eventRewardedVideoAdRewarded.Invoke();
        if (callback) callback();
        m_isRewardShowing = false;
    };
    if (!m_runtime) {
        // Without a clock the video could never end; end it now rather than leave the caller waiting.
        engine::log::Error("ERROR: KorvoAdsSimulator: InvokeSimulation: m_runtime is NULL! The video ends at once.");
        end();
        return;
    }
    // Real time, so that a paused or slowed game still sees the video end.
    engine::Timer(*m_runtime, DelayToEndAds(), true).Subscribe(this, [end](const std::int64_t&) { end(); });
}

}  // namespace Modules::Core::Scripts

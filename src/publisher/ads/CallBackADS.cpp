/*
 * Adapts the game's ads contract to AdManager. A request's placement string is resolved to an
 * ADNAME, and the caller's two actions are folded into the single bool callback that OpenAd
 * expects.
 */
#include "publisher/ads/CallBackADS.h"

#include <utility>

#include "publisher/ads/AdManager.h"

namespace Publisher {

void CallBackADS::Describe(engine::TypeBuilder<CallBackADS>& t) {
    t.Name("CallBackADS").Base<engine::Component>().Interface<Korvo::Core::Platform::Interfaces::IAds>();
    t.Field("m_simulationConfig", &CallBackADS::m_simulationConfig);
}

bool CallBackADS::IsRewardedVideoAvailable() {
    const auto* config = m_simulationConfig.Get();
    // Only the NoInternet case makes videos unavailable; the host's readiness isn't asked here but
    // later, inside OpenAd.
    return !config ||
           config->RewardCase() != Modules::Core::Scripts::KorvoAdsSimulationConfig::AdsRewardCase::NoInternet;
}

void CallBackADS::TryShowRewardedVideo(Action onClosed, Action onFinishedSuccess, ErrorAction onError,
                                       const std::string& placement) {
    TryShowRewardedVideo(std::move(onClosed), std::move(onFinishedSuccess), std::move(onError), placement, nullptr);
}

void CallBackADS::TryShowRewardedVideo(Action onClosed, Action onFinishedSuccess, ErrorAction,
                                       const std::string& placement, const engine::TrackedObject* owner) {
    ZORIDE::AdManager& ads = ZORIDE::AdManager::Instance(Rt());
    const ZORIDE::ADNAME adName = ads.GetAdName(placement);
    ads.OpenAd(
        adName,
        [closed = std::move(onClosed), success = std::move(onFinishedSuccess)](bool state) {
            // Success must run before closed, since callers may rely on the reward being handled
            // by then. A refused or unready video passes false and runs closed alone.
            if (state && success) success();
            if (closed) closed();
        },
        owner);
}

}  // namespace Publisher

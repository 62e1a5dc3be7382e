/*
 * Gates rewarded videos on a showing flag, the injected ads contract and the time the last video
 * ended. IsAdsAvailable acts on the reason from GetCantShow, while RewardVideoCallback lowers the
 * flag and starts the pause.
 */
#include "framework/ads/state/AdsStateChecker.h"

#include "engine/time/Runtime.h"
#include "framework/ads/AbstractAdManager.h"

namespace Korvo::Core::Ads::State {

void AdsStateChecker::Describe(engine::TypeBuilder<AdsStateChecker>& t) {
    t.Name("Korvo.Core.Ads.State.AdsStateChecker").Interface<IAdsStateChecker>();
    t.Inject(&AdsStateChecker::m_ads);
    t.Inject(&AdsStateChecker::m_runtime);
}

AdsStateChecker::AdsStateChecker() : m_created(std::chrono::steady_clock::now()) {}

double AdsStateChecker::RealTimeNow() const {
    if (m_runtime) return m_runtime->Time().RealtimeSinceStartup();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_created).count();
}

AdsStateChecker::CantShowReason AdsStateChecker::GetCantShow() const {
    if (m_isUnderShowing) return CantShowReason::UnderShowing;
    if (!m_ads || !m_ads->IsRewardedVideoAvailable()) return CantShowReason::NotAvailable;
    // The bound is inclusive: after an end at 10.0 a show is refused up to and including 10.5. The
    // initial -1 gives -0.5, so a reading of 0 already passes.
    if (static_cast<float>(RealTimeNow()) <= m_lastShowingTime + kShowPauseSeconds) return CantShowReason::Timer;
    return CantShowReason::None;
}

bool AdsStateChecker::IsAdsAvailable(const std::string& placement) {
    switch (GetCantShow()) {
        case CantShowReason::None: return true;
        case CantShowReason::NotAvailable:
            // The cast gives null for a null m_ads as well as for other implementations, so both
            // skip the event.
            if (auto* manager = dynamic_cast<AbstractAdManager*>(m_ads))
                manager->OnAdFailedEvent("ad_rewarded_fail", "RewardedVideo is not ready", placement);
            ShowErrorNotAvailable();
            return false;
        case CantShowReason::UnderShowing:
        case CantShowReason::Timer: return false;
    }
    return false;
}

void AdsStateChecker::RewardVideoCallback() {
    m_isUnderShowing = false;
    m_lastShowingTime = static_cast<float>(RealTimeNow());
}

}  // namespace Korvo::Core::Ads::State

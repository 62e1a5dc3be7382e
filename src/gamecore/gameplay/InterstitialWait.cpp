/*
 * Runs a continuation after an interstitial closes, fails to show or is refused. Ask stores the
 * continuation and listens to both events; whichever outcome comes first goes through Continue,
 * which stops the listening and then calls it.
 */
#include "gamecore/gameplay/InterstitialWait.h"

#include "framework/ads/IAds.h"

namespace Korvo::GameCore::Gameplay::States {

void InterstitialWait::Ask(Korvo::Core::Platform::Interfaces::IAds* ads, const std::string& placement,
                           const engine::TrackedObject* owner, std::function<void()> continuation) {
    // Drops an earlier wait; its continuation is overwritten unrun.
    Cancel();
    m_continuation = std::move(continuation);
    if (!ads) {
        Continue();
        return;
    }
    m_ads = ads;
    m_closed = ads->EventInterstitialAdClosed().AddListener([this] { Continue(); }, owner);
    m_failed = ads->EventInterstitialAdShowFailed().AddListener([this] { Continue(); }, owner);
    if (!ads->ShowInterstitial(placement)) Continue();
}

void InterstitialWait::Cancel() {
    if (m_ads) {
        m_ads->EventInterstitialAdClosed().RemoveListener(m_closed);
        m_ads->EventInterstitialAdShowFailed().RemoveListener(m_failed);
    }
    m_ads = nullptr;
    m_closed = m_failed = 0;
}

void InterstitialWait::Continue() {
    Cancel();
    // Moved out first, so the continuation can call Ask again without its new one being cleared.
    std::function<void()> continuation = std::move(m_continuation);
    m_continuation = nullptr;
    if (continuation) continuation();
}

}  // namespace Korvo::GameCore::Gameplay::States

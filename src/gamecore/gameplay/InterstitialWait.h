#pragma once
// The wait of a game state for an interstitial: the continuation is subscribed to both interstitial events
// before the ask, and runs at once when the ads service answers that nothing shows.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/ListenerList.h"

namespace Korvo::Core::Platform::Interfaces {
class IAds;
}

namespace Korvo::GameCore::Gameplay::States {

class InterstitialWait {
public:
    InterstitialWait() = default;
    InterstitialWait(const InterstitialWait&) = delete;
    InterstitialWait& operator=(const InterstitialWait&) = delete;

    /// Asks `ads` for the interstitial at `placement` and runs `continuation` once, when it closes or fails to
    /// show, or at once when none shows (also without an ads service). The listening ends before the
    /// continuation runs, and when `owner` dies.
    void Ask(Korvo::Core::Platform::Interfaces::IAds* ads, const std::string& placement, const engine::TrackedObject* owner,
             std::function<void()> continuation);
    /// Stops listening; the continuation will not run.
    void Cancel();
    bool Waiting() const { return m_ads != nullptr; }

private:
    void Continue();

    Korvo::Core::Platform::Interfaces::IAds* m_ads = nullptr;
    engine::ListenerToken m_closed = 0;
    engine::ListenerToken m_failed = 0;
    std::function<void()> m_continuation;
};

}  // namespace Korvo::GameCore::Gameplay::States

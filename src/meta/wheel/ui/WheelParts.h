#pragma once
// What both wheel screens and both sector families share: the turn of the disc and the pointer's tick, the
// animated hide that waits for the hide clip's event (or a time-out), the sector colour scheme in turn, the coin
// text and the two-part win effect.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerList.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine
namespace Modules::Core::Adapters {
class ParticleEffect;
}

namespace Korvo::Modules::FortuneWheel {

class FortuneWheelAnimatorEvents;

/// One turn of a wheel's disc.
struct WheelTurn {
    bool started = false;
    float startAngle = 0.0f;  ///< degrees; where the last turn left the disc (mod 360)
    float finalAngle = 0.0f;  ///< degrees; the target's centre angle plus the full turns
    float elapsed = 0.0f;     ///< seconds into the turn

    /// Starts a turn to the sector at `targetAngle` with `fullCircles` extra turns.
    void Begin(float targetAngle, int fullCircles);
    /// Moves the turn on by `dt` of `duration` seconds and poses the disc (z angle on the quintic ease) and the
    /// pointer (its tick of `pointerAngle` degrees every `pointerPeriod` seconds while turning, at rest
    /// otherwise). True in the frame the turn ends, when startAngle takes the final angle mod 360.
    bool Advance(float dt, float duration, engine::SceneObject* disc, engine::SceneObject* pointer, float pointerAngle,
                 float pointerPeriod);
};

/// Waits for the hide clip's event on `events`, or `timeout` seconds (at once without events), then runs `done`
/// once. The returned token's listener and the owner's tweens end with `owner`.
class HideClipWait {
public:
    void Start(engine::Component& owner, FortuneWheelAnimatorEvents* events, float timeout, std::function<void()> done);
    bool Waiting() const { return static_cast<bool>(m_done); }

private:
    void Finish();

    engine::Handle<FortuneWheelAnimatorEvents> m_events;
    engine::ListenerToken m_listener = 0;
    std::function<void()> m_done;
};

/// The scheme index for sector `index` among `count` schemes (index mod count); -1 without schemes.
int SchemeIndex(int index, int count);
/// A coin value in the invariant general number format: 100 gives "100", 2.5 gives "2.5".
std::string CoinText(double value);
/// The explode effect at once (cleared and played), the shine effect `delay` seconds later, on a sequence that
/// ends with `owner`; replaces `sequence`.
void PlayWinEffect(engine::Component& owner, engine::Sequence& sequence, ::Modules::Core::Adapters::ParticleEffect* explode,
                   engine::Handle<::Modules::Core::Adapters::ParticleEffect> shine, float delay);

}  // namespace Korvo::Modules::FortuneWheel

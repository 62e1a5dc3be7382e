#pragma once
// The finger-gesture layer: global events for every finger (touch or mouse) going down, held, going up and
// swiping, with the finger's screen positions and its age.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/CameraProjection.h"
#include "engine/ui/ListenerList.h"

namespace engine {

/// One finger's record as the events report it. Positions are screen pixels (origin bottom-left, y up).
struct Finger {
    int index = 0;                    ///< the pointer id: touches 0 and up, the mouse Input::kMousePointerId
    Vec2 startScreenPosition{0.0f};   ///< where it went down
    Vec2 lastScreenPosition{0.0f};    ///< where it was at the end of the previous frame
    Vec2 screenPosition{0.0f};        ///< where it is now
    Vec2 screenDelta{0.0f};           ///< screenPosition - lastScreenPosition
    float age = 0.0f;                 ///< real seconds since it went down (0 in that frame)
    bool startedOverGui = false;      ///< a UI graphic took hits where it went down

    /// From where it went down to where it is now.
    Vec2 SwipeScreenDelta() const { return screenPosition - startScreenPosition; }
    /// The camera's ray through the finger.
    ScreenRay GetRay(const ICameraProjection& camera) const;
    /// The point on that ray at `distance` in front of the camera, measured as depth along the camera's
    /// forward axis (the plane `distance` ahead); along the ray itself when the ray runs sideways to it.
    Vec3 GetWorldPosition(float distance, const ICameraProjection& camera) const;
};

/// Frame order (in the Input stage, after the UI has had the pointer events): OnFingerDown and OnFingerUp
/// in the order the events happened (a swipe's OnFingerSwipe right before its OnFingerUp), then
/// OnFingerUpdate for every finger still held, in the order they went down, the frame they went down
/// included. Listeners get a copy of the record; they may add and remove listeners freely.
class FingerGestures {
public:
    using Event = ListenerList<const Finger&>;

    Event& OnFingerDown() { return m_onDown; }
    Event& OnFingerUpdate() { return m_onUpdate; }
    Event& OnFingerUp() { return m_onUp; }
    /// A finger that went up at least SwipeMinDistance from where it went down, within SwipeMaxTime.
    Event& OnFingerSwipe() { return m_onSwipe; }

    /// Pixels; default 50.
    float SwipeMinDistance() const { return m_swipeMinDistance; }
    void SetSwipeMinDistance(float pixels);
    /// Real seconds; default 0.5.
    float SwipeMaxTime() const { return m_swipeMaxTime; }
    void SetSwipeMaxTime(float seconds);

    /// Fingers held now, in the order they went down.
    const std::vector<Finger>& Fingers() const { return m_fingers; }
    /// The held finger with that index, or nullptr.
    const Finger* FindFinger(int index) const;

private:
    friend class Input;
    enum class Kind { Down, Move, Up };
    struct Step {
        Kind kind;
        int index;
        Vec2 position;
        bool overGui;
    };
    void Run(float unscaledDelta, const std::vector<Step>& steps);
    Finger* Find(int index);

    std::vector<Finger> m_fingers;
    float m_swipeMinDistance = 50.0f;
    float m_swipeMaxTime = 0.5f;
    Event m_onDown;
    Event m_onUpdate;
    Event m_onUp;
    Event m_onSwipe;
};

}  // namespace engine

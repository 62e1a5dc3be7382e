#pragma once
// A touch area that follows one finger at a time and reports it as far as it concerns its own rectangle: the
// first finger down is followed wherever it lands (EventFingerDown); while it is held, EventFingerUpdate fires
// for each update whose position is inside; a swipe whose start and last positions are both inside fires
// EventFingerSwipe; its lift frees the catcher (EventFingerUp). Other fingers are ignored meanwhile.
//
// Inside: strictly between the projected lower-left and upper-right corners of the rectangle, in x and in y (a
// point on the border is outside). A screen-space canvas's world is the screen already; a world-space canvas is
// projected through ParentCamera.
#include "engine/core/Handle.h"
#include "engine/input/FingerGestures.h"
#include "engine/scene/Component.h"
#include "engine/ui/ListenerList.h"

namespace engine {
class Camera;
class Input;
class RectTransform;
}  // namespace engine

namespace UI::Widgets {

class SwipeCatcher final : public engine::Component {
public:
    static constexpr int FINGER_ID_DEFAULT = -5;  ///< no finger followed

    engine::ListenerList<const engine::Finger&> EventFingerSwipe;
    engine::ListenerList<const engine::Finger&> EventFingerUpdate;
    engine::ListenerList<const engine::Finger&> EventFingerUp;
    engine::ListenerList<const engine::Finger&> EventFingerDown;

    /// The first camera on the catcher's parents (cached once found); null when there is none.
    engine::Camera* ParentCamera();
    int FingerIndex() const { return m_fingerIndex; }

    /// The tests of the update and swipe events, raising nothing.
    bool CheckFingerSwipe(const engine::Finger& finger);
    bool CheckFingerUpdate(const engine::Finger& finger);
    /// `isContains` and `finger` is the one followed.
    bool CheckFinger(const engine::Finger& finger, bool isContains) const;
    /// True when the screen point lies strictly inside the rectangle.
    bool Contains(const engine::Vec2& screenPoint);

    void OnFingerDown(const engine::Finger& finger);
    void OnFingerUpdate(const engine::Finger& finger);
    void OnFingerSwipe(const engine::Finger& finger);
    void OnFingerUp(const engine::Finger& finger);

    static void Describe(engine::TypeBuilder<SwipeCatcher>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Vec2 ToScreen(const engine::Vec3& world);

    engine::Handle<engine::RectTransform> m_catcherRectTransform;
    engine::Handle<engine::Camera> m_parentCamera;
    int m_fingerIndex = FINGER_ID_DEFAULT;
    engine::Input* m_input = nullptr;  // injected: the finger gestures
    engine::ListenerToken m_down = 0, m_update = 0, m_swipe = 0, m_up = 0;
};

}  // namespace UI::Widgets

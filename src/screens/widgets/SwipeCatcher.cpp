/*
 * Narrows the input's finger gestures down to one followed finger and passes them on as the
 * catcher's own events. OnEnable subscribes four handlers and OnDisable removes them by token;
 * m_fingerIndex, set on down and cleared on up, is the state that ties the handlers together.
 * Update and swipe also test positions against the rectangle, whose corners go through ToScreen
 * before they are compared, while down and up ignore the position.
 */
#include "screens/widgets/SwipeCatcher.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace UI::Widgets {

void SwipeCatcher::Describe(engine::TypeBuilder<SwipeCatcher>& t) {
    t.Name("UI.Widgets.SwipeCatcher").Base<engine::Component>();
    t.InjectOptional(&SwipeCatcher::m_input);
}

void SwipeCatcher::OnEnable() {
    m_catcherRectTransform = engine::Handle<engine::RectTransform>(Object().GetComponent<engine::RectTransform>());
    // The input is an optional injection; without it the component subscribes to nothing and
    // raises no events by itself.
    if (!m_input) return;
    engine::FingerGestures& gestures = m_input->Gestures();
    m_down = gestures.OnFingerDown().AddListener([this](const engine::Finger& f) { OnFingerDown(f); }, this);
    m_update = gestures.OnFingerUpdate().AddListener([this](const engine::Finger& f) { OnFingerUpdate(f); }, this);
    m_swipe = gestures.OnFingerSwipe().AddListener([this](const engine::Finger& f) { OnFingerSwipe(f); }, this);
    m_up = gestures.OnFingerUp().AddListener([this](const engine::Finger& f) { OnFingerUp(f); }, this);
}

void SwipeCatcher::OnDisable() {
    if (!m_input) return;
    engine::FingerGestures& gestures = m_input->Gestures();
    gestures.OnFingerDown().RemoveListener(m_down);
    gestures.OnFingerUpdate().RemoveListener(m_update);
    gestures.OnFingerSwipe().RemoveListener(m_swipe);
    gestures.OnFingerUp().RemoveListener(m_up);
    m_down = m_update = m_swipe = m_up = 0;
}

engine::Camera* SwipeCatcher::ParentCamera() {
    // The handle is asked first, so the walk up the parents runs again only while no live camera
    // is cached. It starts at the parent, so a camera on the catcher's own object is not
    // considered.
    if (engine::Camera* camera = m_parentCamera.Get()) return camera;
    for (engine::Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (engine::Camera* camera = t->Object().GetComponent<engine::Camera>()) {
            m_parentCamera = engine::Handle<engine::Camera>(camera);
            return camera;
        }
    return nullptr;
}

engine::Vec2 SwipeCatcher::ToScreen(const engine::Vec3& world) {
    const engine::Canvas* canvas = Object().GetComponentInParent<engine::Canvas>();
    const engine::Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    // The root canvas decides the mode, so a nested canvas follows its root. With no canvas, or no
    // camera on the parents, the world x and y are returned unprojected.
    if (root && root->RenderMode() == engine::CanvasRenderMode::WorldSpace)
        if (const engine::Camera* camera = ParentCamera()) {
            const engine::Vec3 screen = camera->WorldToScreenPoint(world);
            return {screen.x, screen.y};
        }
    return {world.x, world.y};
}

bool SwipeCatcher::Contains(const engine::Vec2& screenPoint) {
    const engine::RectTransform* rect = m_catcherRectTransform.Get();
    if (!rect) return false;
    // Two opposite corners are enough only while the rectangle is upright on the screen. With
    // corners at (100, 50) and (300, 150), the point (200, 100) is inside and (100, 100), on the
    // border, is not.
    const std::array<engine::Vec3, 4> corners = rect->GetWorldCorners();
    const engine::Vec2 lowerLeft = ToScreen(corners[0]);
    const engine::Vec2 upperRight = ToScreen(corners[2]);
    return screenPoint.x > lowerLeft.x && screenPoint.x < upperRight.x && screenPoint.y > lowerLeft.y &&
           screenPoint.y < upperRight.y;
}

bool SwipeCatcher::CheckFinger(const engine::Finger& finger, bool isContains) const {
    return isContains && finger.index == m_fingerIndex;
}

bool SwipeCatcher::CheckFingerUpdate(const engine::Finger& finger) {
    return CheckFinger(finger, Contains(finger.screenPosition));
}

bool SwipeCatcher::CheckFingerSwipe(const engine::Finger& finger) {
    // A swipe that starts inside and ends outside fails here, as does one that only ends inside.
    return CheckFinger(finger, Contains(finger.startScreenPosition) && Contains(finger.lastScreenPosition));
}

void SwipeCatcher::OnFingerDown(const engine::Finger& finger) {
    if (m_fingerIndex != FINGER_ID_DEFAULT) return;
    // Set before the event, so a listener that asks FingerIndex already gets the new finger.
    m_fingerIndex = finger.index;
    EventFingerDown.Invoke(finger);
}

void SwipeCatcher::OnFingerUpdate(const engine::Finger& finger) {
    if (CheckFingerUpdate(finger)) EventFingerUpdate.Invoke(finger);
}

void SwipeCatcher::OnFingerSwipe(const engine::Finger& finger) {
    if (CheckFingerSwipe(finger)) EventFingerSwipe.Invoke(finger);
}

void SwipeCatcher::OnFingerUp(const engine::Finger& finger) {
    // The lift counts wherever it happens; if it had to be inside, a finger dragged out and lifted
    // would keep the catcher occupied.
    if (finger.index != m_fingerIndex) return;
    // Freed before the event, so listeners already read FINGER_ID_DEFAULT from FingerIndex; the
    // finger itself comes as the argument.
    m_fingerIndex = FINGER_ID_DEFAULT;
    EventFingerUp.Invoke(finger);
}

}  // namespace UI::Widgets

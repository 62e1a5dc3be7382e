/*
 * Turns finger events into the selection, dragging and release of one pose handle. A finger going
 * down casts a ray into the scene and selects the handle it hits, updates move that handle at a
 * fixed distance, and lifting the finger releases it. m_fingerIndex says which finger is followed
 * and m_selectedDummy what it holds; the two can differ, since a finger may hold nothing. Init
 * gathers the handles, but touches arrive only after AddFingerEventListeners.
 */
#include "fighters/pose/DummyManager.h"

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "fighters/pose/DummyController.h"
#include "fighters/pose/IKController.h"

namespace Fighters {

namespace m = engine::math;
using engine::Vec3;

namespace {
constexpr float kRayLength = 100.0f;  // world units
}

void DummyManager::Describe(engine::TypeBuilder<DummyManager>& t) {
    t.Name("Fighters.DummyManager").Base<engine::Component>();
    t.Field("m_hitMask", &DummyManager::m_hitMask);
    t.Field("m_gameCamera", &DummyManager::m_gameCamera);
}

void DummyManager::Init(IIKController* controller) {
    // The rig is passed as an interface, so the cast finds the component behind it; a null
    // controller leaves an empty list.
    m_controller = engine::Handle<engine::Component>(dynamic_cast<engine::Component*>(controller));
    m_controllers.clear();
    if (controller)
        for (DummyController* handle : controller->DummyControllers()) m_controllers.emplace_back(handle);
    m_fingerIndex = FINGER_INDEX_DEFAULT;
    for (const auto& h : m_controllers)
        if (DummyController* handle = h.Get()) {
            handle->SetManager(this);
            // The handle's position at this moment becomes its resting offset, so the model should
            // already stand in its starting pose.
            handle->CalculateOffset();
        }
}

void DummyManager::AddFingerEventListeners() {
    // Overwriting live tokens would leave the old listeners hooked with no way to remove them.
    RemoveFingerEventListeners();
    engine::FingerGestures& gestures = Rt().Get<engine::Input>().Gestures();
    m_downToken = gestures.OnFingerDown().AddListener([this](const engine::Finger& f) { OnFingerDown(f); }, this);
    m_updateToken = gestures.OnFingerUpdate().AddListener([this](const engine::Finger& f) { OnFingerUpdate(f); }, this);
    m_upToken = gestures.OnFingerUp().AddListener([this](const engine::Finger& f) { OnFingerUp(f); }, this);
}

void DummyManager::RemoveFingerEventListeners() {
    engine::FingerGestures& gestures = Rt().Get<engine::Input>().Gestures();
    if (m_downToken) gestures.OnFingerDown().RemoveListener(m_downToken);
    if (m_updateToken) gestures.OnFingerUpdate().RemoveListener(m_updateToken);
    if (m_upToken) gestures.OnFingerUp().RemoveListener(m_upToken);
    // Zero means not hooked, so DeInit and OnDestroy can both come through here.
    m_downToken = m_updateToken = m_upToken = 0;
}

void DummyManager::DeInit() { RemoveFingerEventListeners(); }

void DummyManager::OnDestroy() {
    RemoveFingerEventListeners();
    // The handle may outlive this driver, and its listener captures this, so it has to go now.
    Unhook(m_selectedDummy.Get());
}

engine::Camera* DummyManager::MainCamera() const { return Rt().Get<engine::RenderSystem>().MainCamera(); }

void DummyManager::OnFingerDown(const engine::Finger& finger) {
    if (m_fingerIndex != FINGER_INDEX_DEFAULT) return;
    // Claimed before the ray is cast, so a finger that misses still blocks the others until it is
    // lifted.
    m_fingerIndex = finger.index;
    engine::Camera* camera = MainCamera();
    if (!camera) return;
    const engine::ScreenRay ray = finger.GetRay(*camera);
    engine::RaycastHit hit;
    if (!Rt().Get<engine::PhysicsWorld>().Raycast(ray.origin, ray.direction, hit, kRayLength, m_hitMask,
                                                   engine::QueryTriggerInteraction::Collide))
        return;
    engine::Collider* collider = hit.collider.Get();
    DummyController* handle = collider ? collider->Object().GetComponent<DummyController>() : nullptr;
    if (!handle) return;
    m_selectedDummy = engine::Handle<DummyController>(handle);
    // Hooked before the selection, because a listener may switch the handle off while
    // SetIsSelected runs, and OnDummyActiveChange must catch that.
    m_activeToken = handle->OnActiveChanged.AddListener([this](bool active) { OnDummyActiveChange(active); }, this);
    handle->SetIsSelected(true);
    engine::Camera* gameCamera = m_gameCamera.Get() ? m_gameCamera.Get() : camera;
    // The handle may have been let go inside its own selection (switched off by a listener).
    if (DummyController* held = m_selectedDummy.Get())
        m_distance = m::Distance(gameCamera->GetTransform().Position(), held->GetTransform().Position());
}

void DummyManager::OnFingerUpdate(const engine::Finger& finger) {
    if (finger.index != m_fingerIndex) return;
    DummyController* handle = m_selectedDummy.Get();
    engine::Camera* camera = MainCamera();
    if (!handle || !camera) return;
    // The point on the finger's ray m_distance from the camera's position (the ray starts at the near plane).
    const engine::ScreenRay ray = finger.GetRay(*camera);
    const Vec3 eye = camera->GetTransform().Position();
    // The dot product takes off the stretch between the eye and the ray's start. With m_distance 2
    // and a start 0.3 along the ray, the point lies 1.7 from the start.
    const Vec3 point = ray.origin + ray.direction * (m_distance - m::Dot(ray.origin - eye, ray.direction));
    handle->GetTransform().SetPosition(handle->CalculateMovePosition(point));
}

void DummyManager::OnFingerUp(const engine::Finger& finger) {
    if (finger.index != m_fingerIndex) return;
    // Freed even when no handle is held, so the next finger down can start a new grab.
    m_fingerIndex = FINGER_INDEX_DEFAULT;
    DummyController* handle = m_selectedDummy.Get();
    if (handle) {
        // Runs while the handle still counts as selected; the flag drops only after the release
        // signal and any glide have started.
        handle->OnSelect(false);
        handle->m_isSelected = false;
    }
    Unhook(handle);
    m_selectedDummy.Reset();
}

void DummyManager::OnDummyActiveChange(bool isActive) {
    DummyController* handle = m_selectedDummy.Get();
    if (isActive || !handle) return;
    // Only the held handle is let go: its flag is cleared as a release would, without the release signal.
    handle->m_isSelected = false;
    Unhook(handle);
    // m_fingerIndex stays set, so the same finger drags nothing more, and no new grab starts until
    // it is lifted.
    m_selectedDummy.Reset();
}

void DummyManager::Unhook(DummyController* handle) {
    // This can run from inside OnActiveChanged itself, when the held handle is switched off. If
    // the handle is already gone, only the token is cleared.
    if (handle && m_activeToken) handle->OnActiveChanged.RemoveListener(m_activeToken);
    m_activeToken = 0;
}

}  // namespace Fighters

/*
 * Runs the camera stage of each frame from a runtime hook, over the registered target groups,
 * virtual cameras and brains. Tick works in a fixed order: groups, selectors, camera states, then
 * brains, because UpdateBrain reads the live camera and state settled before it. The lists hold
 * raw pointers, so an object has to be removed before it is destroyed.
 */
#include "engine/cameras/CameraSystem.h"

#include <algorithm>

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/StateDrivenCamera.h"
#include "engine/cameras/TargetGroup.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

// A repeated Add leaves one entry, so nothing is updated twice in a frame.
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Handles to the items now, so that callbacks may enable, disable or destroy any of them meanwhile.
template <class T>
std::vector<Handle<T>> Snapshot(const std::vector<T*>& list) {
    std::vector<Handle<T>> out;
    out.reserve(list.size());
    for (T* item : list) out.emplace_back(item);
    return out;
}

}  // namespace

CameraSystem::CameraSystem(Runtime& runtime) : m_runtime(runtime) {
    // The hook captures this, so the destructor has to remove it.
    m_hook = m_runtime.AddHook(FrameStage::CameraBrains, [this] { Tick(); });
}

CameraSystem::~CameraSystem() { m_runtime.RemoveHook(m_hook); }

void CameraSystem::Add(VirtualCameraBase& camera) { AddOnce(m_cameras, &camera); }
void CameraSystem::Remove(VirtualCameraBase& camera) { std::erase(m_cameras, &camera); }
void CameraSystem::Add(TargetGroup& group) { AddOnce(m_groups, &group); }
void CameraSystem::Remove(TargetGroup& group) { std::erase(m_groups, &group); }
void CameraSystem::Add(CameraBrain& brain) { AddOnce(m_brains, &brain); }
void CameraSystem::Remove(CameraBrain& brain) { std::erase(m_brains, &brain); }

VirtualCameraBase* CameraSystem::TopCamera() const {
    VirtualCameraBase* best = nullptr;
    for (VirtualCameraBase* camera : m_cameras) {
        if (!camera->IsAlive() || !camera->IsActiveAndEnabled()) continue;
        // Children of a selector do not compete; the selector stands for them with its own
        // priority.
        if (auto* v = dynamic_cast<VirtualCamera*>(camera); v && v->ParentSelector()) continue;
        // On equal priority the higher activation order wins: with priorities 10 and 10 and orders
        // 3 and 7, the second is chosen.
        if (!best || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() && camera->ActivationOrder() > best->ActivationOrder()))
            best = camera;
    }
    return best;
}

void CameraSystem::Tick() {
    const float dt = m_runtime.Time().DeltaTime();
    for (const auto& h : Snapshot(m_groups))
        if (TargetGroup* group = h.Get(); group && group->IsActiveAndEnabled()) group->UpdatePosition();

    // One snapshot serves both camera loops: a camera destroyed in between yields null, which the
    // casts pass on and the checks skip.
    const auto cameras = Snapshot(m_cameras);
    for (const auto& h : cameras)
        if (auto* selector = dynamic_cast<StateDrivenCamera*>(h.Get()); selector && selector->IsActiveAndEnabled())
            selector->ChooseLiveChild();

    // Framing works on the game camera's shape; the first brain's camera stands for all.
    float aspect = 1.0f;
    // The aspect stays 1 when no brain has a Camera.
    for (CameraBrain* brain : m_brains)
        if (Camera* camera = brain->OutputCamera()) {
            aspect = camera->Aspect();
            break;
        }
    for (const auto& h : cameras)
        if (auto* camera = dynamic_cast<VirtualCamera*>(h.Get()); camera && camera->IsActiveAndEnabled())
            camera->UpdateCameraState(dt, aspect);

    // TopCamera is asked again for each brain, since listeners of an earlier one may have disabled
    // or destroyed the camera chosen before.
    for (const auto& h : Snapshot(m_brains))
        if (CameraBrain* brain = h.Get(); brain && brain->IsActiveAndEnabled()) brain->UpdateBrain(TopCamera(), dt);
}

}  // namespace engine

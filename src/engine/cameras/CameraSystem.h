#pragma once
// The runtime service of the virtual cameras (rt.Get<CameraSystem>()): it knows the enabled virtual cameras,
// selectors, target groups and brains (each registers itself while enabled on an active object) and runs the
// camera stage of the frame (FrameStage::CameraBrains, after LateUpdate and the late tweens), on the frame's
// game-time delta: target groups move to their centres, selectors choose their live child, every virtual
// camera works out its picture, then every brain shows the chosen camera.
#include <cstdint>
#include <vector>

#include "engine/time/Runtime.h"

namespace engine {

class CameraBrain;
class TargetGroup;
class VirtualCameraBase;

class CameraSystem {
public:
    explicit CameraSystem(Runtime& runtime);
    ~CameraSystem();
    CameraSystem(const CameraSystem&) = delete;
    CameraSystem& operator=(const CameraSystem&) = delete;

    /// The camera a brain shows now: the enabled camera of highest priority that is not a selector's child (the
    /// one enabled last among equals); null when there is none.
    VirtualCameraBase* TopCamera() const;
    /// Enabled virtual cameras and selectors, in the order they were enabled.
    const std::vector<VirtualCameraBase*>& Cameras() const { return m_cameras; }

private:
    friend class CameraBrain;
    friend class TargetGroup;
    friend class VirtualCameraBase;

    void Add(VirtualCameraBase& camera);
    void Remove(VirtualCameraBase& camera);
    void Add(TargetGroup& group);
    void Remove(TargetGroup& group);
    void Add(CameraBrain& brain);
    void Remove(CameraBrain& brain);
    std::uint64_t NextActivationOrder() { return ++m_activations; }
    void Tick();

    Runtime& m_runtime;
    Runtime::HookId m_hook = 0;
    std::vector<VirtualCameraBase*> m_cameras;
    std::vector<TargetGroup*> m_groups;
    std::vector<CameraBrain*> m_brains;
    std::uint64_t m_activations = 0;
};

}  // namespace engine

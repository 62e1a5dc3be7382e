#pragma once
// The brain on the game camera: once a frame in the camera stage (after LateUpdate, after the virtual cameras
// have updated) it shows the highest-priority virtual camera (VirtualCamera.h) by writing that camera's
// placement to its object and its lens to the Camera on its object.
//
// When the live camera changes, the new one's EventBecameLive and then the brain's EventCameraActivated are
// raised in that frame's camera stage, and the picture blends from the old camera to the new one over the
// blend's time, on game time (a time scale of 0.3 makes a 2 s blend last 6.7 s of real time): position and
// lens by the eased weight, rotation along the shorter arc. The blend comes from the selector when both cameras
// are children of the same StateDrivenCamera, else from m_customBlends, else from m_defaultBlend (ease in-out,
// 2 s). The first camera the brain shows, cuts. While blending, the old camera keeps moving; a change in the
// middle of a blend blends on from the picture shown at that moment; a camera destroyed while it is blended
// from leaves its last picture. With no live camera the game camera stays where it is.
#include <vector>

#include "engine/cameras/CameraState.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/ListenerList.h"

namespace engine {

class Camera;
class VirtualCamera;
class VirtualCameraBase;

class CameraBrain final : public Component {
public:
    static void Describe(TypeBuilder<CameraBrain>& t);

    /// The camera shown (or blended to) now; null before the first camera stage or when none is live.
    VirtualCamera* ActiveVirtualCamera() const { return m_active.Get(); }
    bool IsBlending() const { return m_blending; }
    /// The running blend's progress: seconds of game time since it started over its time (0 when not blending).
    float BlendProgress() const;
    /// The camera being blended from; null when not blending or when it was destroyed.
    VirtualCamera* BlendingFrom() const { return m_blending ? m_from.Get() : nullptr; }

    CameraBlendDefinition& DefaultBlend() { return m_defaultBlend; }
    std::vector<CameraCustomBlend>& CustomBlends() { return m_customBlends; }

    /// The picture written to the game camera in the last camera stage.
    const CameraState& CurrentState() const { return m_output; }
    /// The Camera on this object, which it drives; null when there is none (then only the object moves).
    Camera* OutputCamera() const;

    /// Raised with the camera made live and the one live before (null when none).
    ListenerList<VirtualCamera*, VirtualCamera*>& EventCameraActivated() { return m_cameraActivated; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraSystem;
    /// One frame: `top` is the chosen camera (may be null), `dt` seconds of game time.
    void UpdateBrain(VirtualCameraBase* top, float dt);
    void Activate(VirtualCamera* to);
    void Apply();

    CameraBlendDefinition m_defaultBlend;
    std::vector<CameraCustomBlend> m_customBlends;
    ListenerList<VirtualCamera*, VirtualCamera*> m_cameraActivated;

    Handle<VirtualCamera> m_active;
    Handle<VirtualCamera> m_from;  // the camera blended from while it lives
    CameraState m_fromState;       // its last picture (or the picture shown when a blend was interrupted)
    CameraBlendDefinition m_blend;
    double m_elapsed = 0.0;  // summed in double so that n frames of t / n reach t
    bool m_blending = false;
    bool m_hasOutput = false;
    bool m_warnedNoCamera = false;
    CameraState m_output;
};

}  // namespace engine

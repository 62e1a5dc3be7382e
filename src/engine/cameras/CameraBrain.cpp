/*
 * Moves the game camera's object to the picture of the virtual camera handed to UpdateBrain. Each
 * update first advances a running blend, then lets Activate switch cameras and choose a blend, and
 * last computes m_output and writes it out through Apply. m_output is also where an interrupted
 * blend starts from. Enabling clears m_hasOutput, which makes the next switch a cut until Apply
 * sets it again.
 */
#include "engine/cameras/CameraBrain.h"

#include "engine/cameras/CameraSystem.h"
#include "engine/cameras/StateDrivenCamera.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"

namespace engine {

using namespace math;

void CameraBrain::Describe(TypeBuilder<CameraBrain>& t) {
    t.Name("Engine.Cameras.CameraBrain").Base<Component>();
    t.Field("m_defaultBlend", &CameraBrain::m_defaultBlend);
    t.Field("m_customBlends", &CameraBrain::m_customBlends);
}

float CameraBrain::BlendProgress() const {
    if (!m_blending || !(m_blend.time > 0.0f)) return 0.0f;
    // With 0.5 s elapsed of a 2 s blend this gives 0.25.
    return Clamp01(static_cast<float>(m_elapsed / m_blend.time));
}

Camera* CameraBrain::OutputCamera() const { return Object().GetComponent<Camera>(); }

void CameraBrain::OnEnable() {
    // A brain switched back on starts over: its first camera cuts.
    m_active.Reset();
    m_from.Reset();
    m_blending = false;
    m_hasOutput = false;
    Rt().Get<CameraSystem>().Add(*this);
}

void CameraBrain::OnDisable() {
    if (auto* system = Rt().TryGet<CameraSystem>()) system->Remove(*this);
}

void CameraBrain::UpdateBrain(VirtualCameraBase* top, float dt) {
    // Time advances before the switch below, so a blend started in this call is shown at weight 0
    // first.
    if (m_blending) {
        m_elapsed += dt;
        if (m_elapsed >= m_blend.time) {
            m_blending = false;
            m_from.Reset();
        }
    }
    VirtualCamera* live = top ? top->LiveCamera() : nullptr;
    if (live && live != m_active.Get()) {
        // Listeners called by Activate may destroy this brain; no member may be touched afterwards
        // until the handle says it still lives.
        const Handle<Component> self(this);
        Activate(live);
        if (!self.Get()) return;
    }
    // Read again, since a listener may have destroyed the camera just made live.
    VirtualCamera* to = m_active.Get();
    if (!to) return;  // nothing live: the game camera stays where it is
    if (m_blending) {
        // After an interruption m_from is empty, so m_fromState stays at the picture Activate
        // saved.
        if (VirtualCamera* from = m_from.Get()) m_fromState = from->State();
        m_output = CameraState::Lerp(m_fromState, to->State(), m_blend.Weight(static_cast<float>(m_elapsed)));
    } else {
        m_output = to->State();
    }
    Apply();
}

void CameraBrain::Activate(VirtualCamera* to) {
    VirtualCamera* previous = m_active.Get();
    CameraBlendDefinition blend{CameraBlendStyle::Cut, 0.0f};
    // A destroyed previous camera is looked up by an empty name, which an entry from "*" to the
    // new camera still matches.
    if (m_hasOutput) {
        StateDrivenCamera* selector = to->ParentSelector();
        if (previous && selector && previous->ParentSelector() == selector)
            blend = selector->BlendBetween(previous, to);
        else
            blend = FindCameraBlend(m_customBlends, previous ? previous->Object().Name() : std::string(),
                                    to->Object().Name(), m_defaultBlend);
    }
    if (blend.IsCut()) {
        m_blending = false;
        m_from.Reset();
    } else {
        if (m_blending || !previous) {
            // Interrupted (or the old camera is gone): blend on from the picture shown now.
            m_from.Reset();
            // m_output still holds the last picture shown, because UpdateBrain recomputes it only
            // after Activate returns.
            m_fromState = m_output;
        } else {
            m_from = Handle<VirtualCamera>(previous);
            m_fromState = previous->State();
        }
        m_blend = blend;
        m_elapsed = 0.0;
        m_blending = true;
    }
    // Set before the events are raised, so that listeners asking the brain already see the new
    // camera and blend.
    m_active = Handle<VirtualCamera>(to);
    const Handle<VirtualCamera> toHandle(to);
    to->EventBecameLive().Invoke(previous);
    if (!toHandle.Get()) return;
    m_cameraActivated.Invoke(to, previous);
}

void CameraBrain::Apply() {
    GetTransform().SetPositionAndRotation(m_output.position, m_output.rotation);
    m_hasOutput = true;
    Camera* camera = OutputCamera();
    if (!camera) {
        // The flag is not cleared on enabling, so a brain warns once in its life.
        if (!m_warnedNoCamera)
            log::Warning("CameraBrain '" + Object().Name() + "': no Camera on its object; only the object moves");
        m_warnedNoCamera = true;
        return;
    }
    const LensSettings& lens = m_output.lens;
    camera->SetOrthographic(lens.orthographic);
    camera->SetFieldOfView(lens.fieldOfView);
    camera->SetOrthographicSize(lens.orthographicSize);
    camera->SetNearClipPlane(lens.nearClipPlane);
    camera->SetFarClipPlane(lens.farClipPlane);
}

}  // namespace engine

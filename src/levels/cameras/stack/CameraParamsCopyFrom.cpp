/*
 * Pulls camera settings on each update tick instead of reacting to changes. The constructor asks
 * for that tick, and Update resolves both cameras afresh through FromCamera and the target handle,
 * so no camera pointer is kept between frames.
 */
#include "levels/cameras/stack/CameraParamsCopyFrom.h"

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace Mono::Cameras {

CameraParamsCopyFrom::CameraParamsCopyFrom() { SetTicks(engine::kTickUpdate); }

void CameraParamsCopyFrom::Describe(engine::TypeBuilder<CameraParamsCopyFrom>& t) {
    t.Name("Mono.Cameras.CameraParamsCopyFrom").Base<engine::Component>();
    t.Field("m_targetCamera", &CameraParamsCopyFrom::m_targetCamera);
    t.Field("m_isMainCamera", &CameraParamsCopyFrom::m_isMainCamera);
    t.Field("m_fromCamera", &CameraParamsCopyFrom::m_fromCamera);
    t.Inject(&CameraParamsCopyFrom::m_render);
}

engine::Camera* CameraParamsCopyFrom::FromCamera() const {
    // With the flag on, a missing render system or main camera gives null; there is no fall back
    // to m_fromCamera.
    if (m_isMainCamera) return m_render ? m_render->MainCamera() : nullptr;
    return m_fromCamera.Get();
}

void CameraParamsCopyFrom::Update() {
    const engine::Camera* from = FromCamera();
    engine::Camera* target = m_targetCamera.Get();
    // Source and target coincide when, say, the target is itself the main camera; there is nothing
    // to copy then.
    if (!from || !target || from == target) return;
    target->SetFarClipPlane(from->FarClipPlane());
    target->SetFieldOfView(from->FieldOfView());
    target->SetOrthographic(from->Orthographic());
    target->SetClearFlags(from->ClearFlags());
    target->SetBackgroundColor(from->BackgroundColor());
}

}  // namespace Mono::Cameras

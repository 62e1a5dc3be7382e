/*
 * Wires the fog-to-background copy to the scene manager's event. Describe registers Subscribe as
 * the init step, which adds one listener; each scene change then runs OnActiveSceneChanged, and
 * OnDestroy takes the listener off again. m_listener is the shared state: 0 means that none is
 * registered.
 */
#include "levels/cameras/stack/CameraBackgroundFromFog.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace Mono::Cameras {

void CameraBackgroundFromFog::Describe(engine::TypeBuilder<CameraBackgroundFromFog>& t) {
    t.Name("Mono.Cameras.CameraBackgroundFromFog").Base<engine::Component>();
    t.Field("m_targetCamera", &CameraBackgroundFromFog::m_targetCamera);
    t.Inject(&CameraBackgroundFromFog::m_scenes);
    t.Inject(&CameraBackgroundFromFog::m_settings);
    t.Init(&CameraBackgroundFromFog::Subscribe);
}

void CameraBackgroundFromFog::Subscribe() {
    if (m_listener) m_scenes->EventActiveSceneChanged.Remove(m_listener);
    // The callback holds a handle instead of a raw this, so a call that comes after the component
    // is gone finds null and does nothing.
    engine::Handle<CameraBackgroundFromFog> self(this);
    m_listener = m_scenes->EventActiveSceneChanged.Add([self](const engine::Scene&, const engine::Scene&) {
        if (CameraBackgroundFromFog* c = self.Get()) c->OnActiveSceneChanged();
    });
}

void CameraBackgroundFromFog::OnActiveSceneChanged() {
    if (engine::Camera* camera = m_targetCamera.Get(); camera && m_settings)
        camera->SetBackgroundColor(m_settings->FogColor());
}

void CameraBackgroundFromFog::OnDestroy() {
    if (m_scenes && m_listener) m_scenes->EventActiveSceneChanged.Remove(m_listener);
    m_listener = 0;
}

}  // namespace Mono::Cameras

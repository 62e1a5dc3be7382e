/*
 * Dresses the scene in one randomly chosen environment record when the component awakes.
 * SetRandomSettings draws the index and remembers it, then Apply writes the sky and fog to the
 * shared render settings and the materials to the listed renderers. Calling SetRandomSettings
 * again draws afresh and may pick the same record.
 */
#include "levels/lighting/EnvironmentController.h"

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"

namespace Mono::Lighting {

void EnvironmentSettings::Describe(engine::TypeBuilder<EnvironmentSettings>& t) {
    t.Name("Mono.Lighting.EnvironmentSettings");
    t.Field("skybox", &EnvironmentSettings::skybox);
    t.Field("ground", &EnvironmentSettings::ground);
    t.Field("conveyor", &EnvironmentSettings::conveyor);
    t.Field("fogTopColor", &EnvironmentSettings::fogTopColor);
    t.Field("fogBottomColor", &EnvironmentSettings::fogBottomColor);
}

void EnvironmentController::Describe(engine::TypeBuilder<EnvironmentController>& t) {
    t.Name("Mono.Lighting.EnvironmentController").Base<engine::Component>();
    t.Field("environmentSettings", &EnvironmentController::environmentSettings);
    t.Field("conveyorsRenderers", &EnvironmentController::conveyorsRenderers);
    t.Field("groundRenderer", &EnvironmentController::groundRenderer);
}

int EnvironmentController::FogTopColorId() {
    // Looked up on the first call and kept, so later calls skip the search by name.
    static const int id = engine::Shader::PropertyToID("_FogTopColor");
    return id;
}

int EnvironmentController::FogBottomColorId() {
    static const int id = engine::Shader::PropertyToID("_FogBottomColor");
    return id;
}

void EnvironmentController::Awake() { SetRandomSettings(); }

void EnvironmentController::SetRandomSettings() {
    if (environmentSettings.empty()) {
        engine::log::Warning("EnvironmentController on '" + Object().Name() +
                             "': no environment settings; the scene keeps its own look");
        // Forgets any earlier pick, so AppliedIndex does not report a record this call did not
        // apply.
        m_appliedIndex = -1;
        return;
    }
    // The upper bound is exclusive: four records give 0 to 3. The empty check above guarantees a
    // valid index.
    m_appliedIndex = Rt().Rng().Range(0, static_cast<int>(environmentSettings.size()));
    Apply(environmentSettings[static_cast<std::size_t>(m_appliedIndex)]);
}

void EnvironmentController::Apply(const EnvironmentSettings& settings) {
    engine::RenderSettings& render = Rt().Get<engine::RenderSettings>();
    render.SetSkybox(settings.Skybox());
    render.SetGlobalColor(FogTopColorId(), settings.FogTopColor());
    render.SetGlobalColor(FogBottomColorId(), settings.FogBottomColor());
    // A record without a conveyor material leaves all conveyors as they are. A renderer that is
    // gone is skipped and the rest still change.
    if (settings.Conveyor())
        for (const auto& h : conveyorsRenderers)
            if (engine::MeshRenderer* renderer = h.Get()) renderer->SetSharedMaterial(settings.Conveyor());
    if (settings.Ground())
        if (engine::MeshRenderer* ground = groundRenderer.Get()) ground->SetSharedMaterial(settings.Ground());
}

}  // namespace Mono::Lighting

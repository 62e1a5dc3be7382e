#include "engine/render/RenderSettings.h"

#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"

namespace engine {

std::span<const EnumName> EnumNames<FogMode>::Get() {
    static constexpr EnumName kNames[] = {{0, "Linear"}, {1, "Exponential"}, {2, "ExponentialSquared"}};
    return kNames;
}

RenderSettings::RenderSettings(Runtime& runtime) : m_runtime(runtime) {}

RenderSettings::~RenderSettings() = default;

std::uint32_t RenderSettings::ActiveSceneId() const { return m_runtime.Get<SceneWorld>().ActiveScene(); }

SceneRenderSettings& RenderSettings::Current() { return m_scenes[ActiveSceneId()]; }

const SceneRenderSettings& RenderSettings::Current() const {
    auto it = m_scenes.find(ActiveSceneId());
    if (it != m_scenes.end()) return it->second;
    // A scene never given settings reads the defaults until something writes to it.
    static const SceneRenderSettings kDefaults;
    return kDefaults;
}

void RenderSettings::SetSceneSettings(std::uint32_t sceneId, SceneRenderSettings settings) {
    m_scenes[sceneId] = std::move(settings);
}

void RenderSettings::ForgetScene(std::uint32_t sceneId) {
    if (sceneId != 0) m_scenes.erase(sceneId);
}

Light* RenderSettings::ShadingLight() const {
    if (Light* sun = Current().sun.Get(); sun && sun->IsActiveAndEnabled()) return sun;
    Light* best = nullptr;
    for (Light* l : m_runtime.Get<RenderSystem>().Lights())
        if (l->IsAlive() && l->Type() == LightType::Directional && (!best || l->Intensity() > best->Intensity()))
            best = l;
    return best;
}

Color RenderSettings::GetGlobalColor(int id) const {
    auto it = m_globalColors.find(id);
    return it == m_globalColors.end() ? Color(0.0f) : it->second;
}

float RenderSettings::GetGlobalFloat(int id) const {
    auto it = m_globalFloats.find(id);
    return it == m_globalFloats.end() ? 0.0f : it->second;
}

void RenderSettings::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    m_globalTextures[Shader::PropertyToID(name)] = std::move(texture);
}

std::shared_ptr<Texture> RenderSettings::GetGlobalTexture(std::string_view name) const {
    auto it = m_globalTextures.find(Shader::PropertyToID(name));
    return it == m_globalTextures.end() ? nullptr : it->second;
}

}  // namespace engine

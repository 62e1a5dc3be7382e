/*
 * Keeps one set of render settings per scene id and looks up the active scene's set on each
 * access, so a change of active scene needs no copying. A scene section parses "renderSettings"
 * into a SceneRenderSettings, stores it under the scene's id on load and drops it on unload.
 * Global shader properties sit in separate maps keyed by property id and are untouched by scene
 * changes. The shading light comes from the active settings' sun, or else from the lights
 * registered with RenderSystem.
 */
#include "engine/render/RenderSettings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/ContentReading.h"
#include "engine/data/JsonFields.h"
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

void RenderSettings::RegisterSceneSection(AssetKinds& kinds) {
    SceneSection section;
    section.member = "renderSettings";
    section.read = [](Asset& scene, const data::JsonValue& value) -> std::shared_ptr<const void> {
        auto settings = std::make_shared<SceneRenderSettings>();
        const nlohmann::json& member = value.Get();
        if (!member.is_object()) {
            scene.AddProblem("'renderSettings' must be an object; the defaults used");
            return settings;
        }
        data::ReadContext ctx = MakeReadContext(scene.Catalogue(), scene.FileName());
        SceneRenderSettings& s = *settings;
        // Members the file leaves out keep the struct's defaults. The sun and the lightmap members
        // have no branch here, so a file naming them gets the "unknown member" problem; they are
        // set from code.
        for (auto it = member.begin(); it != member.end(); ++it) {
            const std::string& key = it.key();
            const std::string path = "renderSettings." + key;
            if (key == "fog") data::ReadValue(FieldTypeOf<bool>(), &s.fog, *it, ctx, path);
            else if (key == "fogColor") data::ReadValue(FieldTypeOf<Color>(), &s.fogColor, *it, ctx, path);
            else if (key == "fogMode") data::ReadValue(FieldTypeOf<FogMode>(), &s.fogMode, *it, ctx, path);
            else if (key == "fogDensity") data::ReadValue(FieldTypeOf<float>(), &s.fogDensity, *it, ctx, path);
            else if (key == "fogStartDistance") data::ReadValue(FieldTypeOf<float>(), &s.fogStartDistance, *it, ctx, path);
            else if (key == "fogEndDistance") data::ReadValue(FieldTypeOf<float>(), &s.fogEndDistance, *it, ctx, path);
            else if (key == "ambientLight") data::ReadValue(FieldTypeOf<Color>(), &s.ambientLight, *it, ctx, path);
            else if (key == "skybox") data::ReadValue(FieldTypeOf<std::shared_ptr<Material>>(), &s.skybox, *it, ctx, path);
            else ctx.Problem(path, "unknown member; ignored");
        }
        // The problems gather in the local ctx, so they must be handed to the scene before it goes
        // out of scope.
        scene.KeepProblems(ctx.problems.Texts());
        return settings;
    };
    // `read` is the type-erased result of section.read above, so the cast must name the same type
    // that lambda creates. Null gives the scene plain defaults. The settings are copied, so later
    // changes to the scene's set leave the parsed ones alone.
    section.loaded = [](Runtime& runtime, std::uint32_t sceneId, const void* read) {
        runtime.Get<RenderSettings>().SetSceneSettings(
            sceneId, read ? *static_cast<const SceneRenderSettings*>(read) : SceneRenderSettings{});
    };
    section.unloaded = [](Runtime& runtime, std::uint32_t sceneId) { runtime.Get<RenderSettings>().ForgetScene(sceneId); };
    kinds.AddSceneSection(std::move(section));
}

std::uint32_t RenderSettings::ActiveSceneId() const { return m_runtime.Get<SceneWorld>().ActiveScene(); }

// operator[] adds a default entry on first use, so even a read through a non-const RenderSettings
// creates one. The reference survives other scenes being added, but not ForgetScene for this id.
SceneRenderSettings& RenderSettings::Current() { return m_scenes[ActiveSceneId()]; }

const SceneRenderSettings& RenderSettings::Current() const {
    auto it = m_scenes.find(ActiveSceneId());
    if (it != m_scenes.end()) return it->second;
    // A scene never given settings reads the defaults until something writes to it.
    static const SceneRenderSettings kDefaults;
    return kDefaults;
}

void RenderSettings::SetSceneSettings(std::uint32_t sceneId, SceneRenderSettings settings) {
    // Replaces the whole set, including a sun or lightmaps assigned to this id earlier.
    m_scenes[sceneId] = std::move(settings);
}

void RenderSettings::ForgetScene(std::uint32_t sceneId) {
    // Id 0 keeps its entry, so settings written under it outlast scene unloads.
    if (sceneId != 0) m_scenes.erase(sceneId);
}

Light* RenderSettings::ShadingLight() const {
    if (Light* sun = Current().sun.Get(); sun && sun->IsActiveAndEnabled()) return sun;
    Light* best = nullptr;
    // The strict > keeps the earlier light on a tie: intensities 1, 2, 2 give the second light.
    for (Light* l : m_runtime.Get<RenderSystem>().Lights())
        if (l->IsAlive() && l->Type() == LightType::Directional && (!best || l->Intensity() > best->Intensity()))
            best = l;
    return best;
}

Color RenderSettings::GetGlobalColor(int id) const {
    // Uses find so that a lookup adds no entry; HasGlobalColor tells an unset id from a stored
    // zero colour.
    auto it = m_globalColors.find(id);
    return it == m_globalColors.end() ? Color(0.0f) : it->second;
}

float RenderSettings::GetGlobalFloat(int id) const {
    auto it = m_globalFloats.find(id);
    return it == m_globalFloats.end() ? 0.0f : it->second;
}

void RenderSettings::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    // The map shares ownership, so a global texture lives at least until its name is given another
    // one or null.
    m_globalTextures[Shader::PropertyToID(name)] = std::move(texture);
}

std::shared_ptr<Texture> RenderSettings::GetGlobalTexture(std::string_view name) const {
    auto it = m_globalTextures.find(Shader::PropertyToID(name));
    return it == m_globalTextures.end() ? nullptr : it->second;
}

}  // namespace engine

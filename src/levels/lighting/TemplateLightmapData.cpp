/*
 * Joins a template's own lightmap lists to the lightmap list in the render settings and rewires
 * the template's renderers and lights to match. Init drives it: MergeLightmaps works out, without
 * touching the settings, where each template map lands, ApplyRendererInfo translates the stored
 * indexes through that table, and the extended list is then written back. Awake runs Init once,
 * and the listener held between OnEnable and OnDisable runs it again after scene loads. Repeating
 * it is harmless to the list, because maps already present are found by their colour texture.
 */
#include "levels/lighting/TemplateLightmapData.h"

#include <string>

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"

namespace Mono::Lighting {

void TemplateLightmapData::RendererInfo::Describe(engine::TypeBuilder<RendererInfo>& t) {
    t.Name("Mono.Lighting.TemplateLightmapData.RendererInfo");
    t.Field("renderer", &RendererInfo::renderer);
    t.Field("lightmapIndex", &RendererInfo::lightmapIndex);
    t.Field("lightmapOffsetScale", &RendererInfo::lightmapOffsetScale);
}

void TemplateLightmapData::LightInfo::Describe(engine::TypeBuilder<LightInfo>& t) {
    t.Name("Mono.Lighting.TemplateLightmapData.LightInfo");
    t.Field("light", &LightInfo::light);
    t.Field("lightmapBaketype", &LightInfo::lightmapBaketype);
    t.Field("mixedLightingMode", &LightInfo::mixedLightingMode);
}

void TemplateLightmapData::Describe(engine::TypeBuilder<TemplateLightmapData>& t) {
    t.Name("Mono.Lighting.TemplateLightmapData").Base<engine::Component>();
    t.Field("m_RendererInfo", &TemplateLightmapData::m_RendererInfo);
    t.Field("m_Lightmaps", &TemplateLightmapData::m_Lightmaps);
    t.Field("m_LightmapsDir", &TemplateLightmapData::m_LightmapsDir);
    t.Field("m_ShadowMasks", &TemplateLightmapData::m_ShadowMasks);
    t.Field("m_LightInfo", &TemplateLightmapData::m_LightInfo);
    t.InjectOptional(&TemplateLightmapData::m_sceneManager);
}

// Example: with current colours {A, B} and template colours {B, C}, B is found at 1 and C is
// appended at 2 + 0 = 2, so indexes is {1, 2}. A renderer baked with template index 1 therefore
// ends up with scene index 2. The result holds one index per template colour, in the same order.
TemplateLightmapData::Merge TemplateLightmapData::MergeLightmaps(
    const std::vector<engine::LightmapData>& current, const std::vector<std::shared_ptr<engine::Texture2D>>& colours,
    const std::vector<std::shared_ptr<engine::Texture2D>>& directions,
    const std::vector<std::shared_ptr<engine::Texture2D>>& shadowMasks) {
    Merge merge;
    // A list of another length cannot be paired with the colours by position, so it is left out as
    // a whole; the checks also keep directions[i] and shadowMasks[i] in range.
    const bool withDirections = directions.size() == colours.size();
    const bool withMasks = shadowMasks.size() == colours.size();
    for (std::size_t i = 0; i < colours.size(); ++i) {
        int found = -1;
        // Only the scene's entries are searched, not those appended so far, so a new colour listed
        // twice in the template gets two entries.
        for (std::size_t j = 0; j < current.size(); ++j)
            if (current[j].lightmapColor == colours[i]) found = static_cast<int>(j);  // the last match wins
        if (found < 0) {
            // The place the entry will take once the appended ones are put, in order, behind the
            // current list. Init must keep that order or the indexes point at the wrong maps.
            found = static_cast<int>(current.size() + merge.appended.size());
            engine::LightmapData entry;
            entry.lightmapColor = colours[i];
            if (withDirections) entry.lightmapDir = directions[i];
            if (withMasks) entry.shadowMask = shadowMasks[i];
            merge.appended.push_back(std::move(entry));
        }
        merge.indexes.push_back(found);
    }
    // One missing directional map is enough to make the whole merge non-directional.
    bool everyDirection = withDirections;
    for (const auto& d : directions) everyDirection = everyDirection && d != nullptr;
    merge.mode = everyDirection ? engine::LightmapsMode::CombinedDirectional : engine::LightmapsMode::NonDirectional;
    return merge;
}

void TemplateLightmapData::Init() {
    if (m_RendererInfo.empty()) return;
    engine::RenderSettings& settings = Rt().Get<engine::RenderSettings>();
    // A copy: the settings keep their old list until SetLightmaps below, and the merge is computed
    // against exactly the entries that the new ones are appended to.
    std::vector<engine::LightmapData> lightmaps = settings.Lightmaps();
    Merge merge = MergeLightmaps(lightmaps, m_Lightmaps, m_LightmapsDir, m_ShadowMasks);
    settings.SetLightmapsMode(merge.mode);
    // Indexes of appended maps lie past the end of the settings' list at this point; they become
    // valid when SetLightmaps runs at the end of this method.
    ApplyRendererInfo(m_RendererInfo, merge.indexes, m_LightInfo);
    for (auto& entry : merge.appended) lightmaps.push_back(std::move(entry));
    settings.SetLightmaps(std::move(lightmaps));
}

// Works from the stored infos alone, so it can be repeated: lightmapIndex stays a template index
// and is translated anew each time, never overwritten by the scene index. Infos whose renderer or
// light handle yields nothing are skipped silently.
void TemplateLightmapData::ApplyRendererInfo(const std::vector<RendererInfo>& infos, const std::vector<int>& indexes,
                                             const std::vector<LightInfo>& lightInfos) {
    for (const RendererInfo& info : infos) {
        engine::Renderer* renderer = info.renderer.Get();
        if (!renderer) continue;
        // The sign is tested first, because a negative index cast to size_t would turn into a huge
        // number. With two merged indexes, 0 and 1 pass while -1 and 2 are logged.
        if (info.lightmapIndex < 0 || static_cast<std::size_t>(info.lightmapIndex) >= indexes.size()) {
            engine::log::Error("TemplateLightmapData: renderer '" + renderer->Object().Name() + "' names lightmap " +
                               std::to_string(info.lightmapIndex) + " of " + std::to_string(indexes.size()) +
                               "; left unlit by lightmaps");
            continue;
        }
        renderer->SetLightmapIndex(indexes[info.lightmapIndex]);
        renderer->SetLightmapScaleOffset(info.lightmapOffsetScale);
        // Shaders are looked up again by name: a template baked elsewhere may carry a stale shader object.
        for (const auto& material : renderer->SharedMaterials()) {
            if (!material || !material->GetShader()) continue;
            // When no shader is found under the name, the material keeps the one it has.
            if (auto shader = engine::Shader::Find(material->GetShader()->Name())) material->SetShader(shader);
        }
    }
    for (const LightInfo& info : lightInfos) {
        engine::Light* light = info.light.Get();
        if (!light) continue;
        engine::LightBakingOutput output;
        // The bake type and mixed mode come from the stored info; the mask channel and the probe
        // light index are 0 for every light.
        output.isBaked = true;
        output.lightmapBakeType = info.lightmapBaketype;
        output.mixedLightingMode = info.mixedLightingMode;
        output.occlusionMaskChannel = 0;
        output.probeOcclusionLightIndex = 0;
        light->SetBakingOutput(output);
    }
}

void TemplateLightmapData::Awake() { Init(); }

void TemplateLightmapData::OnEnable() {
    // The listener id doubles as the enabled mark, so a second call cannot register twice.
    if (!m_sceneManager || m_loadedListener) return;
    const engine::LifetimeGuard alive(this);
    // Reacts to any scene's notice, since neither the name nor the number is looked at.
    m_loadedListener = m_sceneManager->EventSceneLoaded.Add([this, alive](const std::string&, int) {
        if (alive.Alive()) Init();
    });
}

void TemplateLightmapData::OnDisable() {
    if (m_loadedListener && m_sceneManager) m_sceneManager->EventSceneLoaded.Remove(m_loadedListener);
    // Zeroed so that the next OnEnable listens again.
    m_loadedListener = 0;
}

}  // namespace Mono::Lighting

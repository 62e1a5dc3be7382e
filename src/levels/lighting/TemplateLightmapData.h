#pragma once
// Gives an instantiated object template the baked lightmaps that were baked with it: the template's colour
// maps are merged into the active scene's lightmap list (one already there, by the same colour texture, is
// shared, the last such entry when several match; the others are appended), and each renderer of the template
// gets the merged index and its scale-offset, each light the baking output it was baked with. It runs on
// creation and after every scene load while enabled (a load replaces the active scene's list).
#include <memory>
#include <vector>

#include "engine/assets/SceneManager.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Component.h"

namespace engine {
class Light;
class Renderer;
class Texture2D;
}  // namespace engine

namespace Mono::Lighting {

class TemplateLightmapData final : public engine::Component {
public:
    struct RendererInfo {
        engine::Handle<engine::Renderer> renderer;
        int lightmapIndex = 0;  ///< into m_Lightmaps
        engine::Vec4 lightmapOffsetScale{1.0f, 1.0f, 0.0f, 0.0f};
        static void Describe(engine::TypeBuilder<RendererInfo>& t);
    };
    struct LightInfo {
        engine::Handle<engine::Light> light;
        int lightmapBaketype = 0;
        int mixedLightingMode = 0;
        static void Describe(engine::TypeBuilder<LightInfo>& t);
    };

    /// What merging the template's maps into a scene's list gives: the scene index of each template map, the
    /// entries to append, and the lightmap mode.
    struct Merge {
        std::vector<int> indexes;
        std::vector<engine::LightmapData> appended;
        engine::LightmapsMode mode = engine::LightmapsMode::NonDirectional;
    };
    /// Directional and shadow maps go with a colour map only when their list is as long as the colour list; the
    /// mode is combined-directional only when, moreover, no directional map is empty.
    static Merge MergeLightmaps(const std::vector<engine::LightmapData>& current,
                                const std::vector<std::shared_ptr<engine::Texture2D>>& colours,
                                const std::vector<std::shared_ptr<engine::Texture2D>>& directions,
                                const std::vector<std::shared_ptr<engine::Texture2D>>& shadowMasks);

    /// Nothing without renderer infos; otherwise the merge into the active scene's settings.
    void Init();
    /// Renderer infos whose lightmapIndex has no merged index are an error in the log and are skipped.
    static void ApplyRendererInfo(const std::vector<RendererInfo>& infos, const std::vector<int>& indexes,
                                  const std::vector<LightInfo>& lightInfos);

    static void Describe(engine::TypeBuilder<TemplateLightmapData>& t);

    std::vector<RendererInfo> m_RendererInfo;
    std::vector<std::shared_ptr<engine::Texture2D>> m_Lightmaps;
    std::vector<std::shared_ptr<engine::Texture2D>> m_LightmapsDir;
    std::vector<std::shared_ptr<engine::Texture2D>> m_ShadowMasks;
    std::vector<LightInfo> m_LightInfo;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::SceneManager* m_sceneManager = nullptr;  // injected when bound
    engine::SceneEvent<const std::string&, int>::ListenerId m_loadedListener = 0;
};

}  // namespace Mono::Lighting

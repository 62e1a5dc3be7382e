#pragma once
// The look of the world (rt.Get<RenderSettings>()): fog, ambient light, skybox, sun and baked lightmaps, kept
// per loaded scene and read from the active one (SceneManager gives each scene the settings its file holds and
// switches when the active scene changes), plus global shader properties shared by every material.
//
// A scene file may carry (each member optional; colours as "#RRGGBB[AA]" or [r, g, b, a] in 0..1; read by the
// scene section RegisterSceneSection adds):
//   "renderSettings": {"fog": true, "fogColor": "#DDF1FF", "fogMode": "Linear", "fogStartDistance": 10,
//                      "fogEndDistance": 40, "fogDensity": 0.02, "ambientLight": "#9CC7E8",
//                      "skybox": "<material key>"}
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/FieldType.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

class AssetKinds;
class Light;
class Runtime;
class Texture;
class Texture2D;

enum class FogMode : std::uint8_t { Linear, Exponential, ExponentialSquared };

template <>
struct EnumNames<FogMode> {
    static std::span<const EnumName> Get();
};

/// One entry of a scene's lightmap list.
struct LightmapData {
    std::shared_ptr<Texture2D> lightmapColor;
    std::shared_ptr<Texture2D> lightmapDir;
    std::shared_ptr<Texture2D> shadowMask;
};

enum class LightmapsMode : std::uint8_t { NonDirectional, CombinedDirectional };

/// The settings of one scene.
struct SceneRenderSettings {
    bool fog = false;
    /// Default: the horizon colour of the sky gradient.
    Color fogColor{0xDD / 255.0f, 0xF1 / 255.0f, 0xFF / 255.0f, 1.0f};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;       ///< exponential modes
    float fogStartDistance = 0.0f;  ///< linear mode, world units from the camera
    float fogEndDistance = 300.0f;
    /// Light that reaches every surface from all sides; default a cool sky tint.
    Color ambientLight{0.62f, 0.72f, 0.82f, 1.0f};
    /// Drawn by cameras that clear to the skybox; null draws the default sky gradient.
    std::shared_ptr<Material> skybox;
    /// The directional light that lights the scene; null picks the brightest enabled one.
    Handle<Light> sun;
    std::vector<LightmapData> lightmaps;
    LightmapsMode lightmapsMode = LightmapsMode::NonDirectional;
};

class RenderSettings {
public:
    explicit RenderSettings(Runtime& runtime);
    ~RenderSettings();
    RenderSettings(const RenderSettings&) = delete;
    RenderSettings& operator=(const RenderSettings&) = delete;

    /// Lets scene files carry "renderSettings": each scene that loads gets the settings its file holds (the
    /// defaults where it says nothing), and loses them when it unloads.
    static void RegisterSceneSection(AssetKinds& kinds);

    /// The active scene's settings (reads and writes go to that scene's copy); while no scene is active, the
    /// settings of "no scene".
    SceneRenderSettings& Current();
    const SceneRenderSettings& Current() const;

    bool Fog() const { return Current().fog; }
    void SetFog(bool on) { Current().fog = on; }
    Color FogColor() const { return Current().fogColor; }
    void SetFogColor(const Color& color) { Current().fogColor = color; }
    FogMode GetFogMode() const { return Current().fogMode; }
    void SetFogMode(FogMode mode) { Current().fogMode = mode; }
    Color AmbientLight() const { return Current().ambientLight; }
    void SetAmbientLight(const Color& color) { Current().ambientLight = color; }
    const std::shared_ptr<Material>& Skybox() const { return Current().skybox; }
    void SetSkybox(std::shared_ptr<Material> material) { Current().skybox = std::move(material); }

    /// The active scene's lightmap list (read, or replace it whole).
    const std::vector<LightmapData>& Lightmaps() const { return Current().lightmaps; }
    void SetLightmaps(std::vector<LightmapData> lightmaps) { Current().lightmaps = std::move(lightmaps); }
    LightmapsMode GetLightmapsMode() const { return Current().lightmapsMode; }
    void SetLightmapsMode(LightmapsMode mode) { Current().lightmapsMode = mode; }

    /// The light the backend shades with: the sun when set and enabled, else the enabled directional light
    /// with the greatest intensity (the first of equals); null when there is none.
    Light* ShadingLight() const;

    /// Settings for a scene (by its id); SceneManager calls it as the scene loads. Forget drops them when it
    /// unloads.
    void SetSceneSettings(std::uint32_t sceneId, SceneRenderSettings settings);
    void ForgetScene(std::uint32_t sceneId);

    // ---- global shader properties: every material reads them when it has no value of its own ----
    void SetGlobalColor(std::string_view name, const Color& value) { SetGlobalColor(Shader::PropertyToID(name), value); }
    void SetGlobalColor(int id, const Color& value) { m_globalColors[id] = value; }
    /// Zero when never set.
    Color GetGlobalColor(std::string_view name) const { return GetGlobalColor(Shader::PropertyToID(name)); }
    Color GetGlobalColor(int id) const;
    bool HasGlobalColor(int id) const { return m_globalColors.count(id) != 0; }
    void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(Shader::PropertyToID(name), value); }
    void SetGlobalFloat(int id, float value) { m_globalFloats[id] = value; }
    float GetGlobalFloat(std::string_view name) const { return GetGlobalFloat(Shader::PropertyToID(name)); }
    float GetGlobalFloat(int id) const;
    void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetGlobalTexture(std::string_view name) const;

private:
    std::uint32_t ActiveSceneId() const;

    Runtime& m_runtime;
    std::unordered_map<std::uint32_t, SceneRenderSettings> m_scenes;
    std::unordered_map<int, Color> m_globalColors;
    std::unordered_map<int, float> m_globalFloats;
    std::unordered_map<int, std::shared_ptr<Texture>> m_globalTextures;
};

}  // namespace engine

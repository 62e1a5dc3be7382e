#pragma once
// Painting textures one stamp at a time into a square render texture that stands for a rectangle of the
// world's x-z plane (marks on a floor, say): each stamp placed by a world position and a size, tinted by a
// colour, laid over what is painted already by the blend shader. Each stamp first copies the picture aside and
// blends with that copy, so no pass reads the texture it writes. The drawing happens in the window's render
// device; headless runs have none, and every draw answers false.
#include <memory>
#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class Material;
class MeshFilter;
class MeshRenderer;
class RenderTexture;
class Runtime;
class Shader;
class Texture;
}  // namespace engine

namespace Korvo::TechArt::Tools::Textures::Renderer {

/// A settings asset ("Korvo/TechArtCore/Texture Renderer Props", file TextureRendererProps): the blend shader.
class TextureRendererProps {
public:
    static void Describe(engine::TypeBuilder<TextureRendererProps>& t);
    /// The shader named by BlitTexture; null when there is none of that name.
    std::shared_ptr<const engine::Shader> Shader() const;

    std::string BlitTexture = "Engine/Stamp";  ///< the blend shader, by its name (Shader.h)
};

class TextureRenderer {
public:
    /// Shader property ids, looked up once.
    static const int BlendTex;         ///< "_BlendTex"
    static const int RenderTexture;    ///< "_RenderTex"
    static const int RenderTextureSt;  ///< "_Texture_ST"
    static const int ColorID;          ///< "_Color"

    /// A new render texture of textureSize x textureSize (no depth, the default format) and a material on the
    /// props' shader. A size of 0 or less, or a shader the props do not find, is refused with an error: the
    /// renderer is then empty (Texture() null) and draws nothing.
    TextureRenderer(engine::Runtime& runtime, const engine::UiRect& rect, const TextureRendererProps& props,
                    int textureSize);
    /// The same on a given render texture.
    TextureRenderer(engine::Runtime& runtime, std::shared_ptr<engine::RenderTexture> rt, const engine::UiRect& rect,
                    const TextureRendererProps& props);
    ~TextureRenderer();
    TextureRenderer(const TextureRenderer&) = delete;
    TextureRenderer& operator=(const TextureRenderer&) = delete;

    const std::shared_ptr<engine::RenderTexture>& Texture() const { return m_rt; }
    engine::Material* Material() const { return m_material.get(); }
    const engine::UiRect& Rect() const { return m_rect; }

    /// A stamp at world `pos` (x, z) of size `scale` as the shader reads it: its centre's offset from the rect's
    /// centre and its size, each over the rect's width and height.
    engine::Vec4 CalculateST(const engine::Vec2& pos, float scale) const;
    /// Stamps `texture` at `pos`, `scale`, tinted by `color`: the picture is copied aside, then the stamp is
    /// blended over the copy ("_BlendTex") into the render texture. False when nothing was drawn.
    bool Render(const std::shared_ptr<engine::Texture>& texture, const engine::Vec2& pos, float scale, const engine::Color& color);
    /// The same tinted white.
    bool Render(const std::shared_ptr<engine::Texture>& texture, const engine::Vec2& pos, float scale);
    /// The picture cleared to `background` (colour only).
    bool Clear(const engine::Color& background);
    /// `tex` copied into the picture.
    bool Clear(engine::Texture& tex);
    /// Releases the render texture and the copy, discarding what they hold.
    void Dispose();

private:
    void Setup(const TextureRendererProps& props);

    engine::Runtime& m_runtime;
    std::shared_ptr<engine::RenderTexture> m_rt;
    std::shared_ptr<engine::RenderTexture> m_copy;  // what the stamp is blended with
    std::shared_ptr<engine::Material> m_material;
    engine::UiRect m_rect;
};

/// Wires a renderer to a display mesh: on creation the display's own material shows the render texture and the
/// display mesh's coordinates become its world x-z place inside `rect`, so the stamps lie where they were put.
/// "Render" stamps `tex`, "Clear" clears to the background.
class TextureRendererTest final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<TextureRendererTest>& t);
    ~TextureRendererTest() override;

    bool Render();
    bool Clear();
    TextureRenderer* Renderer() const { return m_tr.get(); }

    void Awake() override;
    void OnDestroy() override;

    engine::AssetRef<TextureRendererProps> m_rendererProps;
    int m_resolution = 0;
    engine::Color m_backgroundColor{0.0f};
    engine::Vec4 m_rect{0.0f};  ///< x, y, width, height: world x, z
    std::shared_ptr<engine::Texture> m_tex;
    engine::Color m_color{1.0f};
    engine::Vec2 m_pos{0.0f};
    float m_scale = 0.0f;
    engine::Handle<engine::MeshRenderer> m_renderer;
    engine::Handle<engine::MeshFilter> m_filter;

private:
    std::unique_ptr<TextureRenderer> m_tr;
};

}  // namespace Korvo::TechArt::Tools::Textures::Renderer

/*
 * Paints stamps into a render texture through a blend material, and hooks such a picture up to a
 * display mesh. Both constructors end in Setup, which makes the copy texture and the material the
 * stamps need. A null m_rt marks a renderer that was refused, and the draw calls test it before
 * touching anything else. A stamp runs in two blits: picture to copy, then stamp over copy back
 * into the picture. The component at the end builds its renderer in Awake, so its Render and Clear
 * answer false before that, and releases the textures in OnDestroy.
 */
#include "techart/textures/TextureRenderer.h"

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "techart/geometry/UVRectMapper.h"

namespace Korvo::TechArt::Tools::Textures::Renderer {

void TextureRendererProps::Describe(engine::TypeBuilder<TextureRendererProps>& t) {
    t.Name("Korvo.TechArt.Tools.Textures.Renderer.TextureRendererProps");
    t.Field("BlitTexture", &TextureRendererProps::BlitTexture);
}

std::shared_ptr<const engine::Shader> TextureRendererProps::Shader() const { return engine::Shader::Find(BlitTexture); }

// Inside the class the bare name RenderTexture means this kind of integer id, so the texture type
// has to be written engine::RenderTexture there.
const int TextureRenderer::BlendTex = engine::Shader::PropertyToID("_BlendTex");
const int TextureRenderer::RenderTexture = engine::Shader::PropertyToID("_RenderTex");
const int TextureRenderer::RenderTextureSt = engine::Shader::PropertyToID("_Texture_ST");
const int TextureRenderer::ColorID = engine::Shader::PropertyToID("_Color");

TextureRenderer::TextureRenderer(engine::Runtime& runtime, const engine::UiRect& rect, const TextureRendererProps& props,
                                 int textureSize)
    : m_runtime(runtime), m_rect(rect) {
    // Returning before m_rt is made leaves the renderer empty, the state in which Render and Clear
    // answer false.
    if (textureSize <= 0) {
        engine::log::Error("TextureRenderer: a texture size of " + std::to_string(textureSize) + " is refused!");
        return;
    }
    m_rt = std::make_shared<engine::RenderTexture>(textureSize, textureSize, 0);
    Setup(props);
}

// The render texture is shared with the caller, not copied: stamps show up in the caller's
// texture, and Dispose releases that same texture.
TextureRenderer::TextureRenderer(engine::Runtime& runtime, std::shared_ptr<engine::RenderTexture> rt,
                                 const engine::UiRect& rect, const TextureRendererProps& props)
    : m_runtime(runtime), m_rt(std::move(rt)), m_rect(rect) {
    if (!m_rt) {
        engine::log::Error("TextureRenderer: no render texture given!");
        return;
    }
    Setup(props);
}

TextureRenderer::~TextureRenderer() = default;

void TextureRenderer::Setup(const TextureRendererProps& props) {
    std::shared_ptr<const engine::Shader> shader = props.Shader();
    if (!shader) {
        engine::log::Error("TextureRenderer: the props name no shader '" + props.BlitTexture + "'!");
        // Dropping the texture, even one the caller gave, marks the renderer as empty. Were it
        // kept, Render would pass its m_rt test and then use a null m_material.
        m_rt.reset();
        return;
    }
    // Built from the picture's own descriptor, so the copy matches it whether the picture was made
    // here or handed in.
    m_copy = std::make_shared<engine::RenderTexture>(m_rt->Descriptor());
    m_material = std::make_shared<engine::Material>(shader);
    m_material->SetTexture(BlendTex, m_copy);
}

// For a rect centred on (5, 10), 10 wide and 20 high, a stamp at (7.5, 10) of scale 2 gives (0.25,
// 0, 0.2, 0.1). Width and height are divisors, so neither may be zero.
engine::Vec4 TextureRenderer::CalculateST(const engine::Vec2& pos, float scale) const {
    const engine::Vec2 centre = m_rect.Center();
    return {(pos.x - centre.x) / m_rect.width, (pos.y - centre.y) / m_rect.height, scale / m_rect.width,
            scale / m_rect.height};
}

bool TextureRenderer::Render(const std::shared_ptr<engine::Texture>& texture, const engine::Vec2& pos, float scale,
                             const engine::Color& color) {
    // Testing m_rt also covers m_copy and m_material, since Setup either makes both or resets
    // m_rt.
    if (!m_rt || !texture) return false;
    // One material serves all stamps and Material() hands it out, so its inputs are set again for
    // each stamp instead of relying on earlier values.
    m_material->SetColor(ColorID, color);
    m_material->SetTexture(RenderTexture, texture);
    m_material->SetVector(RenderTextureSt, CalculateST(pos, scale));
    m_material->SetTexture(BlendTex, m_copy);
    auto& system = m_runtime.Get<engine::RenderSystem>();
    // Ping-pong: the stamp blends with a copy of the picture, never with the texture it writes.
    if (!system.Blit(*m_rt, *m_copy)) return false;
    return system.Blit(*texture, *m_rt, m_material.get());
}

bool TextureRenderer::Render(const std::shared_ptr<engine::Texture>& texture, const engine::Vec2& pos, float scale) {
    return Render(texture, pos, scale, engine::Color(1.0f));
}

// Only the picture is cleared. The copy may stay stale, because Render refreshes it before
// blending.
bool TextureRenderer::Clear(const engine::Color& background) {
    return m_rt && m_runtime.Get<engine::RenderSystem>().ClearColor(*m_rt, background);
}

bool TextureRenderer::Clear(engine::Texture& tex) { return m_rt && m_runtime.Get<engine::RenderSystem>().Blit(tex, *m_rt); }

// The pointers are kept, so Texture() still returns the same object after this.
void TextureRenderer::Dispose() {
    if (m_rt) m_rt->Release();
    if (m_copy) m_copy->Release();
}

// ---- the test component ----

void TextureRendererTest::Describe(engine::TypeBuilder<TextureRendererTest>& t) {
    t.Name("Korvo.TechArt.Tools.Textures.Renderer.TextureRendererTest").Base<engine::Component>();
    t.Field("rendererProps", &TextureRendererTest::m_rendererProps);
    t.Field("resolution", &TextureRendererTest::m_resolution);
    t.Field("backgroundColor", &TextureRendererTest::m_backgroundColor);
    t.Field("rect", &TextureRendererTest::m_rect);
    t.Field("tex", &TextureRendererTest::m_tex);
    t.Field("color", &TextureRendererTest::m_color);
    t.Field("pos", &TextureRendererTest::m_pos);
    t.Field("scale", &TextureRendererTest::m_scale);
    t.Field("renderer", &TextureRendererTest::m_renderer);
    t.Field("filter", &TextureRendererTest::m_filter);
}

TextureRendererTest::~TextureRendererTest() = default;

void TextureRendererTest::Awake() {
    const TextureRendererProps* props = m_rendererProps.Get();
    engine::MeshRenderer* renderer = m_renderer.Get();
    engine::MeshFilter* filter = m_filter.Get();
    if (!props || !renderer || !filter || !filter->SharedMesh()) {
        engine::log::Error("TextureRendererTest on '" + Object().Name() +
                           "' needs renderer props, a display renderer and a filter with a mesh!");
        return;
    }
    const engine::UiRect rect{m_rect.x, m_rect.y, m_rect.z, m_rect.w};
    m_tr = std::make_unique<TextureRenderer>(Rt(), rect, *props, m_resolution);
    // The constructor has already logged why it refused. The display keeps its material and mesh,
    // and m_tr stays as an empty renderer.
    if (!m_tr->Texture()) return;
    m_tr->Clear(m_backgroundColor);
    // The engine's shaders read their picture from "_BaseMap".
    if (engine::Material* own = renderer->GetMaterial()) {
        own->SetTexture("_MainTex", m_tr->Texture());
        own->SetTexture("_BaseMap", m_tr->Texture());
    }
    // The mapping overwrites texture coordinates, so it works on a copy; other users of the shared
    // mesh keep theirs.
    auto mesh = std::make_shared<engine::Mesh>(*filter->SharedMesh());
    Geometry::Utils::UVRectMapper::Map(renderer->GetTransform(), *mesh, rect);
    filter->SetSharedMesh(mesh);
}

bool TextureRendererTest::Render() { return m_tr && m_tr->Render(m_tex, m_pos, m_scale, m_color); }

bool TextureRendererTest::Clear() { return m_tr && m_tr->Clear(m_backgroundColor); }

void TextureRendererTest::OnDestroy() {
    if (m_tr) m_tr->Dispose();
}

}  // namespace Korvo::TechArt::Tools::Textures::Renderer

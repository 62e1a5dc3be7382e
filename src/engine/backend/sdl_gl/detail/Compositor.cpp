#include "engine/backend/sdl_gl/detail/Compositor.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/backend/sdl_gl/detail/Blitter.h"
#include "engine/backend/sdl_gl/detail/DebugLines.h"
#include "engine/backend/sdl_gl/detail/GlRenderer.h"
#include "engine/backend/sdl_gl/detail/GlResources.h"
#include "engine/backend/sdl_gl/detail/GpuSkinning.h"
#include "engine/backend/sdl_gl/detail/SceneShaders.h"
#include "engine/backend/sdl_gl/detail/UiPainter.h"
#include "engine/backend/sdl_gl/detail/Uniforms.h"
#include "engine/core/Format.h"
#include "engine/core/Hash.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine::detail {

namespace {

constexpr Color kSkyTop{0x7E / 255.0f, 0xC8 / 255.0f, 0xF8 / 255.0f, 1.0f};
constexpr Color kSkyBottom{0xDD / 255.0f, 0xF1 / 255.0f, 0xFF / 255.0f, 1.0f};
// Depth range, in UI pixels, of 3D objects placed in an overlay canvas.
constexpr float kOverlayDepth = 10000.0f;

int PropertyId(const char* name) { return Shader::PropertyToID(name); }

}  // namespace

namespace {

// What a frame's objects need from their canvas: the nearest enabled canvas above them.
const Canvas* NearestCanvas(const SceneObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (const auto* c = t->Object().GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

const Canvas* LayerOf(const Canvas* canvas) {
    for (const Transform* t = &canvas->GetTransform(); t; t = t->Parent())
        if (const auto* c = t->Object().GetComponent<Canvas>(); c && c->IsActiveAndEnabled() && c->IsLayer()) return c;
    return canvas;
}

bool IsTransparent(const Material& m) {
    if (m.RenderQueue() >= 2500) return true;
    const ShaderKind k = m.GetShader()->Kind();
    return (k == ShaderKind::Lit || k == ShaderKind::Unlit) && m.GetColor("_BaseColor").a < 1.0f;
}

// What a mesh draw reads from its material, by the program's kind: the uniforms, and the texture.
struct MaterialValues {
    Color base{0.0f};
    std::shared_ptr<Texture> baseMap;
    Color colorStart{0.0f}, colorEnd{0.0f};  // kind 2
    float transition = 0.0f;
    Vec4 colors[8]{};                         // kind 3
    float colorTimes[8]{}, alphas[8]{}, alphaTimes[8]{};
    int colorCount = 0, alphaCount = 0;
};

void ReadMaterial(const Material& m, int kind, MaterialValues& v) {
    v.base = m.GetColor("_BaseColor");
    v.baseMap = m.GetTexture("_BaseMap");
    if (kind == 2) {
        v.colorStart = m.GetColor("ColorStart");
        v.colorEnd = m.GetColor("ColorEnd");
        v.transition = m.GetFloat("Transition");
    } else if (kind == 3) {
        static const char* const kColor[8] = {"_Color0", "_Color1", "_Color2", "_Color3",
                                              "_Color4", "_Color5", "_Color6", "_Color7"};
        static const char* const kColorTime[8] = {"_ColorTime0", "_ColorTime1", "_ColorTime2", "_ColorTime3",
                                                  "_ColorTime4", "_ColorTime5", "_ColorTime6", "_ColorTime7"};
        static const char* const kAlpha[8] = {"_Alpha0", "_Alpha1", "_Alpha2", "_Alpha3",
                                              "_Alpha4", "_Alpha5", "_Alpha6", "_Alpha7"};
        static const char* const kAlphaTime[8] = {"_AlphaTime0", "_AlphaTime1", "_AlphaTime2", "_AlphaTime3",
                                                  "_AlphaTime4", "_AlphaTime5", "_AlphaTime6", "_AlphaTime7"};
        for (int i = 0; i < 8; ++i) {
            v.colors[i] = m.GetColor(kColor[i]);
            v.colorTimes[i] = m.GetFloat(kColorTime[i]);
            v.alphas[i] = m.GetFloat(kAlpha[i]);
            v.alphaTimes[i] = m.GetFloat(kAlphaTime[i]);
        }
        v.colorCount = std::clamp(m.GetInt("_Colors"), 0, 8);
        v.alphaCount = std::clamp(m.GetInt("_Alphas"), 0, 8);
    }
}

int KindIndex(ShaderKind k) {
    switch (k) {
        case ShaderKind::Unlit:
        case ShaderKind::Transparent:
        case ShaderKind::Particles: return 1;
        case ShaderKind::Voxel: return 2;
        case ShaderKind::Gradient: return 3;
        default: return 0;
    }
}

// True when `m` turns and scales alike along every axis (within a part in ten thousand), mirrored or not.
bool IsUniformScale(const glm::mat3& m) {
    const float l0 = glm::dot(m[0], m[0]), l1 = glm::dot(m[1], m[1]), l2 = glm::dot(m[2], m[2]);
    const float tolerance = 2e-4f * l0;
    return l0 > 0.0f && std::abs(l1 - l0) <= tolerance && std::abs(l2 - l0) <= tolerance &&
           std::abs(glm::dot(m[0], m[1])) <= tolerance && std::abs(glm::dot(m[0], m[2])) <= tolerance &&
           std::abs(glm::dot(m[1], m[2])) <= tolerance;
}

Mat4 FlipY(float height) {
    // y-down pixels of the 2D renderer back to the UI's y-up ones.
    Mat4 m(1.0f);
    m[1][1] = -1.0f;
    m[3][1] = height;
    return m;
}

}  // namespace

struct Compositor::View {
    const Camera* camera = nullptr;
    Mat4 viewProj{1.0f};
    Vec3 position{0.0f};
    Vec3 right{1.0f, 0.0f, 0.0f}, up{0.0f, 1.0f, 0.0f}, forward{0.0f, 0.0f, 1.0f};
    bool orthographic = false;
    Viewport viewport;
};

struct Compositor::MeshDraw {
    const Renderer* renderer = nullptr;
    GpuMesh* gpu = nullptr;
    std::size_t subMesh = 0;
    const Material* material = nullptr;
    Mat4 model{1.0f};        // world placement, or the canvas mapping for a skinned mesh
    bool skinned = false;
    std::size_t boneOffset = 0, boneCount = 0;
    std::uint32_t skinnedVao = 0;  // set when drawn: the skinned vertices (GpuSkinning)
    Mat4 rigid{1.0f};
    bool fog = true;
    bool mirrored = false;   // the placement turns faces inside out (a negative determinant)
    bool sphere = false;     // the primitive sphere, drawn as the sphere itself (kSphereVertexShader)
    int queue = 0;
    float distance = 0.0f;
};

struct Compositor::ViewDraws {
    View view;
    std::vector<MeshDraw> opaque, transparent;
    std::vector<Mat4> bones;
};

struct Compositor::BatchKey {
    const GpuMesh* gpu;
    std::size_t subMesh;
    const Material* material;
    bool fog;
    bool mirrored;
    bool sphere;
    bool operator==(const BatchKey&) const = default;
};

struct Compositor::BatchKeyHash {
    std::size_t operator()(const BatchKey& k) const {
        std::size_t h = std::hash<const void*>{}(k.gpu);
        h = h * 31 + std::hash<const void*>{}(k.material);
        h = h * 31 + k.subMesh;
        return h * 8 + (k.sphere ? 4 : 0) + (k.fog ? 2 : 0) + (k.mirrored ? 1 : 0);
    }
};

Compositor::Compositor() : m_viewDrawsStore(std::make_unique<ViewDraws>()) {}

Compositor::~Compositor() {
    m_painter.reset();
    m_skinning.reset();
    m_resources.reset();
    m_batch.reset();
    for (std::uint32_t program : m_meshPrograms)
        if (program) glDeleteProgram(program);
    for (std::uint32_t program : m_spherePrograms)
        if (program) glDeleteProgram(program);
    if (m_sphereVbo) glDeleteBuffers(1, &m_sphereVbo);
    if (m_sphereVao) glDeleteVertexArrays(1, &m_sphereVao);
    if (m_billboardProgram) glDeleteProgram(m_billboardProgram);
    if (m_billboardVbo) glDeleteBuffers(1, &m_billboardVbo);
    if (m_instanceVbo) glDeleteBuffers(1, &m_instanceVbo);
    if (m_billboardVao) glDeleteVertexArrays(1, &m_billboardVao);
    if (m_dotTexture) glDeleteTextures(1, &m_dotTexture);
}

bool Compositor::Init() {
    m_batch = std::make_unique<GlRenderer>();
    if (!m_batch->Init()) return false;
    m_resources = std::make_unique<GlResources>();
    m_blitter = std::make_unique<Blitter>();
    if (!m_blitter->Init()) return false;
    m_skinning = std::make_unique<GpuSkinning>();
    if (!m_skinning->Init()) return false;
    m_painter = std::make_unique<UiPainter>(*m_batch);
    m_painter->SetTextureResolver(
        [this](std::uint64_t id, bool& bottomUp) { return m_resources->TextureFor(id, bottomUp); });
    static_assert(kMeshShaderKinds == std::tuple_size_v<decltype(m_meshPrograms)>);
    // One program per kind: the mesh's, and the sphere's for the kinds a sphere may be drawn with.
    auto linkKind = [](const char* vertex, int kind, bool sphere, const char* name, std::uint32_t& program,
                       std::unique_ptr<Uniforms>& uniforms) {
        const std::string fragment = "#version 330 core\n#define KIND " + std::to_string(kind) + "\n" +
                                     (sphere ? "#define SPHERE\n" : "") + kMeshFragmentShader;
        program = LinkProgram(vertex, fragment.c_str(), name);
        if (!program) return false;
        uniforms = std::make_unique<Uniforms>(program);
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "uBaseMap"), 0);
        return true;
    };
    static const char* const kKindNames[kMeshShaderKinds] = {"lit mesh", "unlit mesh", "voxel mesh", "gradient mesh"};
    static const char* const kSphereNames[kSphereKinds] = {"lit sphere", "unlit sphere", "voxel sphere"};
    for (int kind = 0; kind < kMeshShaderKinds; ++kind) {
        const auto k = static_cast<std::size_t>(kind);
        if (!linkKind(kMeshVertexShader, kind, false, kKindNames[k], m_meshPrograms[k], m_meshUniforms[k])) return false;
        if (kind < kSphereKinds &&
            !linkKind(kSphereVertexShader, kind, true, kSphereNames[k], m_spherePrograms[k], m_sphereUniforms[k]))
            return false;
    }
    m_billboardProgram = LinkProgram(kBillboardVertexShader, kBillboardFragmentShader, "particle");
    if (!m_billboardProgram) return false;
    m_billboardUniforms = std::make_unique<Uniforms>(m_billboardProgram);
    glUseProgram(m_billboardProgram);
    glUniform1i(glGetUniformLocation(m_billboardProgram, "uTexture"), 0);

    glGenBuffers(1, &m_instanceVbo);
    // The sphere's square: its four corners as a strip; the instance attributes point into the instance buffer.
    static constexpr float kCorners[8] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    glGenVertexArrays(1, &m_sphereVao);
    glGenBuffers(1, &m_sphereVbo);
    glBindVertexArray(m_sphereVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_sphereVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    for (GLuint c = 0; c < 4; ++c) glVertexAttribDivisor(kInstanceModelAttribute + c, 1);
    glBindVertexArray(0);
    glGenVertexArrays(1, &m_billboardVao);
    glGenBuffers(1, &m_billboardVbo);
    glBindVertexArray(m_billboardVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_billboardVbo);
    const GLsizei stride = 9 * sizeof(float);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
    glBindVertexArray(0);

    // The particles' default look: a soft round dot, opaque in the middle.
    constexpr int kDot = 32;
    std::vector<std::uint8_t> dot(kDot * kDot * 4, 255);
    for (int y = 0; y < kDot; ++y)
        for (int x = 0; x < kDot; ++x) {
            const float dx = (x + 0.5f) / kDot * 2.0f - 1.0f, dy = (y + 0.5f) / kDot * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp((1.0f - r) / 0.35f, 0.0f, 1.0f);
            dot[static_cast<std::size_t>(y * kDot + x) * 4 + 3] = static_cast<std::uint8_t>(a * 255.0f);
        }
    m_dotTexture = GlRenderer::CreateTexture(kDot, kDot, dot.data());
    return true;
}

// ---- frame data ----

void Compositor::BeginFrameData(Runtime& runtime) {
    m_runtime = &runtime;
    const std::int64_t frame = runtime.Time().FrameCount();
    if (frame == m_dataFrame) return;
    m_dataFrame = frame;
    m_placements.clear();
    UiSystem& ui = runtime.Get<UiSystem>();
    ui.CollectDrawList(m_uiItems);
    m_uiScreen = ui.ScreenSize();

    const RenderSettings& settings = runtime.Get<RenderSettings>();
    const SceneRenderSettings& s = settings.Current();
    m_ambient = Vec3(s.ambientLight);
    if (const Light* light = settings.ShadingLight()) {
        m_lightDir = math::Normalized(light->Direction());
        m_lightColor = Vec3(light->GetColor()) * std::max(light->Intensity(), 0.0f);
    } else {
        m_lightDir = Vec3(0.0f, -1.0f, 0.0f);
        m_lightColor = Vec3(0.0f);
    }
    m_fogMode = s.fog ? 1 + static_cast<int>(s.fogMode) : 0;
    m_fogParams = Vec3(s.fogStartDistance, s.fogEndDistance, s.fogDensity);
    m_fogColor = Vec3(s.fogColor);
    // The environment's global fog colours give a fog that fades into the sky behind each point.
    const int topId = PropertyId("_FogTopColor"), bottomId = PropertyId("_FogBottomColor");
    m_fogGradient = settings.HasGlobalColor(topId) && settings.HasGlobalColor(bottomId);
    m_fogTop = Vec3(settings.GetGlobalColor(topId));
    m_fogBottom = Vec3(settings.GetGlobalColor(bottomId));
    m_skyTop = kSkyTop;
    m_skyBottom = kSkyBottom;
    if (const auto& sky = s.skybox) {
        m_skyTop = sky->GetColor("_TopColor");
        m_skyBottom = sky->GetColor("_BottomColor");
    } else if (m_fogGradient) {
        m_skyTop = Color(m_fogTop, 1.0f);
        m_skyBottom = Color(m_fogBottom, 1.0f);
    }
}

Compositor::Placement Compositor::PlacementOfCanvas(const Canvas* layer) const {
    Placement p;
    if (!layer) return p;
    const Canvas* root = layer->RootCanvas();
    switch (root->RenderMode()) {
        case CanvasRenderMode::WorldSpace: return p;
        case CanvasRenderMode::ScreenSpaceCamera: {
            const auto* camera = dynamic_cast<const Camera*>(root->WorldCamera());
            if (camera && camera->IsActiveAndEnabled()) {
                p.kind = Placement::CameraCanvas;
                p.camera = camera;
                p.layer = layer;
                p.planeDistance = root->PlaneDistance();
                return p;
            }
            break;  // without its camera it is drawn as an overlay
        }
        case CanvasRenderMode::ScreenSpaceOverlay: break;
    }
    p.kind = Placement::OverlayCanvas;
    p.layer = layer;
    return p;
}

Compositor::Placement Compositor::PlacementOf(const SceneObject& object) {
    // Looked up once per object and frame: every camera asks again for every renderer, and the walk up to the
    // nearest canvas asks every ancestor for its components. Nothing moves between canvases while a frame draws.
    if (auto it = m_placements.find(&object); it != m_placements.end()) return it->second;
    const Canvas* canvas = NearestCanvas(object);
    const Placement placement = canvas ? PlacementOfCanvas(LayerOf(canvas)) : Placement{};
    m_placements.emplace(&object, placement);
    return placement;
}

Mat4 Compositor::CanvasToWorld(const Camera& camera, float planeDistance) const {
    // UI pixels (y up, z into the screen) onto the camera's picture at `planeDistance`: centred on its axis,
    // one UI pixel the world size of a pixel there, so the canvas fills the picture exactly.
    const float k = camera.WorldUnitsPerPixel(planeDistance, m_uiScreen.y);
    const Transform& t = camera.GetTransform();
    Mat4 m = math::TRS(t.Position(), t.Rotation(), Vec3(1.0f));
    m = glm::translate(m, Vec3(0.0f, 0.0f, planeDistance));
    m = glm::scale(m, Vec3(k));
    m = glm::translate(m, Vec3(-m_uiScreen.x * 0.5f, -m_uiScreen.y * 0.5f, 0.0f));
    return m;
}

// ---- the frame ----

void Compositor::DrawFrame(Runtime& runtime, int width, int height) {
    m_resources->Collect();
    m_skinning->BeginFrame();
    // Gathered afresh: an on-demand render earlier in the frame saw the UI before this frame's layout.
    m_dataFrame = -1;
    BeginFrameData(runtime);
    RenderSystem& system = runtime.Get<RenderSystem>();

    std::vector<Camera*> offscreen, onscreen;
    for (Camera* c : system.Cameras()) {
        if (!c->IsAlive() || !c->IsActiveAndEnabled() || c->RenderType() != CameraRenderType::Base) continue;
        (c->TargetTexture() ? offscreen : onscreen).push_back(c);
    }
    auto byDepth = [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); };
    std::stable_sort(offscreen.begin(), offscreen.end(), byDepth);
    std::stable_sort(onscreen.begin(), onscreen.end(), byDepth);
    for (Camera* c : offscreen) {
        if (!c->IsAlive()) continue;
        RenderCamera(*c);
    }

    GpuTarget& screenTarget = m_resources->Screen(width, height);
    m_screenWidth = width;
    m_screenHeight = height;
    const Surface screen{screenTarget.fbo, width, height};
    glBindFramebuffer(GL_FRAMEBUFFER, screen.fbo);
    const Viewport full{0, 0, width, height};
    // What no camera covers stays black (the sky alone when nothing draws the screen, as the 3D view's
    // background).
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (onscreen.empty()) DrawSky(full, kSkyTop, kSkyBottom);
    for (Camera* c : onscreen)
        if (c->IsAlive()) RenderStack(*c, screen);
    glBindFramebuffer(GL_FRAMEBUFFER, screen.fbo);
    DrawDebugLines(runtime, screen);
    DrawOverlayCanvases(full);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_hasFrame = true;
    m_lastDrawCalls = std::exchange(m_drawCalls, 0);
    m_lastTriangles = std::exchange(m_triangles, 0);
}

void Compositor::Present() {
    if (!m_hasFrame) return;
    GpuTarget& s = m_resources->Screen(m_screenWidth, m_screenHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, s.width, s.height, 0, 0, s.width, s.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> Compositor::ReadScreen(int& width, int& height) {
    width = m_screenWidth;
    height = m_screenHeight;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * 3);
    if (rows.empty() || !m_hasFrame) return rows;
    GpuTarget& s = m_resources->Screen(width, height);
    std::vector<std::uint8_t> raw(rows.size());
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL's rows start at the bottom; image files start at the top.
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height; ++y) std::copy_n(&raw[(height - 1 - y) * stride], stride, &rows[y * stride]);
    return rows;
}

void Compositor::RenderCamera(Camera& camera) {
    BeginFrameData(camera.Rt());
    if (const auto& target = camera.TargetTexture()) {
        GpuTarget* t = m_resources->Target(*target);
        if (!t) return;
        t->rendered = true;
        RenderStack(camera, Surface{t->fbo, t->width, t->height}, t);
    } else if (m_screenWidth > 0) {
        GpuTarget& s = m_resources->Screen(m_screenWidth, m_screenHeight);
        RenderStack(camera, Surface{s.fbo, s.width, s.height});
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool Compositor::ReadPixels(const RenderTexture& texture, std::vector<Color32>& out) {
    out.clear();
    // Only what a camera, a clear or a blit drew: a texture merely made (or shown by a material) holds no picture yet.
    GpuTarget* t = m_resources->ExistingTarget(texture);
    if (!t || !t->rendered) return false;
    const std::size_t n = static_cast<std::size_t>(t->width) * t->height;
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (t->hdr) {
        std::vector<float> raw(n * 4);
        glReadPixels(0, 0, t->width, t->height, GL_RGBA, GL_FLOAT, raw.data());
        out.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            out[i] = Color32::From(Color(raw[i * 4], raw[i * 4 + 1], raw[i * 4 + 2], raw[i * 4 + 3]));
    } else {
        out.resize(n);
        glReadPixels(0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

bool Compositor::Blit(Texture& source, RenderTexture& target, const Material* material) {
    return m_blitter->Blit(*m_resources, source, target, material);
}

bool Compositor::ClearColor(RenderTexture& target, const Color& color) {
    return m_blitter->Clear(*m_resources, target, color);
}

// ---- one camera and its stack ----

void Compositor::RenderStack(Camera& base, const Surface& surface, GpuTarget* target) {
    auto viewportOf = [&surface](const Camera& c) {
        const UiRect r = c.Rect();
        const float x0 = std::clamp(r.x, 0.0f, 1.0f), y0 = std::clamp(r.y, 0.0f, 1.0f);
        const float x1 = std::clamp(r.x + r.width, 0.0f, 1.0f), y1 = std::clamp(r.y + r.height, 0.0f, 1.0f);
        Viewport v;
        v.x = static_cast<int>(std::lround(x0 * surface.width));
        v.y = static_cast<int>(std::lround(y0 * surface.height));
        v.width = std::max(1, static_cast<int>(std::lround((x1 - x0) * surface.width)));
        v.height = std::max(1, static_cast<int>(std::lround((y1 - y0) * surface.height)));
        return v;
    };
    glBindFramebuffer(GL_FRAMEBUFFER, surface.fbo);
    const Viewport vp = viewportOf(base);
    const float aspect = static_cast<float>(vp.width) / static_cast<float>(vp.height);
    const bool overlays = std::any_of(base.CameraStack().begin(), base.CameraStack().end(), [&base](const auto& h) {
        const Camera* c = h.Get();
        return c && c != &base && c->IsActiveAndEnabled() && c->RenderType() == CameraRenderType::Overlay;
    });
    if (target && !overlays) {
        // A render texture keeps its picture while the camera would draw it again the same (a silhouette of a
        // fighter who stands still): nothing a frame changed, nothing drawn.
        ViewDraws& draws = *m_viewDrawsStore;
        GatherView(base, vp, aspect, draws);
        const std::uint64_t signature = PictureSignature(base, draws, surface);
        if (signature != 0 && signature == target->picture) {
            ++m_keptPictures;
            return;
        }
        ClearCamera(base, vp, false);
        DrawGathered(draws);
        target->picture = signature;
        return;
    }
    if (target) target->picture = 0;
    ClearCamera(base, vp, false);
    DrawView(base, vp, aspect);
    for (const Handle<Camera>& h : base.CameraStack()) {
        Camera* overlay = h.Get();
        if (!overlay || overlay == &base || !overlay->IsActiveAndEnabled() ||
            overlay->RenderType() != CameraRenderType::Overlay)
            continue;
        const Viewport ov = viewportOf(*overlay);
        ClearCamera(*overlay, ov, true);
        DrawView(*overlay, ov, static_cast<float>(ov.width) / static_cast<float>(ov.height));
    }
}

void Compositor::ClearCamera(const Camera& camera, const Viewport& v, bool overlay) {
    glViewport(v.x, v.y, v.width, v.height);
    glScissor(v.x, v.y, v.width, v.height);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    // An overlay keeps the picture under it and clears depth only, whatever its flags say.
    const CameraClearFlags flags = overlay ? CameraClearFlags::Depth : camera.ClearFlags();
    switch (flags) {
        case CameraClearFlags::Skybox:
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
            DrawSky(v, m_skyTop, m_skyBottom);
            break;
        case CameraClearFlags::SolidColor: {
            const Color c = camera.BackgroundColor();
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(v.x, v.y, v.width, v.height);
}

void Compositor::DrawSky(const Viewport& v, Color top, Color bottom) {
    glViewport(v.x, v.y, v.width, v.height);
    QuadCorners sky;
    const float w = static_cast<float>(v.width), h = static_cast<float>(v.height);
    sky.pos[0] = {0.0f, 0.0f};
    sky.pos[1] = {w, 0.0f};
    sky.pos[2] = {w, h};
    sky.pos[3] = {0.0f, h};
    for (Vec2& uv : sky.uv) uv = Vec2(0.5f);
    sky.color[0] = sky.color[1] = Color(Vec3(top), 1.0f);
    sky.color[2] = sky.color[3] = Color(Vec3(bottom), 1.0f);
    m_batch->Add(sky, m_batch->WhiteTexture());
    m_batch->Flush(GlRenderer::PixelsToClip(w, h), false);
    ++m_drawCalls;
}

void Compositor::DrawView(const Camera& camera, const Viewport& viewport, float aspect) {
    ViewDraws& draws = *m_viewDrawsStore;
    GatherView(camera, viewport, aspect, draws);
    DrawGathered(draws);
}

void Compositor::GatherView(const Camera& camera, const Viewport& viewport, float aspect, ViewDraws& out) {
    RenderSystem& system = m_runtime->Get<RenderSystem>();
    View& view = out.view;
    view = View{};
    view.camera = &camera;
    view.viewProj = camera.ProjectionMatrix(aspect) * camera.WorldToCameraMatrix();
    view.position = camera.GetTransform().Position();
    const Quat rot = camera.GetTransform().Rotation();
    view.right = rot * Vec3(1, 0, 0);
    view.up = rot * Vec3(0, 1, 0);
    view.forward = rot * Vec3(0, 0, 1);
    view.orthographic = camera.Orthographic();
    view.viewport = viewport;

    // Frustum planes for rigid meshes (a box wholly outside one plane is not drawn).
    std::array<Vec4, 6> planes;
    {
        const Mat4 m = glm::transpose(view.viewProj);
        planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    }
    auto outside = [&planes](const Bounds& b) {
        for (const Vec4& p : planes) {
            const Vec3 n(p);
            const Vec3 corner(n.x >= 0 ? b.Max().x : b.Min().x, n.y >= 0 ? b.Max().y : b.Min().y,
                              n.z >= 0 ? b.Max().z : b.Min().z);
            if (glm::dot(n, corner) + p.w < 0.0f) return true;
        }
        return false;
    };

    std::vector<MeshDraw>& opaque = out.opaque;
    std::vector<MeshDraw>& transparent = out.transparent;
    std::vector<Mat4>& bones = out.bones;
    opaque.clear();
    transparent.clear();
    bones.clear();
    for (Renderer* r : system.Renderers()) {
        if (!r->IsAlive() || !r->IsActiveAndEnabled() || !camera.SeesLayer(r->Object().Layer()) || !r->DrawnMesh())
            continue;
        const Placement place = PlacementOf(r->Object());
        if (place.kind == Placement::OverlayCanvas) continue;
        if (place.kind == Placement::CameraCanvas && place.camera != &camera) continue;
        if (place.kind == Placement::World) {
            // Skinned meshes are culled by the box their bones carry (every vertex skinned would cost more).
            const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(r);
            if (outside(skinned ? skinned->CullingBounds() : r->WorldBounds())) continue;
        }
        const Mat4 canvas = place.kind == Placement::CameraCanvas ? CanvasToWorld(camera, place.planeDistance) : Mat4(1.0f);
        AddMeshDraws(*r, canvas, place.kind == Placement::World, view, opaque, transparent, bones);
    }
    std::stable_sort(opaque.begin(), opaque.end(), [](const MeshDraw& a, const MeshDraw& b) { return a.queue < b.queue; });
    std::stable_sort(transparent.begin(), transparent.end(), [](const MeshDraw& a, const MeshDraw& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.distance > b.distance;
    });
}

void Compositor::DrawGathered(ViewDraws& draws) {
    const View& view = draws.view;
    const Camera& camera = *view.camera;
    DrawMeshes(view, draws.opaque, draws.bones, false);

    // The canvases this camera draws, in draw order, each root canvas's items as one run: camera canvases in
    // its picture at their plane, world-space canvases in their own plane; tested against depth, not written.
    std::vector<const UiDrawItem*> run;
    const Canvas* runRoot = nullptr;
    auto finishRun = [&] {
        if (run.empty()) return;
        if (runRoot->RenderMode() == CanvasRenderMode::WorldSpace)
            DrawUiItems(run, view.viewProj * runRoot->GetTransform().LocalToWorldMatrix() * FlipY(0.0f), 0.0f, true);
        else
            DrawUiItems(run, view.viewProj * CanvasToWorld(camera, runRoot->PlaneDistance()) * FlipY(m_uiScreen.y),
                        m_uiScreen.y, true);
        run.clear();
    };
    for (const UiDrawItem& item : m_uiItems) {
        if (!item.canvas) continue;
        const Canvas* root = item.canvas->RootCanvas();
        const bool mine = root->RenderMode() == CanvasRenderMode::WorldSpace
                              ? camera.SeesLayer(root->Object().Layer())
                              : PlacementOfCanvas(item.canvas).camera == &camera;
        if (!mine) continue;
        if (root != runRoot) finishRun();
        runRoot = root;
        run.push_back(&item);
    }
    finishRun();

    DrawMeshes(view, draws.transparent, draws.bones, true);
    DrawParticlesAndLines(view);
}


std::uint64_t Compositor::PictureSignature(const Camera& camera, const ViewDraws& draws, const Surface& surface) const {
    // What the hash does not follow is drawn every time: canvas items, particles, lines, render textures, and
    // a picture drawn over what was there before (a camera that does not clear its colour).
    if (camera.ClearFlags() != CameraClearFlags::Skybox && camera.ClearFlags() != CameraClearFlags::SolidColor) return 0;
    for (const UiDrawItem& item : m_uiItems) {
        if (!item.canvas) continue;
        const Canvas* root = item.canvas->RootCanvas();
        if (root->RenderMode() == CanvasRenderMode::WorldSpace ? camera.SeesLayer(root->Object().Layer())
                                                               : PlacementOfCanvas(item.canvas).camera == &camera)
            return 0;
    }
    const RenderSystem& system = m_runtime->Get<RenderSystem>();
    for (const ParticleSystem* ps : system.ParticleSystems())
        if (ps->IsAlive() && ps->IsActiveAndEnabled() && ps->ParticleCount() > 0 && camera.SeesLayer(ps->Object().Layer()))
            return 0;
    for (const LineRenderer* line : system.LineRenderers())
        if (line->IsAlive() && line->IsActiveAndEnabled() && line->PositionCount() >= 2 &&
            camera.SeesLayer(line->Object().Layer()))
            return 0;

    Hasher h;
    const View& view = draws.view;
    h.Add(surface.width).Add(surface.height).Add(view.viewport).Add(view.viewProj).Add(view.position);
    h.Add(view.right).Add(view.up).Add(view.forward).Add(view.orthographic);
    h.Add(camera.ClearFlags()).Add(camera.BackgroundColor()).Add(m_skyTop).Add(m_skyBottom);
    h.Add(m_lightDir).Add(m_lightColor).Add(m_ambient).Add(m_fogMode).Add(m_fogParams).Add(m_fogColor);
    h.Add(m_fogGradient).Add(m_fogTop).Add(m_fogBottom);
    for (const std::vector<MeshDraw>* list : {&draws.opaque, &draws.transparent}) {
        h.Add(list->size());
        for (const MeshDraw& d : *list) {
            const int kind = KindIndex(d.material->GetShader()->Kind());
            MaterialValues v;
            ReadMaterial(*d.material, kind, v);
            // A render texture's picture changes with no sign of it here.
            if (v.baseMap && v.baseMap->IsRenderTexture()) return 0;
            h.Add(v.base).Add(v.colorStart).Add(v.colorEnd).Add(v.transition).Add(v.colors).Add(v.colorTimes);
            h.Add(v.alphas).Add(v.alphaTimes).Add(v.colorCount).Add(v.alphaCount).Add(kind);
            if (const auto* map = static_cast<const Texture2D*>(v.baseMap.get()))
                h.Add(map->Id()).Add(map->Revision()).Add(map->filterMode).Add(map->wrapMode);
            h.Add(d.gpu).Add(d.gpu->upload).Add(d.subMesh).Add(d.model);
            h.Add(d.skinned).Add(d.rigid).Add(d.fog).Add(d.mirrored).Add(d.sphere).Add(d.queue);
            if (d.skinned)
                h.Add(std::span<const Mat4>(draws.bones.data() + d.boneOffset, d.boneCount));
        }
    }
    // 0 is kept for "never the same".
    return h.Value() == 0 ? 1 : h.Value();
}

void Compositor::AddMeshDraws(const Renderer& r, const Mat4& canvas, bool fog, const View& view,
                              std::vector<MeshDraw>& opaque, std::vector<MeshDraw>& transparent,
                              std::vector<Mat4>& bones) {
    const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&r);
    const auto* filter = skinned ? nullptr : r.Object().GetComponent<MeshFilter>();
    const std::shared_ptr<const Mesh> shared = skinned ? skinned->SharedMesh() : filter ? filter->SharedMesh() : nullptr;
    GpuMesh* gpu = m_resources->Mesh(shared);
    if (!gpu) return;
    MeshDraw base;
    base.renderer = &r;
    base.gpu = gpu;
    base.fog = fog;
    if (skinned && !shared->bindposes.empty()) {
        skinned->SkinMatrices(m_skin);
        if (m_skin.size() > static_cast<std::size_t>(kMaxGpuBones) && m_warned.insert("bones:" + shared->name).second)
            log::Warning(Format("Compositor: mesh '{0}' has {1} bones; only the first {2} move it.", shared->name,
                                m_skin.size(), kMaxGpuBones));
        base.skinned = true;
        base.boneOffset = bones.size();
        base.boneCount = std::min(m_skin.size(), static_cast<std::size_t>(kMaxGpuBones));
        bones.insert(bones.end(), m_skin.begin(), m_skin.begin() + static_cast<std::ptrdiff_t>(base.boneCount));
        base.rigid = r.GetTransform().LocalToWorldMatrix();
        base.model = canvas;
    } else {
        base.model = canvas * r.GetTransform().LocalToWorldMatrix();
    }
    float det = glm::determinant(glm::mat3(base.model));
    if (base.skinned) det *= glm::determinant(glm::mat3(base.rigid));
    base.mirrored = det < 0.0f;
    const Vec3 centre = Vec3(canvas * Vec4(r.GetTransform().Position(), 1.0f));
    base.distance = glm::dot(centre - view.position, view.forward);
    // The primitive sphere under a uniform scale (and any turn) is a sphere still: it can be drawn as one.
    const bool sphere = !base.skinned && shared.get() == PrimitiveMesh(PrimitiveType::Sphere).get() &&
                        IsUniformScale(glm::mat3(base.model));
    const auto& materials = r.SharedMaterials();
    for (std::size_t i = 0; i < gpu->subMeshes.size() && !materials.empty(); ++i) {
        const Material* m = materials[std::min(i, materials.size() - 1)].get();
        if (!m || gpu->subMeshes[i].indexCount == 0) continue;
        // A lit or unlit material made fully transparent hides its part (a voxel body shows only its voxels).
        const ShaderKind kind = m->GetShader()->Kind();
        if ((kind == ShaderKind::Lit || kind == ShaderKind::Unlit) && m->GetColor("_BaseColor").a <= 0.0f) continue;
        MeshDraw d = base;
        d.subMesh = i;
        d.material = m;
        d.queue = m->RenderQueue();
        d.sphere = sphere && KindIndex(kind) < kSphereKinds && !m->GetTexture("_BaseMap");
        (IsTransparent(*m) ? transparent : opaque).push_back(d);
    }
}

void Compositor::DrawMeshes(const View& view, std::vector<MeshDraw>& draws, const std::vector<Mat4>& bones,
                            bool blended) {
    if (draws.empty()) return;
    // Draws of one rigid mesh part with one material (and the same fog and winding) go as one instanced draw,
    // whatever their count. Opaque ones gather within their queue: with depth writes the order between them
    // changes nothing. Blended ones keep their back-to-front order, so only neighbours gather.
    auto sameBatch = [](const MeshDraw& a, const MeshDraw& b) {
        return !a.skinned && !b.skinned && a.gpu == b.gpu && a.subMesh == b.subMesh && a.material == b.material &&
               a.fog == b.fog && a.mirrored == b.mirrored && a.sphere == b.sphere;
    };
    m_batches.clear();
    m_batchMembers.clear();
    if (blended) {
        for (std::size_t i = 0; i < draws.size(); ++i) {
            if (m_batches.empty() || !sameBatch(draws[m_batchMembers.back()], draws[i]))
                m_batches.push_back({m_batchMembers.size(), 0, 0});
            m_batchMembers.push_back(i);
            ++m_batches.back().count;
        }
    } else {
        // Draws are sorted by queue; within a queue each batch takes its members in order of appearance.
        std::vector<std::vector<std::size_t>>& groups = m_groups;
        for (auto& g : groups) g.clear();
        std::size_t used = 0;
        std::unordered_map<BatchKey, std::size_t, BatchKeyHash> open;
        for (std::size_t i = 0, queueStart = 0; i < draws.size(); ++i) {
            if (draws[i].queue != draws[queueStart].queue) {
                open.clear();
                queueStart = i;
            }
            const MeshDraw& d = draws[i];
            std::size_t group = used;
            if (!d.skinned) {
                const auto [it, fresh] =
                    open.try_emplace(BatchKey{d.gpu, d.subMesh, d.material, d.fog, d.mirrored, d.sphere}, used);
                group = it->second;
                if (!fresh) {
                    groups[group].push_back(i);
                    continue;
                }
            }
            if (groups.size() <= used) groups.emplace_back();
            groups[used++].push_back(i);
        }
        for (std::size_t g = 0; g < used; ++g) {
            m_batches.push_back({m_batchMembers.size(), 0, groups[g].size()});
            m_batchMembers.insert(m_batchMembers.end(), groups[g].begin(), groups[g].end());
        }
    }

    // Skinned meshes are skinned before anything is set up for drawing, each once for all the views of a frame.
    for (MeshDraw& d : draws)
        if (d.skinned)
            d.skinnedVao = m_skinning->Skinned(*d.renderer, *d.gpu,
                                               std::span<const Mat4>(bones.data() + d.boneOffset, d.boneCount), d.rigid);

    // Every rigid instance's model and normal matrices, in batch order, in one buffer for the whole call.
    m_instances.clear();
    for (Batch& b : m_batches) {
        b.firstInstance = m_instances.size() / kInstanceFloats;
        if (draws[m_batchMembers[b.firstMember]].skinned) continue;
        for (std::size_t k = 0; k < b.count; ++k) {
            const Mat4& model = draws[m_batchMembers[b.firstMember + k]].model;
            const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
            const float* m = glm::value_ptr(model);
            const float* n = glm::value_ptr(normal);
            m_instances.insert(m_instances.end(), m, m + 16);
            m_instances.insert(m_instances.end(), n, n + 9);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
    if (!m_instances.empty())
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instances.size() * sizeof(float)), m_instances.data(),
                     GL_STREAM_DRAW);

    if (blended) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The program changes where the kind (or the sphere) does.
    std::uint32_t current = 0;
    constexpr GLsizei kStride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
    for (const Batch& b : m_batches) {
        const MeshDraw& d = draws[m_batchMembers[b.firstMember]];
        const int kind = KindIndex(d.material->GetShader()->Kind());
        const auto k = static_cast<std::size_t>(kind);
        Uniforms& u = d.sphere ? *m_sphereUniforms[k] : *m_meshUniforms[k];
        const std::uint32_t program = d.sphere ? m_spherePrograms[k] : m_meshPrograms[k];
        if (program != current) {
            current = program;
            glUseProgram(program);
            glUniformMatrix4fv(u("uViewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProj));
            glUniform3fv(u("uLightDir"), 1, glm::value_ptr(m_lightDir));
            glUniform3fv(u("uLightColor"), 1, glm::value_ptr(m_lightColor));
            glUniform3fv(u("uAmbient"), 1, glm::value_ptr(m_ambient));
            if (d.sphere) {
                glUniform3fv(u("uEye"), 1, glm::value_ptr(view.position));
                glUniform1i(u("uOrthographic"), view.orthographic ? 1 : 0);
                glUniform3fv(u("uViewDir"), 1, glm::value_ptr(view.forward));
                glUniform3fv(u("uViewUp"), 1, glm::value_ptr(view.up));
            }
        }
        if (d.sphere) {
            // Seen from any side, so no face is culled; the square's pixels write the sphere's own depth.
            glDisable(GL_CULL_FACE);
            glBindVertexArray(m_sphereVao);
            glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
            const std::size_t base = b.firstInstance * kInstanceFloats * sizeof(float);
            for (GLuint c = 0; c < 4; ++c) {
                glVertexAttribPointer(kInstanceModelAttribute + c, 4, GL_FLOAT, GL_FALSE, kStride,
                                      reinterpret_cast<void*>(base + c * 4 * sizeof(float)));
                glEnableVertexAttribArray(kInstanceModelAttribute + c);
            }
            UseMaterial(*d.material, kind, u);
            SetFogUniforms(u, d.fog, view.viewport, view.position);
            const auto instances = static_cast<GLsizei>(b.count);
            glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, instances);
            glEnable(GL_CULL_FACE);
            ++m_drawCalls;
            m_triangles += 2 * static_cast<std::int64_t>(instances);
            continue;
        }
        if (d.skinned && !d.skinnedVao) continue;
        glBindVertexArray(d.skinned ? d.skinnedVao : d.gpu->vao);
        glUniform1i(u("uSkinned"), d.skinned ? 1 : 0);
        if (d.skinned) {
            glUniformMatrix4fv(u("uModel"), 1, GL_FALSE, glm::value_ptr(d.model));
        } else {
            const std::size_t base = b.firstInstance * kInstanceFloats * sizeof(float);
            for (GLuint c = 0; c < 4; ++c) {
                glVertexAttribPointer(kInstanceModelAttribute + c, 4, GL_FLOAT, GL_FALSE, kStride,
                                      reinterpret_cast<void*>(base + c * 4 * sizeof(float)));
                glEnableVertexAttribArray(kInstanceModelAttribute + c);
            }
            for (GLuint c = 0; c < 3; ++c) {
                glVertexAttribPointer(kInstanceNormalAttribute + c, 3, GL_FLOAT, GL_FALSE, kStride,
                                      reinterpret_cast<void*>(base + (16 + c * 3) * sizeof(float)));
                glEnableVertexAttribArray(kInstanceNormalAttribute + c);
            }
        }
        // Faces wind clockwise on the screen in the engine's frame; a mirroring placement turns them.
        glFrontFace(d.mirrored ? GL_CCW : GL_CW);
        UseMaterial(*d.material, kind, u);
        SetFogUniforms(u, d.fog, view.viewport, view.position);
        const SubMesh& s = d.gpu->subMeshes[d.subMesh];
        const auto instances = static_cast<GLsizei>(d.skinned ? 1 : b.count);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<std::uintptr_t>(s.indexStart) * sizeof(std::uint32_t)),
                                instances);
        ++m_drawCalls;
        m_triangles += static_cast<std::int64_t>(s.indexCount / 3) * instances;
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDepthMask(GL_TRUE);
}

void Compositor::UseMaterial(const Material& m, int kind, Uniforms& u) {
    MaterialValues v;
    ReadMaterial(m, kind, v);
    glUniform4fv(u("uBaseColor"), 1, glm::value_ptr(v.base));
    bool bottomUp = true;
    std::uint32_t texture = 0;
    if (v.baseMap) texture = m_resources->TextureFor(*v.baseMap, bottomUp);
    glUniform1i(u("uHasBaseMap"), texture ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? texture : m_batch->WhiteTexture());
    if (kind == 2) {
        glUniform4fv(u("uColorStart"), 1, glm::value_ptr(v.colorStart));
        glUniform4fv(u("uColorEnd"), 1, glm::value_ptr(v.colorEnd));
        glUniform1f(u("uTransition"), v.transition);
    } else if (kind == 3) {
        glUniform4fv(u("uGradColors"), 8, glm::value_ptr(v.colors[0]));
        glUniform1fv(u("uGradColorTimes"), 8, v.colorTimes);
        glUniform1fv(u("uGradAlphas"), 8, v.alphas);
        glUniform1fv(u("uGradAlphaTimes"), 8, v.alphaTimes);
        glUniform1i(u("uGradColorCount"), v.colorCount);
        glUniform1i(u("uGradAlphaCount"), v.alphaCount);
    }
}

void Compositor::SetFogUniforms(Uniforms& u, bool fogOn, const Viewport& v, const Vec3& cameraPos) const {
    glUniform1i(u("uFogMode"), fogOn ? m_fogMode : 0);
    if (!fogOn || m_fogMode == 0) return;
    glUniform3fv(u("uFogParams"), 1, glm::value_ptr(m_fogParams));
    glUniform3fv(u("uFogColor"), 1, glm::value_ptr(m_fogColor));
    glUniform1i(u("uFogGradient"), m_fogGradient ? 1 : 0);
    glUniform3fv(u("uFogTop"), 1, glm::value_ptr(m_fogTop));
    glUniform3fv(u("uFogBottom"), 1, glm::value_ptr(m_fogBottom));
    glUniform4f(u("uViewport"), static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.width),
                static_cast<float>(v.height));
    glUniform3fv(u("uCameraPos"), 1, glm::value_ptr(cameraPos));
}

void Compositor::DrawParticlesAndLines(const View& view) {
    RenderSystem& system = m_runtime->Get<RenderSystem>();
    const Camera& camera = *view.camera;
    std::vector<float> v;
    auto vertex = [&v](const Vec3& p, Vec2 uv, const Color& c) {
        v.insert(v.end(), {p.x, p.y, p.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    };
    auto quad = [&](const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& ca, const Color& cb) {
        // a-b along the bottom edge, d-c along the top; two triangles.
        vertex(a, {0, 0}, ca), vertex(b, {1, 0}, cb), vertex(c, {1, 1}, cb);
        vertex(a, {0, 0}, ca), vertex(c, {1, 1}, cb), vertex(d, {0, 1}, ca);
    };
    auto flush = [&](std::uint32_t texture, const Color& tint, bool fog) {
        if (v.empty()) return;
        glUseProgram(m_billboardProgram);
        Uniforms& u = *m_billboardUniforms;
        glUniformMatrix4fv(u("uViewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProj));
        glUniform4fv(u("uTint"), 1, glm::value_ptr(tint));
        SetFogUniforms(u, fog, view.viewport, view.position);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(m_billboardVao);
        glBindBuffer(GL_ARRAY_BUFFER, m_billboardVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size() / 9));
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
        ++m_drawCalls;
        v.clear();
    };
    auto placeOf = [&](const SceneObject& o, Mat4& mapping, float& scale) {
        const Placement p = PlacementOf(o);
        if (p.kind == Placement::OverlayCanvas || (p.kind == Placement::CameraCanvas && p.camera != &camera))
            return false;
        mapping = p.kind == Placement::CameraCanvas ? CanvasToWorld(camera, p.planeDistance) : Mat4(1.0f);
        scale = p.kind == Placement::CameraCanvas ? camera.WorldUnitsPerPixel(p.planeDistance, m_uiScreen.y) : 1.0f;
        return true;
    };

    for (ParticleSystem* ps : system.ParticleSystems()) {
        if (!ps->IsAlive() || !ps->IsActiveAndEnabled() || ps->ParticleCount() == 0) continue;
        if (!camera.SeesLayer(ps->Object().Layer())) continue;
        Mat4 mapping;
        float scale = 1.0f;
        if (!placeOf(ps->Object(), mapping, scale)) continue;
        std::uint32_t texture = m_dotTexture;
        Color tint(1.0f);
        if (const auto& m = ps->GetMaterial()) {
            tint = m->HasProperty("_BaseColor") ? m->GetColor("_BaseColor") : Color(1.0f);
            bool bottomUp = true;
            if (auto t = m->GetTexture("_BaseMap")) {
                const std::uint32_t gl = m_resources->TextureFor(*t, bottomUp);
                if (gl) texture = gl;
            }
        }
        for (const Particle& p : ps->Particles()) {
            const Vec3 centre = Vec3(mapping * Vec4(ps->WorldPosition(p), 1.0f));
            const float half = 0.5f * ps->CurrentSize(p) * scale;
            const Color c = ps->CurrentColor(p);
            const Vec3 r = view.right * half, up = view.up * half;
            quad(centre - r - up, centre + r - up, centre + r + up, centre - r + up, c, c);
        }
        flush(texture, tint, mapping == Mat4(1.0f));
    }

    for (LineRenderer* line : system.LineRenderers()) {
        if (!line->IsAlive() || !line->IsActiveAndEnabled() || line->PositionCount() < 2) continue;
        if (!camera.SeesLayer(line->Object().Layer())) continue;
        Mat4 mapping;
        float scale = 1.0f;
        if (!placeOf(line->Object(), mapping, scale)) continue;
        const int n = line->PositionCount();
        const int segments = line->Loop() ? n : n - 1;
        for (int i = 0; i < segments; ++i) {
            const int j = (i + 1) % n;
            const Vec3 a = Vec3(mapping * Vec4(line->WorldPosition(i), 1.0f));
            const Vec3 b = Vec3(mapping * Vec4(line->WorldPosition(j), 1.0f));
            const float fa = static_cast<float>(i) / static_cast<float>(segments);
            const float fb = static_cast<float>(i + 1) / static_cast<float>(segments);
            const float wa = math::LerpUnclamped(line->StartWidth(), line->EndWidth(), fa) * scale * 0.5f;
            const float wb = math::LerpUnclamped(line->StartWidth(), line->EndWidth(), fb) * scale * 0.5f;
            const Color ca = line->StartColor() + (line->EndColor() - line->StartColor()) * fa;
            const Color cb = line->StartColor() + (line->EndColor() - line->StartColor()) * fb;
            const Vec3 toEye = view.orthographic ? -view.forward : math::Normalized(view.position - (a + b) * 0.5f);
            const Vec3 side = math::Normalized(glm::cross(b - a, toEye));
            if (math::IsZero(side)) continue;
            quad(a - side * wa, b - side * wb, b + side * wb, a + side * wa, ca, cb);
        }
        Color tint(1.0f);
        if (const auto& m = line->GetMaterial()) tint = m->GetColor("_BaseColor");
        flush(m_batch->WhiteTexture(), tint, mapping == Mat4(1.0f));
    }
}

void Compositor::DrawUiItems(const std::vector<const UiDrawItem*>& items, const Mat4& pixelsToClip, float flipHeight,
                             bool depthTest) {
    if (items.empty()) return;
    for (const UiDrawItem* item : items) m_painter->PaintItem(*item, flipHeight);
    m_batch->Flush(pixelsToClip, depthTest);
    ++m_drawCalls;
}

void Compositor::DrawOverlayCanvases(const Viewport& screen) {
    glViewport(screen.x, screen.y, screen.width, screen.height);
    RenderSystem& system = m_runtime->Get<RenderSystem>();
    // 3D objects inside overlay canvases, by their canvas layer; drawn after that layer's UI, over it.
    std::unordered_map<const Canvas*, std::vector<Renderer*>> inCanvas;
    for (Renderer* r : system.Renderers()) {
        if (!r->IsAlive() || !r->IsActiveAndEnabled() || !r->DrawnMesh()) continue;
        const Placement p = PlacementOf(r->Object());
        if (p.kind == Placement::OverlayCanvas) inCanvas[p.layer].push_back(r);
    }
    const Mat4 ui = GlRenderer::PixelsToClip(m_uiScreen.x, m_uiScreen.y);
    // 3D objects in an overlay canvas are seen straight on, in UI pixels (y up, z into the screen).
    View overlayView;
    overlayView.viewProj = glm::orthoLH_NO(0.0f, m_uiScreen.x, 0.0f, m_uiScreen.y, -kOverlayDepth, kOverlayDepth);
    overlayView.position = Vec3(m_uiScreen * 0.5f, -kOverlayDepth);
    overlayView.orthographic = true;
    overlayView.viewport = screen;
    std::vector<const UiDrawItem*> run;
    const Canvas* runLayer = nullptr;
    auto finishRun = [&]() {
        DrawUiItems(run, ui, m_uiScreen.y, false);
        run.clear();
        auto it = inCanvas.find(runLayer);
        if (it == inCanvas.end()) return;
        glClear(GL_DEPTH_BUFFER_BIT);
        std::vector<MeshDraw> opaque, transparent;
        std::vector<Mat4> bones;
        for (Renderer* r : it->second) AddMeshDraws(*r, Mat4(1.0f), false, overlayView, opaque, transparent, bones);
        DrawMeshes(overlayView, opaque, bones, false);
        DrawMeshes(overlayView, transparent, bones, true);
        glDisable(GL_DEPTH_TEST);
        inCanvas.erase(it);
    };
    for (const UiDrawItem& item : m_uiItems) {
        if (!item.canvas) continue;
        const Placement p = PlacementOfCanvas(item.canvas);
        if (p.kind != Placement::OverlayCanvas) continue;
        if (p.layer != runLayer && (!run.empty() || runLayer)) finishRun();
        runLayer = p.layer;
        run.push_back(&item);
    }
    finishRun();
    // Canvases holding 3D objects but no UI item of their own this frame.
    while (!inCanvas.empty()) {
        runLayer = inCanvas.begin()->first;
        finishRun();
    }
}

void Compositor::DrawDebugLines(Runtime& runtime, const Surface& screen) {
    PhysicsWorld* physics = runtime.TryGet<PhysicsWorld>();
    DebugDraw* shapes = runtime.TryGet<DebugDraw>();
    const bool colliders = physics && physics->DebugDrawEnabled();
    if (!colliders && (!shapes || (shapes->Lines().empty() && shapes->Texts().empty()))) return;
    std::vector<DebugLine> lines;
    if (colliders) physics->CollectDebugLines(lines);
    if (shapes)
        for (const DebugDrawLine& l : shapes->Lines()) lines.push_back({l.from, l.to, l.color});
    // Through the live camera: the main camera when it draws the screen, else the first that does.
    const Camera* live = nullptr;
    RenderSystem& system = runtime.Get<RenderSystem>();
    for (Camera* c : system.Cameras())
        if (c->IsActiveAndEnabled() && !c->TargetTexture() && c->RenderType() == CameraRenderType::Base &&
            (!live || c == system.MainCamera()))
            live = c;
    Mat4 viewProj = FallbackDebugViewProjection(screen.width, screen.height);
    if (live) {
        const float aspect = static_cast<float>(screen.width) / static_cast<float>(std::max(screen.height, 1));
        viewProj = live->ProjectionMatrix(aspect) * live->WorldToCameraMatrix();
    }
    glViewport(0, 0, screen.width, screen.height);
    AddDebugLines(*m_batch, lines, viewProj, screen.width, screen.height);
    if (shapes)
        for (const DebugDrawText& label : shapes->Texts()) {
            const Vec4 clip = viewProj * Vec4(label.position, 1.0f);
            if (clip.w < 0.1f) continue;  // behind the camera
            // The painter takes the UI's y-up pixels; the label's left edge sits on the point, centred on it.
            const Vec2 at((clip.x / clip.w + 1.0f) * 0.5f * static_cast<float>(screen.width),
                          (clip.y / clip.w + 1.0f) * 0.5f * static_cast<float>(screen.height));
            constexpr float kWidth = 600.0f, kHalfHeight = 12.0f;
            UiDrawItem item;
            item.kind = UiDrawKind::Text;
            item.corners = {at + Vec2(0, -kHalfHeight), at + Vec2(0, kHalfHeight), at + Vec2(kWidth, kHalfHeight),
                            at + Vec2(kWidth, -kHalfHeight)};
            item.color = label.color;
            item.fontSize = 16.0f;
            item.alignment = UiAnchor::MiddleLeft;
            item.horizontalOverflow = HorizontalWrapMode::Overflow;
            item.verticalOverflow = VerticalWrapMode::Overflow;
            TextRun run;
            run.text = label.text;
            run.color = label.color;
            run.fontSize = 16.0f;
            item.runs.push_back(std::move(run));
            m_painter->PaintItem(item, static_cast<float>(screen.height));
        }
    m_batch->Flush(GlRenderer::PixelsToClip(static_cast<float>(screen.width), static_cast<float>(screen.height)));
    ++m_drawCalls;
}

}  // namespace engine::detail

// The window backend's drawing, read back from render textures: a camera's picture, culling masks, GPU
// skinning against the CPU's (once a frame for every camera), camera stacks, a canvas drawn through its camera sharing the camera's depth, and
// released textures. Needs a display (skipped without one).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>

#include <epoxy/gl.h>

#include "engine/EngineTypes.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/backend/sdl_gl/SdlGlBackend.h"
#include "engine/backend/sdl_gl/detail/GlRenderer.h"
#include "engine/backend/sdl_gl/detail/GlResources.h"
#include "engine/backend/sdl_gl/detail/GpuSkinning.h"
#include "engine/backend/sdl_gl/detail/SceneShaders.h"
#include "engine/backend/sdl_gl/detail/Uniforms.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// The GL driver (Mesa's software renderer) and SDL's session-bus connection keep a few allocations past exit
// that the leak checker reports as leaks of this program whatever it draws; the game's windowed runs skip the
// leak check for the same reason (engine/testing/ChildProcess.cpp). Memory errors are still caught.
extern "C" int __lsan_is_turned_off() { return 1; }

namespace engine {
namespace {

constexpr int kSize = 32;

std::shared_ptr<Material> Unlit(Color colour) {
    auto m = std::make_shared<Material>(Shader::Find("Engine/Unlit"));
    m->SetColor("_BaseColor", colour);
    return m;
}

class Compositor : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display: DISPLAY is not set";
        RegisterEngineTypes();
        BackendOptions options;
        options.width = 64;
        options.height = 64;
        options.vsync = false;
        ASSERT_TRUE(backend.Open(options));
        backend.Attach(rt);
        ASSERT_NE(rt.Rt().Get<RenderSystem>().Device(), nullptr);
        target = std::make_shared<RenderTexture>(kSize, kSize, 24, RenderTextureFormat::ARGB32);
    }
    void TearDown() override { backend.Detach(); }

    /// An orthographic camera at the origin looking along +z, 2 units tall, into `target`.
    Camera* MakeCamera(Color background = Color(0.0f)) {
        auto* camera = rt.Create("Camera")->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(1.0f);
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(background);
        camera->SetTargetTexture(target);
        return camera;
    }
    SceneObject* Box(Vec3 position, Vec3 size, std::shared_ptr<Material> material, int layer = 0) {
        SceneObject* o = rt.Create("Box");
        o->SetLayer(layer);
        o->GetTransform().SetPosition(position);
        o->GetTransform().SetLocalScale(size);
        o->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMesh(PrimitiveType::Cube));
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
        return o;
    }
    /// The target's pixel at (x, y) from the bottom-left, after one frame.
    Color32 At(int x, int y) {
        if (pixels.empty()) {
            rt.Step();
            EXPECT_TRUE(rt.Rt().Get<RenderSystem>().ReadPixels(*target, pixels));
        }
        return pixels.at(static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x));
    }

    TestRuntime rt;
    SdlGlBackend backend;
    std::shared_ptr<RenderTexture> target;
    std::vector<Color32> pixels;
};

constexpr Color32 kClear{0, 0, 0, 0};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

TEST_F(Compositor, ACameraDrawsIntoItsTextureWhichReadsBack) {
    MakeCamera();
    Box(Vec3(0, 0, 3), Vec3(1), Unlit(Color(1, 0, 0, 1)));
    EXPECT_EQ(At(kSize / 2, kSize / 2), kRed);
    EXPECT_EQ(At(1, 1), kClear) << "the clear colour keeps its alpha";
    EXPECT_EQ(At(kSize - 2, kSize - 2), kClear);
    // The box is half the picture across: its edge lies a quarter in.
    EXPECT_EQ(At(kSize / 4 + 1, kSize / 2), kRed);
    EXPECT_EQ(At(kSize / 4 - 2, kSize / 2), kClear);
}

TEST_F(Compositor, OnlyTheLayersInTheCullingMaskAreDrawn) {
    Camera* camera = MakeCamera();
    camera->SetCullingMask(~(1u << 3));
    Box(Vec3(-0.5f, 0, 3), Vec3(0.5f), Unlit(Color(1, 0, 0, 1)), 3);
    Box(Vec3(0.5f, 0, 3), Vec3(0.5f), Unlit(Color(0, 0, 1, 1)), 0);
    EXPECT_EQ(At(kSize / 4, kSize / 2), kClear) << "layer 3 is culled";
    EXPECT_EQ(At(3 * kSize / 4, kSize / 2), kBlue);
}

TEST_F(Compositor, AnOnDemandRenderDrawsNowAndAReleasedTextureReadsNothing) {
    Camera* camera = MakeCamera(Color(0, 1, 0, 1));
    camera->SetEnabled(false);
    camera->Render();
    std::vector<Color32> out;
    ASSERT_TRUE(rt.Rt().Get<RenderSystem>().ReadPixels(*target, out));
    EXPECT_EQ(out.at(0), kGreen);
    target->Release();
    EXPECT_FALSE(rt.Rt().Get<RenderSystem>().ReadPixels(*target, out));
    EXPECT_TRUE(out.empty());
}

// A texture no camera drew into holds no picture, though it was created and a material showed it (which gave
// it GPU memory); once a camera draws into it (or a clear, as a stamp does), it reads back.
TEST_F(Compositor, ATextureNoCameraDrewIntoReadsNothing) {
    ASSERT_TRUE(target->Create());
    std::vector<Color32> out{Color32{1, 2, 3, 4}};
    EXPECT_FALSE(rt.Rt().Get<RenderSystem>().ReadPixels(*target, out));
    EXPECT_TRUE(out.empty());

    auto other = std::make_shared<RenderTexture>(kSize, kSize, 24, RenderTextureFormat::ARGB32);
    Camera* elsewhere = MakeCamera();
    elsewhere->SetTargetTexture(other);
    auto shows = Unlit(Color(1.0f));
    shows->SetTexture("_BaseMap", target);
    Box(Vec3(0, 0, 3), Vec3(1), shows);
    rt.Step();
    EXPECT_FALSE(rt.Rt().Get<RenderSystem>().ReadPixels(*target, out));
    EXPECT_TRUE(rt.Rt().Get<RenderSystem>().ReadPixels(*other, out));

    MakeCamera(Color(0, 1, 0, 1));
    rt.Step();
    ASSERT_TRUE(rt.Rt().Get<RenderSystem>().ReadPixels(*target, out));
    EXPECT_EQ(out.at(0), kGreen);

    // A clear is a picture too, with no camera at all.
    auto cleared = std::make_shared<RenderTexture>(kSize, kSize, 0, RenderTextureFormat::ARGB32);
    ASSERT_TRUE(rt.Rt().Get<RenderSystem>().ClearColor(*cleared, Color(1, 0, 0, 1)));
    ASSERT_TRUE(rt.Rt().Get<RenderSystem>().ReadPixels(*cleared, out));
    EXPECT_EQ(out.at(0), kRed);
}

// Uniform locations are cached by the name's text: a buffer reused for another name finds that name's own.
TEST_F(Compositor, UniformLocationsAreCachedByNameNotByTheNamesAddress) {
    const std::uint32_t program = detail::LinkProgram(
        "#version 330 core\nuniform vec4 uFirst;\nuniform vec4 uOther;\nout vec4 vColor;\n"
        "void main() { vColor = uFirst + uOther; gl_Position = vec4(0.0); }\n",
        "#version 330 core\nin vec4 vColor;\nout vec4 outColor;\nvoid main() { outColor = vColor; }\n", "test");
    ASSERT_NE(program, 0u);
    detail::Uniforms uniforms(program);
    char name[16] = "uFirst";
    const int first = uniforms(name);
    std::snprintf(name, sizeof name, "uOther");
    const int other = uniforms(name);
    EXPECT_EQ(first, glGetUniformLocation(program, "uFirst"));
    EXPECT_EQ(other, glGetUniformLocation(program, "uOther"));
    EXPECT_NE(first, other);
    EXPECT_EQ(uniforms(std::string("uFirst")), first);
    EXPECT_EQ(uniforms("uMissing"), -1);
    glDeleteProgram(program);
}

// A texture wider than GL allows is refused once, with an error, and not tried again every frame; the camera
// draws nothing and the rest of the frame goes on.
TEST_F(Compositor, ATextureGlRefusesIsReportedOnceAndNotRetried) {
    rt.ExpectError("GlResources: a 1048576x4 framebuffer is incomplete");
    Camera* camera = MakeCamera();
    camera->SetTargetTexture(std::make_shared<RenderTexture>(1 << 20, 4, 24, RenderTextureFormat::ARGB32));
    Box(Vec3(0, 0, 3), Vec3(1), Unlit(Color(1, 0, 0, 1)));
    for (int i = 0; i < 4; ++i) rt.Step();
    std::size_t reports = 0;
    for (const log::Entry& e : rt.Log().Entries())
        if (e.level == log::Level::Error && e.text.find("framebuffer is incomplete") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1u);
    // Back to a size GL takes, the camera draws again.
    camera->SetTargetTexture(target);
    EXPECT_EQ(At(kSize / 2, kSize / 2), kRed);
}

// A strip skinned to one bone, moved by the bone: the GPU draws it where the CPU skinning puts it.
TEST_F(Compositor, SkinnedMeshesAreSkinnedOnTheGpuAsOnTheCpu) {
    MakeCamera();
    auto mesh = std::make_shared<Mesh>(MakeQuad(0.5f));
    mesh->boneWeights.assign(mesh->vertices.size(), BoneWeight{{0, 0, 0, 0}, {1, 0, 0, 0}});
    mesh->bindposes = {Mat4(1.0f)};
    SceneObject* bone = rt.Create("Bone");
    SceneObject* holder = rt.Create("Skin");
    holder->GetTransform().SetPosition(Vec3(0, 0, 3));
    auto* skin = holder->AddComponent<SkinnedMeshRenderer>();
    skin->SetSharedMesh(mesh);
    skin->SetBones({&bone->GetTransform()});
    skin->SetSharedMaterial(Unlit(Color(0, 1, 0, 1)));
    bone->GetTransform().SetPosition(Vec3(0.5f, 0.5f, 3.0f));
    const Bounds cpu = skin->WorldBounds();
    EXPECT_NEAR(cpu.center.x, 0.5f, 1e-5f);
    // World (0.5, 0.5) is three quarters across and up the picture.
    EXPECT_EQ(At(3 * kSize / 4, 3 * kSize / 4), kGreen);
    EXPECT_EQ(At(kSize / 2, kSize / 2), kClear) << "not drawn in its bind pose";
}

// Two bones, one turned and moved, over a quad's four corners: one corner on each bone, one half and half,
// one on no bone (placed by the renderer alone). The skinning pass gives each vertex and normal the CPU's
// skinning gives it, runs again only when a matrix changes, and the vertices it gives are drawn.
TEST_F(Compositor, TheSkinningPassGivesTheCpusSkinnedVerticesAndRunsOnlyWhenABoneMoves) {
    auto mesh = std::make_shared<Mesh>(MakeQuad(0.5f));
    ASSERT_EQ(mesh->vertices.size(), 4u);
    mesh->boneWeights = {BoneWeight{{0, 0, 0, 0}, {1, 0, 0, 0}}, BoneWeight{{1, 0, 0, 0}, {1, 0, 0, 0}},
                         BoneWeight{{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}}, BoneWeight{{0, 0, 0, 0}, {0, 0, 0, 0}}};
    mesh->bindposes = {Mat4(1.0f), Mat4(1.0f)};
    std::vector<Mat4> bones = {math::TRS(Vec3(0.5f, 0.0f, 1.0f), math::Euler(0.0f, 0.0f, 30.0f), Vec3(1.0f)),
                               math::TRS(Vec3(-0.25f, 0.5f, 2.0f), math::Euler(20.0f, 45.0f, 0.0f), Vec3(1.5f))};
    const Mat4 rigid = math::TRS(Vec3(0.0f, -1.0f, 3.0f), math::Euler(0.0f, 90.0f, 0.0f), Vec3(1.0f));
    SceneObject* holder = rt.Create("Skin");
    auto* renderer = holder->AddComponent<SkinnedMeshRenderer>();

    detail::GlResources resources;
    detail::GpuSkinning skinning;
    ASSERT_TRUE(skinning.Init());
    detail::GpuMesh* gpu = resources.Mesh(mesh);
    ASSERT_NE(gpu, nullptr);
    // What the pass wrote: attribute 0's buffer holds each vertex's position (x, y, z, w) and normal.
    auto skinned = [&] {
        const std::uint32_t vao = skinning.Skinned(*renderer, *gpu, bones, rigid);
        EXPECT_NE(vao, 0u);
        glBindVertexArray(vao);
        GLint buffer = 0;
        glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
        glBindVertexArray(0);
        std::vector<float> out(4 * detail::kSkinnedVertexFloats);
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(buffer));
        glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(out.size() * sizeof(float)), out.data());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return out;
    };
    auto expectCpuSkinning = [&](const std::vector<float>& gpuVertices) {
        std::vector<Vec3> positions, normals;
        SkinVertices(*mesh, bones, rigid, positions, &normals);
        for (std::size_t v = 0; v < 4; ++v) {
            const float* p = &gpuVertices[v * detail::kSkinnedVertexFloats];
            EXPECT_NEAR(p[3], 1.0f, 1e-6f) << v;
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k] / p[3], positions[v][k], 1e-5f) << v << ", " << k;
            const Vec3 n = math::Normalized(Vec3(p[4], p[5], p[6]));
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(n[k], normals[v][k], 1e-5f) << v << ", " << k;
        }
    };
    expectCpuSkinning(skinned());
    EXPECT_EQ(skinning.Passes(), 1);
    skinned();
    EXPECT_EQ(skinning.Passes(), 1) << "the same matrices: the vertices are kept";
    bones[1] = math::TRS(Vec3(0.25f, 0.0f, 2.0f), math::Euler(0.0f, -30.0f, 10.0f), Vec3(1.0f));
    expectCpuSkinning(skinned());
    EXPECT_EQ(skinning.Passes(), 2);
    // Not drawn for a frame, its buffer goes; drawn again, it is skinned again.
    skinning.BeginFrame();
    skinning.BeginFrame();
    expectCpuSkinning(skinned());
    EXPECT_EQ(skinning.Passes(), 3);
}

// A skinned quad seen by two cameras alike, each into its own texture: both pictures are the same and show
// the quad where its bone holds it. Posed anew between two on-demand renders of one frame, the second render
// shows the new pose, not the first one's vertices.
TEST_F(Compositor, EveryCameraDrawsASkinnedMeshInTheBonesPoseOfItsRender) {
    Camera* first = MakeCamera();
    auto second = std::make_shared<RenderTexture>(kSize, kSize, 24, RenderTextureFormat::ARGB32);
    Camera* other = MakeCamera();
    other->SetTargetTexture(second);
    auto mesh = std::make_shared<Mesh>(MakeQuad(0.5f));
    mesh->boneWeights.assign(mesh->vertices.size(), BoneWeight{{0, 0, 0, 0}, {1, 0, 0, 0}});
    mesh->bindposes = {Mat4(1.0f)};
    SceneObject* bone = rt.Create("Bone");
    SceneObject* holder = rt.Create("Skin");
    auto* skin = holder->AddComponent<SkinnedMeshRenderer>();
    skin->SetSharedMesh(mesh);
    skin->SetBones({&bone->GetTransform()});
    skin->SetSharedMaterial(Unlit(Color(0, 1, 0, 1)));
    bone->GetTransform().SetPosition(Vec3(0.5f, 0.5f, 3.0f));
    rt.Step();
    std::vector<Color32> a, b;
    RenderSystem& system = rt.Rt().Get<RenderSystem>();
    ASSERT_TRUE(system.ReadPixels(*target, a));
    ASSERT_TRUE(system.ReadPixels(*second, b));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.at(static_cast<std::size_t>(3 * kSize / 4) * kSize + 3 * kSize / 4), kGreen);
    EXPECT_EQ(a.at(static_cast<std::size_t>(kSize / 4) * kSize + kSize / 4), kClear);

    first->SetEnabled(false);
    other->SetEnabled(false);
    first->Render();
    bone->GetTransform().SetPosition(Vec3(-0.5f, -0.5f, 3.0f));
    other->Render();
    ASSERT_TRUE(system.ReadPixels(*target, a));
    ASSERT_TRUE(system.ReadPixels(*second, b));
    EXPECT_EQ(a.at(static_cast<std::size_t>(3 * kSize / 4) * kSize + 3 * kSize / 4), kGreen) << "the first pose";
    EXPECT_EQ(b.at(static_cast<std::size_t>(kSize / 4) * kSize + kSize / 4), kGreen) << "the second pose";
    EXPECT_EQ(b.at(static_cast<std::size_t>(3 * kSize / 4) * kSize + 3 * kSize / 4), kClear);
}

TEST_F(Compositor, OverlayCamerasOfTheStackDrawOverTheBaseCamera) {
    Camera* base = MakeCamera(Color(0, 0, 1, 1));
    base->SetCullingMask(1u << 0);
    auto* overlay = rt.Create("Overlay")->AddComponent<Camera>();
    overlay->SetRenderType(CameraRenderType::Overlay);
    overlay->SetOrthographic(true);
    overlay->SetOrthographicSize(1.0f);
    overlay->SetCullingMask(1u << 4);
    base->CameraStack().push_back(overlay);
    // The overlay's box stands behind the base's, yet draws over it: the overlay clears depth.
    Box(Vec3(0, 0, 2), Vec3(1), Unlit(Color(1, 0, 0, 1)), 0);
    Box(Vec3(0.25f, 0, 6), Vec3(1), Unlit(Color(0, 1, 0, 1)), 4);
    EXPECT_EQ(At(kSize / 2 + 2, kSize / 2), kGreen);
    EXPECT_EQ(At(kSize / 4 + 2, kSize / 2), kRed);
    EXPECT_EQ(At(1, 1), kBlue);
    // Out of the stack, or not an overlay, it draws nothing there.
    pixels.clear();
    overlay->SetRenderType(CameraRenderType::Base);
    overlay->SetEnabled(false);
    EXPECT_EQ(At(kSize / 2 + 2, kSize / 2), kRed);
}

// A full-picture white image on a canvas drawn by the camera at 5 units: a box in front of the plane covers
// it, a box behind the plane is covered by it.
TEST_F(Compositor, ACameraCanvasSharesTheCamerasDepth) {
    Camera* camera = MakeCamera();
    SceneObject* canvasObject = rt.Create("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(5.0f);
    SceneObject* panel = rt.Create("Panel", &canvasObject->GetTransform());
    RectTransform& rect = EnsureRectTransform(*panel);
    rect.SetAnchors(Vec2(0.0f), Vec2(1.0f));
    rect.SetSizeDelta(Vec2(0.0f));
    panel->AddComponent<Image>()->SetColor(Color(1.0f));
    Box(Vec3(-0.5f, 0, 3), Vec3(0.5f), Unlit(Color(1, 0, 0, 1)));
    Box(Vec3(0.5f, 0, 8), Vec3(0.5f), Unlit(Color(0, 0, 1, 1)));
    EXPECT_EQ(At(kSize / 4, kSize / 2), kRed);
    EXPECT_EQ(At(3 * kSize / 4, kSize / 2), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(At(2, 2), (Color32{255, 255, 255, 255}));
}

// A grid of 8 x 8 small boxes in two materials, every fourth one mirrored: one draw call per material and
// winding, whatever the count (the screen's own sky is one more), and every box where it belongs.
TEST_F(Compositor, RepeatedMeshesAreDrawnInOneCallPerMaterial) {
    MakeCamera();
    auto red = Unlit(Color(1, 0, 0, 1)), blue = Unlit(Color(0, 0, 1, 1));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            SceneObject* box = Box(Vec3(-0.875f + 0.25f * x, -0.875f + 0.25f * y, 3.0f), Vec3(0.125f),
                                   (x + y) % 2 ? blue : red);
            if (x % 4 == 3) box->GetTransform().SetLocalScale(Vec3(-0.125f, 0.125f, 0.125f));
        }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Box (x, y) covers pixels 4x+1 .. 4x+2 (its middle at 4x + 2).
            EXPECT_EQ(At(4 * x + 2, 4 * y + 2), (x + y) % 2 ? kBlue : kRed) << x << ", " << y;
            EXPECT_EQ(At(4 * x, 4 * y), kClear) << x << ", " << y;
        }
    EXPECT_EQ(backend.LastFrameCounts().drawCalls, 4 + 1);
    EXPECT_EQ(backend.LastFrameCounts().triangles, 64 * 12);
}

// A camera drawing into a texture draws again only when its picture would change: the same view of the same
// meshes keeps the picture there; a changed material, a moved mesh, a moved camera or a clear of the texture
// draws it again.
TEST_F(Compositor, ATexturesPictureIsDrawnAgainOnlyWhenSomethingInItChanges) {
    Camera* camera = MakeCamera();
    auto material = Unlit(Color(1, 0, 0, 1));
    SceneObject* box = Box(Vec3(0, 0, 3), Vec3(1), material);
    auto frame = [&] {
        rt.Step();
        return backend.LastFrameCounts().drawCalls;
    };
    auto centre = [&] {
        std::vector<Color32> out;
        EXPECT_TRUE(rt.Rt().Get<RenderSystem>().ReadPixels(*target, out));
        return out.empty() ? kClear : out.at(static_cast<std::size_t>(kSize / 2) * kSize + kSize / 2);
    };
    const int drawn = frame();
    const int kept = frame();
    EXPECT_EQ(kept, drawn - 1) << "the box's one draw is left out";
    EXPECT_EQ(centre(), kRed);

    material->SetColor("_BaseColor", Color(0, 0, 1, 1));
    EXPECT_EQ(frame(), drawn);
    EXPECT_EQ(centre(), kBlue);
    EXPECT_EQ(frame(), kept);

    box->GetTransform().SetPosition(Vec3(0.5f, 0, 3));
    EXPECT_EQ(frame(), drawn);
    EXPECT_EQ(centre(), kBlue);
    camera->GetTransform().SetPosition(Vec3(0.5f, 0, 0));
    EXPECT_EQ(frame(), drawn);
    EXPECT_EQ(frame(), kept);

    ASSERT_TRUE(rt.Rt().Get<RenderSystem>().ClearColor(*target, Color(0, 1, 0, 1)));
    EXPECT_EQ(centre(), kGreen);
    EXPECT_EQ(frame(), drawn);
    EXPECT_EQ(centre(), kBlue);
}

// ---- The primitive sphere, drawn as the sphere itself ----

SceneObject* Ball(TestRuntime& rt, Vec3 position, Vec3 scale, std::shared_ptr<const Mesh> mesh,
                  std::shared_ptr<Material> material) {
    SceneObject* o = rt.Create("Ball");
    o->GetTransform().SetPosition(position);
    o->GetTransform().SetLocalScale(scale);
    o->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return o;
}

// Orthographic, 16 pixels a unit: a sphere of radius 0.75 (12 pixels) at z 3.
TEST_F(Compositor, ThePrimitiveSphereShowsItsOwnOutline) {
    MakeCamera();
    Ball(rt, Vec3(0, 0, 3), Vec3(1.5f), PrimitiveMesh(PrimitiveType::Sphere), Unlit(Color(1, 0, 0, 1)));
    EXPECT_EQ(At(kSize / 2, kSize / 2), kRed);
    EXPECT_EQ(At(kSize / 2 - 10, kSize / 2), kRed) << "inside the outline";
    EXPECT_EQ(At(kSize / 2 - 13, kSize / 2), kClear) << "outside the outline";
    EXPECT_EQ(At(kSize / 2 + 10, kSize / 2 + 4), kRed);
    EXPECT_EQ(At(kSize / 2, kSize / 2 - 13), kClear);
}

// A green wall at z 2.5 cuts through it: the sphere's own depth decides. Its front pokes through the wall
// within 0.56 of its axis (9 pixels) and lies behind the wall further out; a flat square at the sphere's centre
// would lie behind the wall everywhere.
TEST_F(Compositor, ThePrimitiveSphereInFrontOfAWallShowsWhereItsSurfacePassesThrough) {
    MakeCamera();
    Ball(rt, Vec3(0, 0, 3), Vec3(1.5f), PrimitiveMesh(PrimitiveType::Sphere), Unlit(Color(1, 0, 0, 1)));
    Box(Vec3(0, 0, 2.5f), Vec3(2.0f, 2.0f, 0.01f), Unlit(Color(0, 1, 0, 1)));
    EXPECT_EQ(At(kSize / 2 + 5, kSize / 2), kRed) << "the sphere's front, before the wall";
    EXPECT_EQ(At(kSize / 2 + 11, kSize / 2), kGreen) << "the sphere's rim, behind the wall";
    EXPECT_EQ(At(kSize / 2, kSize / 2 - 5), kRed);
    EXPECT_EQ(At(kSize / 2, kSize / 2 - 11), kGreen);
}

// A sphere squashed along two axes is no sphere: drawn by its mesh, a flat ellipse.
TEST_F(Compositor, AStretchedSphereIsDrawnAsItsMesh) {
    MakeCamera();
    Ball(rt, Vec3(0, 0, 3), Vec3(2.5f, 0.5f, 0.5f), PrimitiveMesh(PrimitiveType::Sphere), Unlit(Color(1, 0, 0, 1)));
    EXPECT_EQ(At(kSize - 2, kSize / 2), kRed);
    EXPECT_EQ(At(kSize / 2, kSize / 2 + 6), kClear);
}

// Lit and seen in perspective off the camera's axis, the primitive sphere covers the pixels a mesh sphere of
// the same tessellation covers, in the same colours within a few levels, but for a few pixels along the outline.
TEST_F(Compositor, ThePrimitiveSphereLooksLikeItsMeshInPerspective) {
    auto big = std::make_shared<RenderTexture>(96, 96, 24, RenderTextureFormat::ARGB32);
    auto* camera = rt.Create("Camera")->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0.0f));
    camera->SetTargetTexture(big);
    rt.Rt().Get<RenderSettings>().SetAmbientLight(Color(0.3f));
    SceneObject* sun = rt.Create("Sun");
    sun->GetTransform().SetEulerAngles(Vec3(40.0f, -30.0f, 0.0f));
    sun->AddComponent<Light>();
    auto material = std::make_shared<Material>(Shader::Find("Engine/Lit"));
    material->SetColor("_BaseColor", Color(0.9f, 0.6f, 0.3f, 1.0f));
    auto mesh = std::make_shared<const Mesh>(MakeSphere(0.5f));  // the same mesh, but not the primitive's own
    SceneObject* primitive = Ball(rt, Vec3(0.7f, 0.4f, 4.0f), Vec3(1.3f), PrimitiveMesh(PrimitiveType::Sphere), material);
    SceneObject* meshed = Ball(rt, Vec3(0.7f, 0.4f, 4.0f), Vec3(1.3f), mesh, material);
    auto picture = [&](SceneObject* shown, SceneObject* hidden) {
        shown->SetActive(true);
        hidden->SetActive(false);
        rt.Step();
        std::vector<Color32> out;
        EXPECT_TRUE(rt.Rt().Get<RenderSystem>().ReadPixels(*big, out));
        return out;
    };
    const std::vector<Color32> a = picture(primitive, meshed);
    const std::vector<Color32> b = picture(meshed, primitive);
    ASSERT_EQ(a.size(), b.size());
    int covered = 0, outline = 0, shaded = 0, most = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const bool inA = a[i].a > 0, inB = b[i].a > 0;
        covered += inB ? 1 : 0;
        if (inA != inB) {
            ++outline;
            continue;
        }
        const int d = std::max({std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b)});
        most = std::max(most, inA ? d : 0);
        if (inA && d > 3) ++shaded;
    }
    EXPECT_GT(covered, 400);
    EXPECT_LE(outline, 12) << "of " << covered << " pixels";
    // Near the outline a ray meets the true surface where the mesh's faces lie a little inside it.
    EXPECT_LE(shaded, covered / 50) << "of " << covered << " pixels";
    EXPECT_LE(most, 16);
}

// Each mesh shader by its own properties, on a box filling the middle of the picture, with white ambient light
// and no sun so a lit colour is its albedo: the middle pixel, and one a quarter in from the left (the gradient
// runs along the box face's texture x).
struct ShaderCase {
    const char* name;
    const char* shader;
    std::function<void(Material&)> set;
    Color32 middle;
    Color32 left;
};
void PrintTo(const ShaderCase& c, std::ostream* os) { *os << c.name; }

class MeshShaders : public Compositor, public ::testing::WithParamInterface<ShaderCase> {};

TEST_P(MeshShaders, DrawTheirNamedProperties) {
    const ShaderCase& c = GetParam();
    rt.Rt().Get<RenderSettings>().SetAmbientLight(Color(1.0f));
    MakeCamera();
    auto material = std::make_shared<Material>(Shader::Find(c.shader));
    c.set(*material);
    Box(Vec3(0, 0, 3), Vec3(1.5f), material);
    auto near = [](Color32 a, Color32 b) {
        return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3 && a.a == b.a;
    };
    const Color32 middle = At(kSize / 2, kSize / 2), left = At(kSize / 4, kSize / 2);
    EXPECT_TRUE(near(middle, c.middle)) << +middle.r << " " << +middle.g << " " << +middle.b << " " << +middle.a;
    EXPECT_TRUE(near(left, c.left)) << +left.r << " " << +left.g << " " << +left.b << " " << +left.a;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MeshShaders,
    ::testing::Values(
        ShaderCase{"Lit", "Engine/Lit", [](Material& m) { m.SetColor("_BaseColor", Color(0.5f, 0.25f, 1, 1)); },
                   {128, 64, 255, 255}, {128, 64, 255, 255}},
        ShaderCase{"Unlit", "Engine/Unlit", [](Material& m) { m.SetColor("_BaseColor", Color(0, 1, 0, 1)); },
                   kGreen, kGreen},
        ShaderCase{"Voxel", "Engine/Voxel",
                   [](Material& m) {
                       m.SetColor("ColorStart", Color(1, 0, 0, 1));
                       m.SetColor("ColorEnd", Color(0, 0, 1, 1));
                       m.SetFloat("Transition", 0.25f);
                   },
                   {191, 0, 64, 255}, {191, 0, 64, 255}},
        ShaderCase{"Gradient", "Engine/Gradient",
                   [](Material& m) {
                       m.SetInt("_Colors", 2);
                       m.SetColor("_Color0", Color(1, 0, 0, 1));
                       m.SetFloat("_ColorTime0", 0.0f);
                       m.SetColor("_Color1", Color(0, 0, 1, 1));
                       m.SetFloat("_ColorTime1", 1.0f);
                   },
                   // The box spans pixels 4 to 28: pixel 16's centre lies at 0.52 of it, pixel 8's at 0.19.
                   {122, 0, 133, 255}, {207, 0, 48, 255}}),
    [](const ::testing::TestParamInfo<ShaderCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine

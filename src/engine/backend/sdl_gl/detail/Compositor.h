#pragma once
// The window backend's frame: every camera's picture (render-texture cameras first, then the screen's, each
// base camera followed by its overlay stack), the UI of camera canvases inside their camera's picture and
// depth, 3D objects placed in canvases, particles and lines, collider outlines through the live camera, and
// last the overlay canvases over everything. The draws of one rigid mesh part with one material go as one
// instanced draw call; the primitive sphere under a uniform scale is drawn as the sphere itself (a square per
// sphere whose pixels find its surface: SceneShaders.h), which keeps hundreds of voxels cheap on a software
// renderer. A skinned mesh is skinned on the GPU once for all the cameras that draw it (GpuSkinning.h).
// Drawn into the screen's own framebuffer, which Present copies to the window and screenshots read. It is the render data's device (RenderSystem::SetDevice), so on-demand
// camera renders and read-backs come here. Private to the window backend; needs the GL context current.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {
class Camera;
class Canvas;
class Material;
class Renderer;
class Runtime;
class SceneObject;
}  // namespace engine

namespace engine::detail {

class Blitter;
class GlRenderer;
class GlResources;
class GpuSkinning;
class UiPainter;
class Uniforms;
struct GpuTarget;

class Compositor final : public IRenderDevice {
public:
    Compositor();
    ~Compositor() override;
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    /// Shaders, buffers, fonts and sprites; false (error logged) when GL refuses them.
    bool Init();

    /// Draws the runtime's frame into the screen framebuffer of `width` x `height` pixels.
    void DrawFrame(Runtime& runtime, int width, int height);
    /// Copies the last frame to the window's framebuffer (the caller swaps).
    void Present();
    /// True once a frame has been drawn.
    bool HasFrame() const { return m_hasFrame; }
    /// The last frame as RGB rows, top row first; width and height of the screen framebuffer.
    std::vector<std::uint8_t> ReadScreen(int& width, int& height);

    // IRenderDevice
    void RenderCamera(Camera& camera) override;
    bool ReadPixels(const RenderTexture& texture, std::vector<Color32>& out) override;
    bool Blit(Texture& source, RenderTexture& target, const Material* material) override;
    bool ClearColor(RenderTexture& target, const Color& color) override;

    /// Draw calls of the last frame (mesh batches, particle systems, lines, UI flushes), the on-demand camera
    /// renders before it in its frame included.
    int LastDrawCalls() const { return m_lastDrawCalls; }
    /// Triangles of the meshes drawn in the last frame, every instance counted (particles, lines and UI not).
    std::int64_t LastTriangles() const { return m_lastTriangles; }
    /// Renders into a texture left undone so far because the picture would have come out the same.
    std::int64_t KeptPictures() const { return m_keptPictures; }

private:
    struct Surface {
        std::uint32_t fbo = 0;
        int width = 0, height = 0;
    };
    struct Viewport {
        int x = 0, y = 0, width = 1, height = 1;
    };
    /// Where a renderer, particle system or UI item belongs: the world, a camera canvas (drawn by that camera
    /// with the canvas mapping), an overlay canvas, or a world-space canvas.
    struct Placement {
        enum Kind { World, CameraCanvas, OverlayCanvas } kind = World;
        const Canvas* layer = nullptr;    ///< the canvas layer (overlay: the layer it is drawn with)
        const Camera* camera = nullptr;   ///< CameraCanvas: the camera
        float planeDistance = 100.0f;
    };
    struct View;
    struct MeshDraw;
    struct BatchKey;
    struct BatchKeyHash;
    /// One draw call: `count` draws from m_batchMembers[firstMember] on, instanced from firstInstance.
    struct Batch {
        std::size_t firstMember = 0;
        std::size_t firstInstance = 0;
        std::size_t count = 0;
    };
    /// Floats of one instance in the instance buffer: the model matrix, then the normal matrix.
    static constexpr std::size_t kInstanceFloats = 16 + 9;

    void BeginFrameData(Runtime& runtime);
    Placement PlacementOf(const SceneObject& object);
    Placement PlacementOfCanvas(const Canvas* layer) const;
    Mat4 CanvasToWorld(const Camera& camera, float planeDistance) const;

    struct ViewDraws;
    /// Draws the base camera and its overlays; `target` is the render texture's framebuffer when it draws
    /// into one, whose picture is then kept when it would come out the same.
    void RenderStack(Camera& base, const Surface& surface, GpuTarget* target = nullptr);
    void DrawView(const Camera& camera, const Viewport& viewport, float aspect);
    /// The meshes a camera draws, culled, split by blending and sorted.
    void GatherView(const Camera& camera, const Viewport& viewport, float aspect, ViewDraws& out);
    /// Draws what GatherView found, then the camera's canvases, particles and lines.
    void DrawGathered(ViewDraws& draws);
    /// A hash of everything that makes the camera's picture from `draws`; 0 when the picture holds something
    /// it does not cover (canvases, particles, lines, a render texture), which must be drawn every time.
    std::uint64_t PictureSignature(const Camera& camera, const ViewDraws& draws, const Surface& surface) const;
    void ClearCamera(const Camera& camera, const Viewport& viewport, bool overlay);
    void DrawSky(const Viewport& viewport, Color top, Color bottom);
    /// The draws of one renderer's parts (`canvas` maps a canvas-placed renderer into the world), split by
    /// blending; a skinned renderer's bone matrices go to `bones`.
    void AddMeshDraws(const Renderer& renderer, const Mat4& canvas, bool fog, const View& view,
                      std::vector<MeshDraw>& opaque, std::vector<MeshDraw>& transparent, std::vector<Mat4>& bones);
    void DrawMeshes(const View& view, std::vector<MeshDraw>& draws, const std::vector<Mat4>& bones, bool blended);
    void DrawParticlesAndLines(const View& view);
    /// `flipHeight` turns the painter's y-down pixels back (the UI screen's height; 0 for a world canvas).
    void DrawUiItems(const std::vector<const UiDrawItem*>& items, const Mat4& pixelsToClip, float flipHeight,
                     bool depthTest);
    void DrawOverlayCanvases(const Viewport& screen);
    void DrawDebugLines(Runtime& runtime, const Surface& screen);
    void SetFogUniforms(Uniforms& u, bool fogOn, const Viewport& viewport, const Vec3& cameraPos) const;
    void UseMaterial(const Material& material, int kind, Uniforms& uniforms);

    std::unique_ptr<GlRenderer> m_batch;
    std::unique_ptr<UiPainter> m_painter;
    std::unique_ptr<GlResources> m_resources;
    std::unique_ptr<Blitter> m_blitter;
    std::unique_ptr<GpuSkinning> m_skinning;
    std::array<std::uint32_t, 4> m_meshPrograms{};  // by kind (KindIndex)
    std::array<std::unique_ptr<Uniforms>, 4> m_meshUniforms;
    /// The kinds a sphere may be drawn with as the sphere itself: lit, unlit and voxel (not the gradient, whose
    /// colours follow the mesh's texture coordinates).
    static constexpr int kSphereKinds = 3;
    std::array<std::uint32_t, kSphereKinds> m_spherePrograms{};
    std::array<std::unique_ptr<Uniforms>, kSphereKinds> m_sphereUniforms;
    std::uint32_t m_sphereVao = 0, m_sphereVbo = 0;
    std::unique_ptr<Uniforms> m_billboardUniforms;
    std::uint32_t m_billboardProgram = 0;
    std::uint32_t m_billboardVao = 0, m_billboardVbo = 0;
    std::uint32_t m_dotTexture = 0;

    // This frame's data.
    Runtime* m_runtime = nullptr;
    std::int64_t m_dataFrame = -1;
    std::vector<UiDrawItem> m_uiItems;
    std::unordered_map<const SceneObject*, Placement> m_placements;  // this frame's, by object
    Vec2 m_uiScreen{1.0f};
    Vec3 m_lightDir{0.0f, -1.0f, 0.0f};
    Vec3 m_lightColor{0.0f};
    Vec3 m_ambient{1.0f};
    int m_fogMode = 0;
    Vec3 m_fogParams{0.0f};
    Vec3 m_fogColor{1.0f};
    bool m_fogGradient = false;
    Vec3 m_fogTop{1.0f}, m_fogBottom{1.0f};
    Color m_skyTop{1.0f}, m_skyBottom{1.0f};

    std::vector<Mat4> m_skin;  // one renderer's bone matrices, kept for its capacity
    std::unique_ptr<ViewDraws> m_viewDrawsStore;  // one view's draws, kept for their capacity
    std::int64_t m_keptPictures = 0;
    // One DrawMeshes call's batches, kept for their capacity.
    std::vector<Batch> m_batches;
    std::vector<std::size_t> m_batchMembers;
    std::vector<std::vector<std::size_t>> m_groups;
    std::vector<float> m_instances;
    std::uint32_t m_instanceVbo = 0;
    bool m_hasFrame = false;
    int m_drawCalls = 0;          // since the last frame ended
    std::int64_t m_triangles = 0;
    int m_lastDrawCalls = 0;
    std::int64_t m_lastTriangles = 0;
    int m_screenWidth = 0, m_screenHeight = 0;
    std::unordered_set<std::string> m_warned;
};

}  // namespace engine::detail

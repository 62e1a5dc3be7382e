#pragma once
// The GPU copies of the render data: meshes (vertex and index buffers), render textures (framebuffers with a
// colour texture and a depth buffer), 2D textures, and the screen's own framebuffer. Each copy is made on
// first use, refreshed when its source changes and freed once its source is gone (or released). Private to
// the window backend; needs the GL context current.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {
class RenderTexture;
class Texture;
}  // namespace engine

namespace engine::detail {

/// One vertex of a mesh's vertex buffer (attributes 0-5 of SceneShaders.h).
struct GpuMeshVertex {
    float position[3];
    float normal[3];
    std::uint8_t color[4];
    float uv[2];
    std::uint8_t bones[4];
    float weights[4];
};

struct GpuMesh {
    std::uint32_t vao = 0, vbo = 0, ebo = 0;
    std::weak_ptr<const Mesh> source;
    std::uint32_t revision = 0;
    std::uint64_t upload = 0;  // which upload made these buffers, unique for the run
    std::size_t vertexCount = 0;
    std::size_t indexCount = 0;
    std::vector<SubMesh> subMeshes;
};

/// A framebuffer with a colour texture and (optionally) a depth buffer.
struct GpuTarget {
    std::uint32_t fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool hdr = false;
    bool hasDepth = false;
    bool rendered = false;       // a camera, a clear or a blit drew into it since it was made
    std::uint32_t releases = 0;  // the source's release count when it was made
    std::uint64_t picture = 0;   // the signature of the view a camera last drew into it; 0 after anything else
};

class GlResources {
public:
    GlResources() = default;
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    /// The mesh's buffers, uploaded or refreshed as needed; null for an empty mesh.
    GpuMesh* Mesh(const std::shared_ptr<const engine::Mesh>& mesh);
    /// The texture's framebuffer, made (creating the texture when it is not) as needed; null when it cannot be.
    GpuTarget* Target(RenderTexture& texture);
    /// The texture's framebuffer as it is, never made here; null when there is none or it no longer fits the
    /// texture (released, resized).
    GpuTarget* ExistingTarget(const RenderTexture& texture);
    /// The GL texture that shows texture `id` (a render texture's colour, a 2D texture uploaded as needed); 0
    /// when no such texture exists. `bottomUp` tells whether row 0 of the GL texture is the picture's bottom.
    std::uint32_t TextureFor(std::uint64_t id, bool& bottomUp);
    std::uint32_t TextureFor(Texture& texture, bool& bottomUp);

    /// The screen's framebuffer at `width` x `height` (remade on a size change).
    GpuTarget& Screen(int width, int height);

    /// Frees the copies whose source is gone or released.
    void Collect();

private:
    struct Gpu2D {
        std::uint32_t texture = 0;
        std::uint32_t revision = 0;
    };
    std::unordered_map<const engine::Mesh*, GpuMesh> m_meshes;
    std::unordered_map<std::uint64_t, GpuTarget> m_targets;
    std::unordered_map<std::uint64_t, Gpu2D> m_textures;
    std::unordered_map<std::uint64_t, std::pair<int, int>> m_refused;  // render textures GL refused, at that size
    GpuTarget m_screen;
};

/// Frees a framebuffer's GL objects.
void FreeTarget(GpuTarget& target);
/// Makes a framebuffer (RGBA8, or 16-bit float with `hdr`, plus a 24-bit depth buffer with `depth`); false when
/// GL refuses it (error logged).
bool MakeTarget(GpuTarget& target, int width, int height, bool hdr, bool depth);

}  // namespace engine::detail

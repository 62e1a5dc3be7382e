#pragma once
// Skinning on the GPU, once for every view that draws a skinned mesh. A transform-feedback pass runs the bones
// over the mesh's vertices into a buffer of the renderer's own; each camera then draws those vertices as they
// are, placed by its model matrix. The pass runs again only when the mesh's buffers or a bone matrix changed
// since (so a doll seen by the game camera and five silhouette cameras is skinned once a frame, and one posed
// between two on-demand renders in one frame is skinned twice). What a view draws is what skinning in its own
// vertex shader gave: the same operations in the same order. Private to the window backend; needs the GL
// context current.
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace engine::detail {

struct GpuMesh;

class GpuSkinning {
public:
    GpuSkinning() = default;
    ~GpuSkinning();
    GpuSkinning(const GpuSkinning&) = delete;
    GpuSkinning& operator=(const GpuSkinning&) = delete;

    /// Links the skinning program; false (error logged) when GL refuses it.
    bool Init();

    /// The vertex array that draws `mesh` (with its own index buffer) as `renderer`'s bone matrices `bones`
    /// move it, vertices no bone moves placed by `rigid`: attribute 0 the skinned position (with its w), 1 the
    /// skinned normal, 2 and 3 the mesh's colour and uv. Skinned here when nothing is kept for that mesh with
    /// those matrices. Valid until the next call for the same renderer or the next BeginFrame.
    std::uint32_t Skinned(const Renderer& renderer, const GpuMesh& mesh, std::span<const Mat4> bones, const Mat4& rigid);

    /// Frees what renderers not drawn in the last frame kept (gone, hidden or culled); call once a frame.
    void BeginFrame();
    /// Skinning passes run since the start (a test reads how often a mesh was skinned).
    std::int64_t Passes() const { return m_passes; }

private:
    struct Entry {
        std::uint32_t vao = 0, vbo = 0;
        std::size_t capacity = 0;  // vertices the buffer holds
        std::uint64_t upload = 0;  // the mesh upload skinned (GpuMesh::upload); 0 for none
        std::vector<Mat4> bones;
        Mat4 rigid{1.0f};
        std::int64_t frame = 0;  // the last frame it was drawn in
    };
    static void Free(Entry& entry);

    std::uint32_t m_program = 0;
    int m_rigidUniform = -1, m_bonesUniform = -1;
    std::unordered_map<const Renderer*, Entry> m_entries;
    std::int64_t m_frame = 0;
    std::int64_t m_passes = 0;
};

}  // namespace engine::detail

#pragma once
// Mesh data: vertices with normals, colours, texture coordinates and skin weights; triangles grouped in
// sub-meshes; bind poses; combining several meshes into one. Plain data with no GPU side: the window backend
// uploads it, physics, effects and tools read it.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SharedFieldType.h"
#include "engine/render/Bounds.h"

namespace engine {

/// A colour of four bytes in display (sRGB) space, as the palette writes them.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    /// Each byte over 255.
    Color ToColor() const;
    /// Each channel clamped to [0, 1] and rounded to the nearest byte.
    static Color32 From(const Color& c);
    friend bool operator==(const Color32& x, const Color32& y) = default;
};

/// The bones that move one vertex: up to four, heaviest first, weights summing to 1 (unused slots weigh 0).
struct BoneWeight {
    std::array<int, 4> boneIndex{0, 0, 0, 0};  ///< into the mesh's bind poses and its renderer's bones
    std::array<float, 4> weight{0.0f, 0.0f, 0.0f, 0.0f};
};

/// A range of the index list drawn with one material.
struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
    std::string material;  ///< the name the model gave its material; may be empty
};

class Mesh {
public:
    std::string name;
    std::vector<Vec3> vertices;           ///< mesh space
    std::vector<Vec3> normals;            ///< empty or one unit normal per vertex
    std::vector<Color32> colors;          ///< empty or one per vertex
    std::vector<Vec2> uv;                 ///< empty or one per vertex
    /// Four-component texture channels by number (tools and shaders that read more than `uv`), each empty or
    /// one entry per vertex. Channel 0 is `uv` widened: SetUVs(0, ...) writes both.
    std::vector<std::vector<Vec4>> uvChannels;
    std::vector<BoneWeight> boneWeights;  ///< empty (a rigid mesh) or one per vertex
    /// Per bone: mesh space at bind time into that bone's space (the inverse of the bone's bind placement).
    std::vector<Mat4> bindposes;
    /// Triangles, three indices each; cross(b - a, c - a) points out of the surface.
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    Bounds bounds;  ///< of the vertices, mesh space; RecalculateBounds sets it

    std::size_t VertexCount() const { return vertices.size(); }
    static constexpr int kMaxUVChannels = 8;
    /// Writes texture channel `channel` (0..7); false (error in the log, nothing changed) for another number.
    bool SetUVs(int channel, std::vector<Vec4> values);
    /// Texture channel `channel` as four components; channel 0 falls back to `uv` (z = w = 0). Empty when the
    /// channel is missing or the number is outside 0..7.
    std::vector<Vec4> GetUVs(int channel) const;
    bool IsSkinned() const { return !boneWeights.empty(); }
    void RecalculateBounds();
    /// Recomputes every normal as the area-weighted average of the faces around the vertex (shared vertices
    /// give smooth shading; vertices of their own per face give flat shading).
    void RecalculateNormals();
    /// Call after changing the arrays of a mesh that is being drawn: the window backend uploads it again.
    void MarkChanged() { ++revision; }
    std::uint32_t revision = 0;  ///< bumped by MarkChanged
    /// Empty when the arrays agree (every per-vertex array empty or one entry per vertex, indices in range and
    /// a multiple of three, bone indices below the bind-pose count, sub-meshes inside the index list);
    /// otherwise what is wrong.
    std::string Validate() const;
};

/// One part of a combined mesh: the mesh (its sub-mesh `subMeshIndex`, or all of it when -1) placed by
/// `transform`.
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    int subMeshIndex = -1;
    Mat4 transform{1.0f};
};

/// Fills `out` with the parts, in order: vertices and normals through each part's transform (with
/// `useMatrices`), colours, texture coordinates and triangles appended. With `mergeSubMeshes` the result has
/// one sub-mesh; otherwise one per part. Per-vertex arrays that only some parts have are filled for the others
/// (white, zero coordinates, normals recomputed) so every array keeps one entry per vertex; bone weights and
/// bind poses are dropped. Parts without a mesh are skipped with a warning. Bounds are recomputed.
void CombineMeshes(std::span<const CombineInstance> parts, Mesh& out, bool mergeSubMeshes = true,
                   bool useMatrices = true);

/// Skins `mesh` with one matrix per bone (mesh space at bind time into the output space: the bone's
/// placement now times its bind pose), writing every vertex into `positions` and, when given, every normal
/// into `normals`. A mesh without bone weights is transformed by `rigid` instead.
void SkinVertices(const Mesh& mesh, std::span<const Mat4> boneMatrices, const Mat4& rigid, std::vector<Vec3>& positions,
                  std::vector<Vec3>* normals);
/// The box around the vertices SkinVertices gives, without keeping them (Bounds::Around of its positions).
Bounds SkinnedBounds(const Mesh& mesh, std::span<const Mat4> boneMatrices, const Mat4& rigid);

/// A renderer's mesh is shared by its copies (content names a primitive: MeshPrimitives.h).
template <>
struct FieldTypeTrait<std::shared_ptr<const Mesh>> : SharedFieldTrait<Mesh> {};

}  // namespace engine

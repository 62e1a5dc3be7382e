#pragma once
// The toolkit's editable mesh: growable lists of vertices, normals, triangle indices, colours and any number of
// four-component texture channels, filled by the generators, the path builder, the hull and the batchers and
// then turned into an engine mesh in one call. Channels are made in order: channel c exists once channels
// 0 .. c - 1 do.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Mesh;
}

namespace Korvo::TechArt::Tools::Geometry::Data {

class SimpleMesh {
public:
    /// Every list empty, no texture channel.
    explicit SimpleMesh(std::string name = {});

    const std::string& Name() const { return m_name; }
    int VCount() const { return static_cast<int>(m_vertices.size()); }
    /// Copies of the lists.
    std::vector<engine::Vec3> Vertices() const { return m_vertices; }
    std::vector<engine::Vec3> Normals() const { return m_normals; }
    std::vector<int> Tris() const { return m_tris; }
    const std::vector<engine::Color>& Colors() const { return m_colors; }
    /// How many texture channels there are.
    int UVCount() const { return static_cast<int>(m_uvs.size()); }
    /// A copy of channel `index`; empty, with an error, when there is no such channel.
    std::optional<std::vector<engine::Vec4>> GetUV(int index) const;

    void AddVertices(const std::vector<engine::Vec3>& list);
    void AddNormals(const std::vector<engine::Vec3>& list);
    void AddColors(const std::vector<engine::Color>& list);
    /// Appends every index, each plus 0 with `absoluteIndex`, else plus the vertex count now (so triangles given
    /// relative to the vertices about to be appended land on them).
    void AddTris(const std::vector<int>& list, bool absoluteIndex);
    /// Appends to channel `index`; an index one past the last channel first makes that channel. Any later index
    /// is refused (false, error in the log, nothing changed).
    bool AddUV(const std::vector<engine::Vec4>& list, int index);
    /// Every entry of channel `index` set to `value`; false (error) when there is no such channel.
    bool SetUV(const engine::Vec4& value, int index);
    /// The mesh's own lists, for the caller to edit in place.
    std::vector<engine::Vec3>& LinkVertices() { return m_vertices; }
    std::vector<engine::Vec3>& LinkNormals() { return m_normals; }
    /// Null (error in the log) when there is no such channel.
    std::vector<engine::Vec4>* LinkUV(int index);

    /// Appends `other` moved by `modelToWorld`: its triangles (offset by this mesh's vertex count), its texture
    /// channels into the channels this mesh has (channels only `other` has, and colours, are not copied), its
    /// vertices as points and its normals as directions (normalised).
    void Append(const SimpleMesh& other, const engine::Mat4& modelToWorld);
    /// Replaces the vertices, the triangles (of sub-mesh 0) and the normals by the engine mesh's, and the content
    /// of every channel this mesh already has by the engine mesh's channel of that number. Name and colours stay.
    void FromMesh(const engine::Mesh& mesh);
    /// Writes the mesh into `mesh` (a new one when null) and returns it: cleared, named, vertices, triangles as
    /// sub-mesh 0, normals, colours when there are any, every texture channel, bounds. Null, with an error and
    /// `mesh` untouched, when the lists disagree (an index outside the vertices, a count not a multiple of 3, a
    /// per-vertex list of another length, more than the engine's channels).
    std::shared_ptr<engine::Mesh> ToMesh(std::shared_ptr<engine::Mesh> mesh = nullptr) const;

private:
    std::string m_name;
    std::vector<engine::Vec3> m_vertices;
    std::vector<engine::Vec3> m_normals;
    std::vector<int> m_tris;
    std::vector<engine::Color> m_colors;
    std::vector<std::vector<engine::Vec4>> m_uvs;
};

/// The triangle indices of sub-mesh `subMesh` of an engine mesh (all of them for sub-mesh 0 of a mesh that
/// lists no sub-meshes); empty when it has no such sub-mesh.
std::vector<int> SubMeshTriangles(const engine::Mesh& mesh, int subMesh);
/// How many sub-meshes an engine mesh has (1 when it lists none but has triangles).
int SubMeshCount(const engine::Mesh& mesh);

}  // namespace Korvo::TechArt::Tools::Geometry::Data

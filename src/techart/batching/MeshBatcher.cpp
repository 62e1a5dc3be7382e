/*
 * Joins scene meshes by carrying their vertices and normals through world space into one parent's
 * space. The first Batch appends one sub-mesh to a growing SimpleMesh and makes its checks before
 * the first append; the second loops over objects and fills plain arrays that become a new engine
 * mesh. Helpers fill in what a source lacks, one entry per vertex, so that the arrays stay
 * parallel. UVBatcher can then lay the sources' coordinates out over such a mesh.
 */
#include "techart/batching/MeshBatcher.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace Korvo::TechArt::Tools::Geometry::Batcher::Scripts::MeshHelpers::Batching {

namespace {
using engine::Vec3;
using engine::Vec4;

/// The colours of `mesh`, white for each vertex when it has none.
std::vector<engine::Color> ColorsOf(const engine::Mesh& mesh) {
    std::vector<engine::Color> colors;
    colors.reserve(mesh.VertexCount());
    // An array of any length but the vertex count is taken as missing, so the result has one
    // colour per vertex and can be appended beside the merged vertices.
    if (mesh.colors.size() == mesh.VertexCount())
        for (const engine::Color32& c : mesh.colors) colors.push_back(c.ToColor());
    else
        colors.assign(mesh.VertexCount(), engine::Color(1.0f));
    return colors;
}

/// Channel `channel` of `mesh`, one zero entry per vertex when it has none.
std::vector<Vec4> ChannelOf(const engine::Mesh& mesh, int channel) {
    std::vector<Vec4> uv = mesh.GetUVs(channel);
    if (uv.size() != mesh.VertexCount()) uv.assign(mesh.VertexCount(), Vec4(0.0f));
    return uv;
}

/// The normals of `mesh`; the ones its faces make when it has none.
std::vector<Vec3> NormalsOf(const engine::Mesh& mesh) {
    if (mesh.normals.size() == mesh.VertexCount()) return mesh.normals;
    // The normals are worked out on a scratch mesh, because the source is read-only here and other
    // objects may share it. Positions and indices are all that is copied.
    engine::Mesh copy;
    copy.vertices = mesh.vertices;
    copy.indices = mesh.indices;
    copy.RecalculateNormals();
    return copy.normals;
}

std::string NameOf(const engine::MeshFilter& filter) { return "'" + filter.Object().Name() + "'"; }
}  // namespace

bool MeshBatcher::Batch(const Settings::BatchSettings& settings, Data::SimpleMesh& simpleMesh,
                        const engine::MeshFilter& filter, int submeshIndex, const engine::Transform& parent) {
    const char* where = "MeshBatcher -> Batch";
    const engine::Mesh* mesh = filter.SharedMesh().get();
    if (!mesh) {
        engine::log::Error(std::string(where) + ": " + NameOf(filter) + " has no mesh!");
        return false;
    }
    if (submeshIndex < 0 || submeshIndex >= Data::SubMeshCount(*mesh)) {
        engine::log::Error(std::string(where) + ": " + NameOf(filter) + " has no sub-mesh " + std::to_string(submeshIndex) +
                           "!");
        return false;
    }
    if (!settings.Check(where)) return false;
    // Zero channels pass, as on a new mesh. Otherwise the numbers must agree: a mesh with 2
    // channels refuses settings that make 3. What the channels hold is not compared, so calls for
    // one mesh have to use the same settings.
    if (simpleMesh.UVCount() != 0 && simpleMesh.UVCount() != settings.ChannelCount()) {
        engine::log::Error(std::string(where) + ": the merged mesh has " + std::to_string(simpleMesh.UVCount()) +
                           " texture channels and the settings make " + std::to_string(settings.ChannelCount()) + "!");
        return false;
    }
    // The whole source mesh counts, even for a small sub-mesh, since all its vertices are
    // appended. With 64000 in place, a source of 1000 fits and one of 1001 does not. This refusal
    // logs nothing, unlike the ones above.
    if (static_cast<long long>(simpleMesh.VCount()) + static_cast<long long>(mesh->VertexCount()) > MaxVerticesCount)
        return false;

    std::vector<Vec3> vertices, normals;
    MergeVertices(vertices, filter, parent, Vec3(0.0f));
    MergeNormals(normals, filter, parent);
    simpleMesh.AddTris(Data::SubMeshTriangles(*mesh, submeshIndex), false);
    simpleMesh.AddVertices(vertices);
    simpleMesh.AddNormals(normals);
    if (settings.UV0) MergeUVs(0, simpleMesh, *mesh);
    if (settings.UV1) MergeUVs(1, simpleMesh, *mesh);
    if (settings.Colors) simpleMesh.AddColors(ColorsOf(*mesh));
    if (settings.Pivots.Write) {
        // The source's origin is put into the same space as the merged vertices. With an
        // unrotated, unscaled parent at (10, 0, 0), a source at (12, 0, 5) writes (2, 0, 5, 0) for
        // each of its vertices.
        const Vec3 pivot = parent.InverseTransformPoint(filter.GetTransform().Position());
        WritePivot(*mesh, pivot, simpleMesh, settings.Pivots.UVIndex);
    }
    return true;
}

std::shared_ptr<engine::Mesh> MeshBatcher::Batch(const std::vector<engine::SceneObject*>& objects,
                                                 const engine::Transform& parent, const Vec3& pivot,
                                                 const Settings::BatchSettings& settings, const std::string& name) {
    std::vector<int> tris;
    std::vector<Vec3> vertices, normals;
    std::vector<engine::Color32> colors;
    std::vector<Vec4> uv0, uv1;
    for (engine::SceneObject* object : objects) {
        const engine::MeshFilter* filter = object ? object->GetComponent<engine::MeshFilter>() : nullptr;
        if (!filter || !filter->SharedMesh()) {
            engine::log::Warning("MeshBatcher -> Batch: " + (object ? "'" + object->Name() + "'" : std::string("an object")) +
                                 " has no mesh; it is left out.");
            continue;
        }
        const engine::Mesh& mesh = *filter->SharedMesh();
        // The triangles must come before the vertices, because the vertex count so far is their
        // shift. After a first source of 24 vertices, index 5 of the second becomes 29; after
        // MergeVertices the shift would be too large by the source's own size.
        MergeTris(tris, static_cast<int>(vertices.size()), *filter, 0);
        MergeVertices(vertices, *filter, parent, pivot);
        MergeNormals(normals, *filter, parent);
        if (settings.Colors)
            for (const engine::Color& c : ColorsOf(mesh)) colors.push_back(engine::Color32::From(c));
        if (settings.UV0) {
            const std::vector<Vec4> uv = ChannelOf(mesh, 0);
            uv0.insert(uv0.end(), uv.begin(), uv.end());
        }
        if (settings.UV1) {
            const std::vector<Vec4> uv = ChannelOf(mesh, 1);
            uv1.insert(uv1.end(), uv.begin(), uv.end());
        }
    }
    auto out = std::make_shared<engine::Mesh>();
    out->name = name;
    out->vertices = std::move(vertices);
    out->indices.assign(tris.begin(), tris.end());
    // Without triangles the mesh gets no sub-mesh at all rather than an empty one.
    if (!out->indices.empty()) out->subMeshes.push_back({0, static_cast<std::uint32_t>(out->indices.size()), {}});
    out->normals = std::move(normals);
    if (settings.Colors) out->colors = std::move(colors);
    if (settings.UV0) out->SetUVs(0, std::move(uv0));
    if (settings.UV1) out->SetUVs(1, std::move(uv1));
    out->RecalculateBounds();
    return out;
}

void MeshBatcher::MergeTris(std::vector<int>& tris, int vertexCount, const engine::MeshFilter& filter, int submeshIndex) {
    if (!filter.SharedMesh()) return;
    for (int i : Data::SubMeshTriangles(*filter.SharedMesh(), submeshIndex)) tris.push_back(i + vertexCount);
}

void MeshBatcher::MergeVertices(std::vector<Vec3>& vertices, const engine::MeshFilter& filter,
                                const engine::Transform& parent, const Vec3&) {
    if (!filter.SharedMesh()) return;
    const engine::Transform& from = filter.GetTransform();
    for (const Vec3& v : filter.SharedMesh()->vertices) vertices.push_back(parent.InverseTransformPoint(from.TransformPoint(v)));
}

void MeshBatcher::MergeNormals(std::vector<Vec3>& normals, const engine::MeshFilter& filter, const engine::Transform& parent) {
    if (!filter.SharedMesh()) return;
    const engine::Transform& from = filter.GetTransform();
    // Normals are turned as directions, so the objects' positions do not shift them.
    for (const Vec3& n : NormalsOf(*filter.SharedMesh()))
        normals.push_back(parent.InverseTransformDirection(from.TransformDirection(n)));
}

bool MeshBatcher::MergeUVs(int channel, Data::SimpleMesh& simpleMesh, const engine::Mesh& mesh) {
    return simpleMesh.AddUV(ChannelOf(mesh, channel), channel);
}

bool MeshBatcher::WritePivot(const engine::Mesh& mesh, const Vec3& pivot, Data::SimpleMesh& intoMesh, int intoChannel) {
    return intoMesh.AddUV(std::vector<Vec4>(mesh.VertexCount(), Vec4(pivot, 0.0f)), intoChannel);
}

bool UVBatcher::Batch(engine::Mesh& mesh, const std::vector<engine::SceneObject*>& objects, int index) {
    const char* where = "UVBatcher -> Batch";
    if (objects.empty()) {
        engine::log::Error(std::string(where) + ": there are no objects to lay out!");
        return false;
    }
    const int n = static_cast<int>(objects.size());
    // The last row of the grid may be partly empty: 5 objects give 3 columns and 2 rows.
    const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    const int rows = static_cast<int>(std::ceil(static_cast<float>(n) * (1.0f / static_cast<float>(cols))));
    std::vector<Vec4> out;
    for (int i = 0; i < n; ++i) {
        const engine::SceneObject* object = objects[static_cast<std::size_t>(i)];
        const engine::MeshFilter* filter = object ? object->GetComponent<engine::MeshFilter>() : nullptr;
        if (!filter || !filter->SharedMesh()) {
            engine::log::Error(std::string(where) + ": object " + std::to_string(i) + " has no mesh!");
            return false;
        }
        const float col = static_cast<float>(i % cols), row = static_cast<float>(i / cols);
        const float w = 1.0f / static_cast<float>(cols), h = 1.0f / static_cast<float>(rows);
        // Object 4 of those 5 sits in column 1, row 1, in a cell 1/3 wide and 1/2 high, so its
        // (0.5, 0.5) lands on (0.5, 0.75). Coordinates are not wrapped: one outside 0 to 1 leaves
        // the object's own cell.
        for (const Vec4& uv : filter->SharedMesh()->GetUVs(index)) out.emplace_back(w * col + w * uv.x, h * row + h * uv.y, 0.0f, 0.0f);
    }
    // Coordinates and vertices are matched by position alone, so the objects have to be listed in
    // the order they were merged. The results are still in a local list here, which is why a
    // refusal leaves the mesh untouched.
    if (out.size() != mesh.VertexCount()) {
        engine::log::Error(std::string(where) + ": " + std::to_string(out.size()) + " coordinates for the " +
                           std::to_string(mesh.VertexCount()) + " vertices of '" + mesh.name + "'!");
        return false;
    }
    if (!mesh.SetUVs(index, std::move(out))) return false;
    mesh.MarkChanged();
    return true;
}

}  // namespace Korvo::TechArt::Tools::Geometry::Batcher::Scripts::MeshHelpers::Batching

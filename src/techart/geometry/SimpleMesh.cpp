/*
 * Collects mesh data in separate lists and copies it to and from an engine mesh. The Add methods
 * do not compare list lengths, so the lists may disagree while a mesh is being built; ToMesh
 * checks them against the vertex count before it touches the engine mesh. Relative triangles take
 * their offset from the current vertex count, so AddTris has to run before AddVertices for the
 * same piece, the order Append follows. The two free functions read an engine mesh by sub-mesh,
 * and FromMesh uses one of them.
 */
#include "techart/geometry/SimpleMesh.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace Korvo::TechArt::Tools::Geometry::Data {

namespace {
using engine::Vec3;
using engine::Vec4;

// Returns false so that SetUV can log and fail in one statement; GetUV and LinkUV ignore the
// result and return their own empty value.
bool MissingChannel(const char* where, int index, std::size_t count) {
    engine::log::Error(std::string("SimpleMesh -> ") + where + ": there is no texture channel " +
                       std::to_string(index) + " (" + std::to_string(count) + " channels)!");
    return false;
}
}  // namespace

SimpleMesh::SimpleMesh(std::string name) : m_name(std::move(name)) {}

std::optional<std::vector<Vec4>> SimpleMesh::GetUV(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_uvs.size()) {
        MissingChannel("GetUV", index, m_uvs.size());
        return std::nullopt;
    }
    return m_uvs[static_cast<std::size_t>(index)];
}

void SimpleMesh::AddVertices(const std::vector<Vec3>& list) { m_vertices.insert(m_vertices.end(), list.begin(), list.end()); }
void SimpleMesh::AddNormals(const std::vector<Vec3>& list) { m_normals.insert(m_normals.end(), list.begin(), list.end()); }
void SimpleMesh::AddColors(const std::vector<engine::Color>& list) {
    m_colors.insert(m_colors.end(), list.begin(), list.end());
}

void SimpleMesh::AddTris(const std::vector<int>& list, bool absoluteIndex) {
    // With 4 vertices already present, relative indices 0, 1, 2 become 4, 5, 6.
    const int offset = absoluteIndex ? 0 : VCount();
    m_tris.reserve(m_tris.size() + list.size());
    for (int i : list) m_tris.push_back(i + offset);
}

bool SimpleMesh::AddUV(const std::vector<Vec4>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) > m_uvs.size()) {
        engine::log::Error("SimpleMesh -> AddUV: channel " + std::to_string(index) + " is past the next free channel " +
                           std::to_string(m_uvs.size()) + "; channels are made in order!");
        return false;
    }
    if (static_cast<std::size_t>(index) == m_uvs.size()) m_uvs.emplace_back();
    auto& channel = m_uvs[static_cast<std::size_t>(index)];
    channel.insert(channel.end(), list.begin(), list.end());
    return true;
}

bool SimpleMesh::SetUV(const Vec4& value, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_uvs.size()) return MissingChannel("SetUV", index, m_uvs.size());
    for (Vec4& v : m_uvs[static_cast<std::size_t>(index)]) v = value;
    return true;
}

// The pointer goes stale when AddUV makes a further channel, because growing m_uvs can move the
// channel vectors.
std::vector<Vec4>* SimpleMesh::LinkUV(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_uvs.size()) {
        MissingChannel("LinkUV", index, m_uvs.size());
        return nullptr;
    }
    return &m_uvs[static_cast<std::size_t>(index)];
}

void SimpleMesh::Append(const SimpleMesh& other, const engine::Mat4& modelToWorld) {
    AddTris(other.m_tris, false);
    // A channel missing from `other` is not padded; if it already holds entries here, the caller
    // has to add the rest before ToMesh will take it.
    for (std::size_t c = 0; c < m_uvs.size() && c < other.m_uvs.size(); ++c) AddUV(other.m_uvs[c], static_cast<int>(c));
    m_vertices.reserve(m_vertices.size() + other.m_vertices.size());
    for (const Vec3& v : other.m_vertices) m_vertices.emplace_back(modelToWorld * Vec4(v, 1.0f));
    m_normals.reserve(m_normals.size() + other.m_normals.size());
    for (const Vec3& n : other.m_normals) {
        // w = 0 keeps the translation out of a direction; w = 1 above lets it move the points.
        const Vec4 d = modelToWorld * Vec4(n, 0.0f);
        const float length = glm::length(d);
        // A normal the matrix shrinks to almost nothing becomes zero instead of being divided by a
        // length near 0.
        m_normals.emplace_back(length > engine::math::kEpsilon ? Vec3(d / length) : Vec3(0.0f));
    }
}

void SimpleMesh::FromMesh(const engine::Mesh& mesh) {
    m_vertices = mesh.vertices;
    m_tris = SubMeshTriangles(mesh, 0);
    m_normals = mesh.normals;
    // The loop runs over this mesh's own channels, so one without channels takes no texture
    // coordinates; make them with AddUV first.
    for (std::size_t c = 0; c < m_uvs.size(); ++c) m_uvs[c] = mesh.GetUVs(static_cast<int>(c));
}

std::shared_ptr<engine::Mesh> SimpleMesh::ToMesh(std::shared_ptr<engine::Mesh> mesh) const {
    const std::size_t n = m_vertices.size();
    auto refuse = [this](const std::string& what) {
        engine::log::Error("SimpleMesh -> ToMesh: mesh '" + m_name + "': " + what + "!");
        return std::shared_ptr<engine::Mesh>();
    };
    // All the checks run before `mesh` is created or written, which is what leaves the caller's
    // mesh as it was on refusal.
    if (m_tris.size() % 3 != 0) return refuse(std::to_string(m_tris.size()) + " triangle indices are not whole triangles");
    for (int i : m_tris)
        if (i < 0 || static_cast<std::size_t>(i) >= n)
            return refuse("triangle index " + std::to_string(i) + " is outside the " + std::to_string(n) + " vertices");
    auto perVertex = [n](std::size_t size) { return size == 0 || size == n; };
    if (!perVertex(m_normals.size()))
        return refuse(std::to_string(m_normals.size()) + " normals for " + std::to_string(n) + " vertices");
    if (!perVertex(m_colors.size()))
        return refuse(std::to_string(m_colors.size()) + " colours for " + std::to_string(n) + " vertices");
    if (m_uvs.size() > static_cast<std::size_t>(engine::Mesh::kMaxUVChannels))
        return refuse(std::to_string(m_uvs.size()) + " texture channels");
    for (std::size_t c = 0; c < m_uvs.size(); ++c)
        if (!perVertex(m_uvs[c].size()))
            return refuse(std::to_string(m_uvs[c].size()) + " entries in texture channel " + std::to_string(c) + " for " +
                          std::to_string(n) + " vertices");

    if (!mesh) mesh = std::make_shared<engine::Mesh>();
    engine::Mesh& out = *mesh;
    // Assigning a fresh Mesh below would also replace the revision, so the old one is carried
    // across before MarkChanged runs.
    const std::uint32_t revision = out.revision;
    out = engine::Mesh();
    out.revision = revision;
    out.name = m_name;
    out.vertices = m_vertices;
    out.indices.assign(m_tris.begin(), m_tris.end());
    if (!m_tris.empty()) out.subMeshes.push_back({0, static_cast<std::uint32_t>(m_tris.size()), {}});
    out.normals = m_normals;
    if (!m_colors.empty()) {
        out.colors.reserve(n);
        for (const engine::Color& c : m_colors) out.colors.push_back(engine::Color32::From(c));
    }
    for (std::size_t c = 0; c < m_uvs.size(); ++c) out.SetUVs(static_cast<int>(c), m_uvs[c]);
    out.RecalculateBounds();
    out.MarkChanged();
    return mesh;
}

std::vector<int> SubMeshTriangles(const engine::Mesh& mesh, int subMesh) {
    if (mesh.subMeshes.empty()) {
        if (subMesh != 0) return {};
        return std::vector<int>(mesh.indices.begin(), mesh.indices.end());
    }
    if (subMesh < 0 || static_cast<std::size_t>(subMesh) >= mesh.subMeshes.size()) return {};
    const engine::SubMesh& s = mesh.subMeshes[static_cast<std::size_t>(subMesh)];
    // Both ends are clamped to the index list: with 9 indices, a sub-mesh at 6 with count 6 yields
    // indices 6 to 8, and one starting at 12 yields start = end = 9, an empty list.
    const std::size_t end = std::min<std::size_t>(mesh.indices.size(), std::size_t(s.indexStart) + s.indexCount);
    const std::size_t start = std::min<std::size_t>(s.indexStart, end);
    return std::vector<int>(mesh.indices.begin() + static_cast<std::ptrdiff_t>(start),
                            mesh.indices.begin() + static_cast<std::ptrdiff_t>(end));
}

int SubMeshCount(const engine::Mesh& mesh) {
    if (!mesh.subMeshes.empty()) return static_cast<int>(mesh.subMeshes.size());
    return mesh.indices.empty() ? 0 : 1;
}

}  // namespace Korvo::TechArt::Tools::Geometry::Data

/*
 * Sweeps a flat sector along a path into one growing mesh. Place positions the sector for a
 * sample, and the caps and rings append the result. Triangles always go in before their vertices,
 * because relative indices count from the mesh's vertex count at that moment. AddSector finds the
 * previous ring purely as the last vertices of the mesh, so nothing may be appended between one
 * ring and the next. The coordinate check runs before anything is appended, so a refused call
 * leaves the mesh unchanged.
 */
#include "techart/geometry/PathMeshBuilder.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace Korvo::TechArt::Tools::Geometry::Builders::Path {

// Keeps the sector's x across the profile and lets y follow the caller's t along the path; the
// remaining arguments are there for other calculators.
engine::Vec4 DefaultUVCalculator::Calculate(const engine::Vec3&, const engine::Vec2&, const engine::Quat&,
                                            const engine::Vec2& sectorUVs, const std::vector<engine::Vec3>&, int,
                                            float t) const {
    return {sectorUVs.x, t, 0.0f, 0.0f};
}

}  // namespace Korvo::TechArt::Tools::Geometry::Builders::Path

namespace Korvo::TechArt::Tools::Geometry {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

void PathMeshBuilder::Init(Data::SimpleMesh sector) {
    m_sector = std::move(sector);
    std::optional<std::vector<Vec4>> uvs;
    if (m_sector.UVCount() > 0) uvs = m_sector.GetUV(0);
    // A sector without channel 0 is accepted here with an empty list; the error comes from
    // SectorUVs when a cap or ring is requested.
    m_sectorUVs = uvs ? *uvs : std::vector<Vec4>();
    ClearMesh();
}

void PathMeshBuilder::ClearMesh() {
    m_mesh = Data::SimpleMesh(std::string());
    // Without this, ClosePath could put a cap from the former path into the new mesh, since the
    // last ring's placement is kept.
    m_sectorAdded = false;
}

void PathMeshBuilder::SetUVCalculator(std::unique_ptr<Builders::Path::IUVCalculator> calculator) {
    m_uvCalculator = std::move(calculator);
}

std::vector<Vec3> PathMeshBuilder::Place(const Vec3& position, const Vec2& size, const Quat& rotation) const {
    std::vector<Vec3> placed;
    placed.reserve(static_cast<std::size_t>(m_sector.VCount()));
    // Scaling comes before turning, so size acts along the sector's own axes: (1, 2) with size (2,
    // 3) becomes (2, 6, 0), then is turned and moved. Any z in the sector is dropped.
    for (const Vec3& v : m_sector.Vertices()) placed.push_back(rotation * Vec3(v.x * size.x, v.y * size.y, 0.0f) + position);
    return placed;
}

// Returns a pointer to the member list, not a copy, so its contents change with the next Init;
// null tells the caller to give up.
const std::vector<Vec4>* PathMeshBuilder::SectorUVs(const char* where) const {
    // A sector without vertices needs no coordinates: it adds nothing.
    if (m_sector.VCount() > 0 &&
        (m_sector.UVCount() == 0 || m_sectorUVs.size() < static_cast<std::size_t>(m_sector.VCount()))) {
        engine::log::Error(std::string("PathMeshBuilder -> ") + where + ": the sector has " +
                           std::to_string(m_sectorUVs.size()) + " channel-0 entries for " +
                           std::to_string(m_sector.VCount()) + " vertices!");
        return nullptr;
    }
    return &m_sectorUVs;
}

bool PathMeshBuilder::AddFace(const Vec3& position, const Vec2& size, const Quat& rotation, bool forward) {
    const std::vector<Vec4>* uvs = SectorUVs("AddFace");
    if (!uvs) return false;
    const std::vector<Vec3> vertices = Place(position, size, rotation);
    const Vec3 normal = rotation * Vec3(0.0f, 0.0f, forward ? 1.0f : -1.0f);
    // A copy, because the sector's own list must keep its winding for later caps.
    std::vector<int> tris = m_sector.Tris();
    // Reversing the whole list reverses the winding of every triangle.
    if (forward) std::reverse(tris.begin(), tris.end());
    m_mesh.AddTris(tris, false);
    m_mesh.AddVertices(vertices);
    m_mesh.AddNormals(std::vector<Vec3>(vertices.size(), normal));
    m_mesh.AddUV(*uvs, 0);
    return true;
}

bool PathMeshBuilder::StartPath(const Vec3& position, const Vec2& size, const Quat& rotation) {
    const std::vector<Vec4>* sectorUVs = SectorUVs("StartPath");
    if (!sectorUVs) return false;
    if (!m_uvCalculator) m_uvCalculator = std::make_unique<Builders::Path::DefaultUVCalculator>();
    // The result can be ignored: AddFace's only refusal is the check that has just passed.
    AddFace(position, size, rotation, false);
    std::vector<Vec3> normals;
    for (const Vec3& n : m_sector.Normals()) normals.push_back(rotation * n);
    std::vector<Vec4> uvs = *sectorUVs;
    // The first ring lies at the path's start and gets y = 0 directly; the calculator is asked
    // only for the rings from AddSector.
    for (Vec4& uv : uvs) uv.y = 0.0f;
    // A second set of vertices at the cap's positions lets the side have its own normals, which
    // keeps the edge hard. No triangles are added yet: the next AddSector joins to this ring,
    // which must therefore come last.
    m_mesh.AddVertices(Place(position, size, rotation));
    m_mesh.AddNormals(normals);
    m_mesh.AddUV(uvs, 0);
    m_sectorAdded = false;
    return true;
}

bool PathMeshBuilder::AddSector(const Vec3& position, const Vec2& size, const Quat& rotation, float t) {
    const std::vector<Vec4>* sectorUVs = SectorUVs("AddSector");
    if (!sectorUVs) return false;
    const int n = m_sector.VCount();
    // The band's indices reach back as far as -n, so at least n vertices must already be in the
    // mesh.
    if (m_mesh.VCount() < n || !m_uvCalculator) {
        engine::log::Error("PathMeshBuilder -> AddSector: there is no ring before this one (call StartPath first)!");
        return false;
    }
    const std::vector<Vec3> vertices = Place(position, size, rotation);
    std::vector<Vec3> normals;
    for (const Vec3& normal : m_sector.Normals()) normals.push_back(engine::math::Normalized(rotation * normal));
    std::vector<int> tris;
    tris.reserve(static_cast<std::size_t>(n) * 6);
    // Two triangles per side, with the last side wrapping to vertex 0. For n = 4 and w = 3 they
    // are (-1, 3, -4) and (-4, 3, 0); with 8 vertices in the mesh that means (7, 11, 4) and (4,
    // 11, 8).
    for (int w = 0; w < n; ++w) {
        const int next = (w + 1) % n;
        // Negative indices reach back into the ring before.
        tris.insert(tris.end(), {w - n, w, next - n, next - n, w, next});
    }
    std::vector<Vec4> uvs;
    uvs.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Vec4& s = (*sectorUVs)[static_cast<std::size_t>(i)];
        uvs.push_back(m_uvCalculator->Calculate(position, size, rotation, Vec2(s.x, s.y), vertices, i, t));
    }
    m_mesh.AddTris(tris, false);
    m_mesh.AddVertices(vertices);
    m_mesh.AddNormals(normals);
    m_mesh.AddUV(uvs, 0);
    // Remembered so that ClosePath can put its cap exactly on this ring without being told the
    // placement again.
    m_lastPosition = position;
    m_lastSize = size;
    m_lastRotation = rotation;
    m_sectorAdded = true;
    return true;
}

bool PathMeshBuilder::ClosePath(bool forward) {
    if (!m_sectorAdded) {
        engine::log::Error("PathMeshBuilder -> ClosePath: no sector was added since the path started!");
        return false;
    }
    return AddFace(m_lastPosition, m_lastSize, m_lastRotation, forward);
}

}  // namespace Korvo::TechArt::Tools::Geometry

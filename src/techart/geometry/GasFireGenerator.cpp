/*
 * Builds a ring of identical quads as one mesh. UpdateMesh takes a single template from Segment,
 * works out a pivot for each place on the circle and lets AddSegment append a scaled copy to a
 * shared SimpleMesh, which is converted and handed to the filter at the end. Both refusals come
 * before any building, so a failed update leaves the filter's current mesh alone.
 */
#include "techart/geometry/GasFireGenerator.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "techart/geometry/GeneratorLimits.h"

namespace Korvo::TechArt::Tools::Geometry::Generators {

using engine::Vec3;
using engine::Vec4;

void GasFireGenerator::Describe(engine::TypeBuilder<GasFireGenerator>& t) {
    t.Name("Korvo.TechArt.Tools.Geometry.Generators.GasFireGenerator").Base<engine::Component>();
    t.Field("segments", &GasFireGenerator::m_segments);
    t.Field("radius", &GasFireGenerator::m_radius);
    t.Field("size", &GasFireGenerator::m_size);
    t.Field("meshFilter", &GasFireGenerator::m_meshFilter);
    t.Field("meshRenderer", &GasFireGenerator::m_meshRenderer);
}

// Only makes sure that the components exist; the handles are filled by Reset or through the
// described fields, and no mesh is built here.
void GasFireGenerator::Awake() { RequireFilterAndRenderer(Object()); }

void GasFireGenerator::Reset() {
    m_meshFilter = engine::Handle<engine::MeshFilter>(Object().GetComponent<engine::MeshFilter>());
    m_meshRenderer = engine::Handle<engine::MeshRenderer>(Object().GetComponent<engine::MeshRenderer>());
}

void GasFireGenerator::OnValidate() { UpdateMesh(); }

Data::SimpleMesh GasFireGenerator::Segment() {
    Data::SimpleMesh quad{std::string()};
    quad.AddVertices({Vec3(-0.5f, 1, 0), Vec3(-0.5f, 0, 0), Vec3(0.5f, 0, 0), Vec3(0.5f, 1, 0)});
    // The corners run top left, bottom left, bottom right, top right, so both triangles share the
    // diagonal from 0 to 2.
    quad.AddTris({0, 2, 1, 0, 3, 2}, true);
    quad.AddNormals(std::vector<Vec3>(4, Vec3(0, 0, 1)));
    quad.AddUV({Vec4(0, 1, 0, 0), Vec4(0, 0, 0, 0), Vec4(1, 0, 0, 0), Vec4(1, 1, 0, 0)}, 0);
    return quad;
}

void GasFireGenerator::AddSegment(Data::SimpleMesh& mesh, const Data::SimpleMesh& segment, const engine::Mat4& matrix,
                                  const Vec3& size) {
    std::vector<Vec3> vertices = segment.Vertices(), normals = segment.Normals();
    for (Vec3& v : vertices) v = Vec3(v.x * size.x, v.y * size.y, v.z * size.z);
    // A w of 0 keeps the matrix's translation out of the direction; the pivot below uses a w of 1
    // to pick up exactly that translation.
    for (Vec3& n : normals) n = Vec3(matrix * Vec4(n, 0.0f));
    const Vec4 pivot = matrix * Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // These indices are relative to the vertices already in the mesh, so they must go in before
    // this copy's own vertices. For the second quad, 0, 2, 1 means 4, 6, 5.
    mesh.AddTris(segment.Tris(), false);
    mesh.AddVertices(vertices);
    mesh.AddNormals(normals);
    mesh.AddUV(segment.GetUV(0).value_or(std::vector<Vec4>()), 0);
    // All vertices of the copy carry the same pivot, which is what tells the overlapping quads
    // apart.
    mesh.AddUV(std::vector<Vec4>(vertices.size(), pivot), 1);
}

bool GasFireGenerator::UpdateMesh() {
    engine::MeshFilter* filter = m_meshFilter.Get();
    if (!filter) {
        engine::log::Error("GasFireGenerator -> UpdateMesh: meshFilter is NULL!");
        return false;
    }
    // Widened before the multiplication because a large segment count times 4 would overflow an
    // int. The limit of 65000 allows 16250 segments.
    if (static_cast<long long>(m_segments) * 4 > kMaxGeneratedVertices) {
        engine::log::Error("GasFireGenerator -> UpdateMesh: " + std::to_string(m_segments) + " segments would pass " +
                           std::to_string(kMaxGeneratedVertices) + " vertices!");
        return false;
    }
    Data::SimpleMesh mesh{std::string()};
    const Data::SimpleMesh quad = Segment();
    // A count of 0 or less skips the loop, and with it the division by the count, and an empty
    // mesh goes to the filter.
    for (int i = 0; i < m_segments; ++i) {
        // The share of a full turn in degrees, then in radians. With 5 segments and radius 1, i =
        // 1 gives 72 degrees and a pivot near (0.951, 0, 0.309); i = 0 sits on +z.
        const float angle = (static_cast<float>(i) / static_cast<float>(m_segments)) * 360.0f * 0.017453292f;
        const Vec3 pivot(std::sin(angle) * m_radius, 0.0f, std::cos(angle) * m_radius);
        const Vec3 scale(m_size.x, m_size.y, 0.0f);
        AddSegment(mesh, quad, engine::math::TRS(pivot, engine::Quat(1, 0, 0, 0), scale), scale);
    }
    filter->SetSharedMesh(mesh.ToMesh());
    return true;
}

}  // namespace Korvo::TechArt::Tools::Geometry::Generators

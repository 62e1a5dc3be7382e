/*
 * Turns a profile into a flat triangulated sector: the profile supplies the vertices, the
 * triangulator the faces, and GenerateUV spreads u across the width.
 */
#include "techart/geometry/InitialSectorGenerator.h"

#include <algorithm>

#include "techart/geometry/Triangulator.h"

namespace Korvo::TechArt::Tools::Editor::Generators {

std::optional<Geometry::Data::SimpleMesh> InitialSectorGenerator::GenerateSmooth(const Geometry::Data::ProfileData& profile) {
    std::optional<Geometry::Data::SimpleMesh> mesh = profile.CalculateVertices();
    if (!mesh) return std::nullopt;
    // The triangulator and GenerateUV both work from this one list, so indices and coordinates
    // follow the mesh's own vertex order.
    const std::vector<engine::Vec3> vertices = mesh->Vertices();
    mesh->AddTris(Geometry::Triangulation::Triangulator::ExecuteRecursively(vertices), true);
    mesh->AddUV(GenerateUV(vertices), 0);
    return mesh;
}

std::vector<engine::Vec4> InitialSectorGenerator::GenerateUV(const std::vector<engine::Vec3>& vertices) {
    if (vertices.empty()) return {};
    // Starting from the first vertex instead of 0 keeps the range right when every x lies on one
    // side of 0: x values 2, 3, 4 give u = 0, 0.5, 1.
    float min = vertices.front().x, max = vertices.front().x;
    for (const engine::Vec3& v : vertices) {
        min = std::min(min, v.x);
        max = std::max(max, v.x);
    }
    const float span = max - min;
    std::vector<engine::Vec4> uvs;
    uvs.reserve(vertices.size());
    // Every x the same: no span to divide by, every u is 0.
    for (const engine::Vec3& v : vertices) uvs.emplace_back(span > 0.0f ? (v.x - min) / span : 0.0f, 0.0f, 0.0f, 0.0f);
    return uvs;
}

}  // namespace Korvo::TechArt::Tools::Editor::Generators

/*
 * Edits an outline held as two parallel lists, corners and smooth flags, and turns it into a ring
 * of points with normals. Insert and RemoveAt change both lists together and refuse to work once
 * their lengths differ, since the fields are public and can be set apart. CalculateVertices checks
 * the same rule, then expands the corners into points and derives each normal from the
 * neighbouring points.
 */
#include "techart/geometry/ProfileData.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace Korvo::TechArt::Tools::Geometry::Data {

using engine::Vec3;

ProfileData::ProfileData()
    : Vertices{Vec3(-0.25f, -0.25f, 0.0f), Vec3(-0.25f, 0.25f, 0.0f), Vec3(0.25f, 0.25f, 0.0f), Vec3(0.25f, -0.25f, 0.0f)},
      Smooth(4, 0) {}

void ProfileData::Describe(engine::TypeBuilder<ProfileData>& t) {
    t.Name("Korvo.TechArt.Tools.Geometry.Data.ProfileData");
    t.Field("Vertices", &ProfileData::Vertices);
    t.Field("Smooth", &ProfileData::Smooth);
    t.Field("Size", &ProfileData::Size);
}

bool ProfileData::Insert(int index, const Vec3& corner) {
    if (index < 0 || index > Length() || Smooth.size() != Vertices.size()) {
        engine::log::Error("ProfileData -> Insert: index " + std::to_string(index) + " on " + std::to_string(Length()) +
                           " corners and " + std::to_string(Smooth.size()) + " flags!");
        return false;
    }
    Vertices.insert(Vertices.begin() + index, corner);
    Smooth.insert(Smooth.begin() + index, 0);
    return true;
}

bool ProfileData::RemoveAt(int index) {
    if (index < 0 || index >= Length() || Smooth.size() != Vertices.size()) {
        engine::log::Error("ProfileData -> RemoveAt: index " + std::to_string(index) + " on " +
                           std::to_string(Length()) + " corners and " + std::to_string(Smooth.size()) + " flags!");
        return false;
    }
    Vertices.erase(Vertices.begin() + index);
    Smooth.erase(Smooth.begin() + index);
    return true;
}

std::optional<SimpleMesh> ProfileData::CalculateVertices() const {
    if (Smooth.size() != Vertices.size()) {
        engine::log::Error("ProfileData -> CalculateVertices: " + std::to_string(Vertices.size()) + " corners and " +
                           std::to_string(Smooth.size()) + " smooth flags!");
        return std::nullopt;
    }
    std::vector<Vec3> points;
    for (std::size_t i = 0; i < Vertices.size(); ++i) {
        const Vec3 p(Vertices[i].x * Size.x, Vertices[i].y * Size.y, 0.0f);
        points.push_back(p);
        // A hard corner is stored twice so that each of its two edges gets its own normal; the
        // four hard corners of the default square give eight points.
        if (!Smooth[i]) points.push_back(p);
    }
    const std::size_t n = points.size();
    std::vector<Vec3> normals;
    normals.reserve(n);
    for (std::size_t c = 0; c < n; ++c) {
        // Adding n - 1 before the modulo wraps point 0 to the last point without going below zero
        // in unsigned arithmetic.
        const Vec3 in = points[c] - points[(c + n - 1) % n];
        const Vec3 out = points[(c + 1) % n] - points[c];
        // A doubled corner: the first copy has no outgoing edge and takes the incoming edge's normal.
        const Vec3 d = glm::length(out) != 0.0f ? in + out : in;
        // For the default square the first copy of corner 0 has d = (-0.5, 0, 0) and normal (0,
        // -1, 0); the second has d = (0, 0.5, 0) and normal (-1, 0, 0).
        normals.push_back(engine::math::Normalized(glm::cross(Vec3(0.0f, 0.0f, 1.0f), d)));
    }
    SimpleMesh mesh{std::string()};
    mesh.AddVertices(points);
    mesh.AddNormals(normals);
    return mesh;
}

}  // namespace Korvo::TechArt::Tools::Geometry::Data

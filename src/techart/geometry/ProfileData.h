#pragma once
// A closed 2D outline (the cross-section of a path mesh) with a smooth or hard flag per corner and a size, and
// the flat sector it makes: vertices with in-plane normals, hard corners doubled.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/FieldType.h"
#include "techart/geometry/SimpleMesh.h"

namespace Korvo::TechArt::Tools::Geometry::Data {

class ProfileData {
public:
    /// The square of side 0.5 round the origin, run clockwise from (-0.25, -0.25), every corner hard, size 1.
    ProfileData();

    std::vector<engine::Vec3> Vertices;  ///< the corners; x and y are used
    std::vector<std::uint8_t> Smooth;    ///< per corner: 1 smooth, 0 hard
    engine::Vec2 Size{1.0f, 1.0f};       ///< scale of x and y

    int Length() const { return static_cast<int>(Vertices.size()); }
    /// A hard corner at `index` (0 .. Length); false (error) outside that.
    bool Insert(int index, const engine::Vec3& corner);
    /// False (error) for an index outside the corners.
    bool RemoveAt(int index);
    /// The sector: each corner scaled by Size (hard ones twice), each vertex's normal the in-plane
    /// perpendicular of its incoming plus outgoing edge (outward for a clockwise outline). No triangles, no
    /// texture channel. Empty, with an error, when the corner and flag lists differ in length.
    std::optional<SimpleMesh> CalculateVertices() const;

    static void Describe(engine::TypeBuilder<ProfileData>& t);
};

}  // namespace Korvo::TechArt::Tools::Geometry::Data

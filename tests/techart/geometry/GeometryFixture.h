#pragma once
// Helpers of the geometry tests: the area of triangles and outlines, and the vector assertions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "techart/Asserts.h"

namespace TechArtTests {

/// The summed area of the triangles (x-y plane).
inline float TriangleArea(const std::vector<engine::Vec3>& points, const std::vector<int>& tris) {
    float area = 0.0f;
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        const engine::Vec3 &a = points[tris[t]], &b = points[tris[t + 1]], &c = points[tris[t + 2]];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

/// The shoelace area of a closed outline (x-y plane).
inline float OutlineArea(const std::vector<engine::Vec3>& points) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const engine::Vec3& a = points[i];
        const engine::Vec3& b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

}  // namespace TechArtTests

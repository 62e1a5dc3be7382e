/*
 * Turns simple curved shapes into coloured, bone-bound triangle meshes. Each shape method
 * describes its surface as points and outward normals on a grid and hands them to Grid, which
 * splits the cells into triangles, winds them outwards and passes them to Triangle. Triangle
 * stores either three private vertices per face or, through Shared, vertices reused by position.
 * Colour and skin functions are called at that last step, so the shapes themselves know nothing of
 * paint or bones.
 */
#include "Geometry.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>

namespace dollgen {

namespace {
constexpr float kPi = 3.14159265358979f;

// The helper axis must not be nearly parallel to `axis`, or the cross product shrinks towards zero
// and has no usable direction. So +y serves until `axis` leans 0.9 or more along y, then +x takes
// over; the limit assumes a unit `axis`.
Vec3 Perpendicular(const Vec3& axis) {
    const Vec3 other = std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    return glm::normalize(glm::cross(axis, other));
}
}  // namespace

// Skips the first character unread, so the '#' must be there. "#8B5E3C" gives 139, 94, 60 with
// alpha 255.
Color32 Hex(const char* rgb) {
    const unsigned long v = std::strtoul(rgb + 1, nullptr, 16);
    return Color32{static_cast<std::uint8_t>((v >> 16) & 0xff), static_cast<std::uint8_t>((v >> 8) & 0xff),
                   static_cast<std::uint8_t>(v & 0xff), 255};
}

ColorFn Solid(Color32 c) {
    return [c](const Vec3&, const Vec3&) { return c; };
}

void MeshBuilder::Append(const MeshBuilder& other) {
    // Taken before the insert: with 4 vertices already here, the other's index 2 becomes 6.
    // Vertices are copied as they are, without merging equal positions.
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), other.m_vertices.begin(), other.m_vertices.end());
    for (std::uint32_t i : other.m_indices) m_indices.push_back(base + i);
}

Vec3 MeshBuilder::Min() const {
    if (m_vertices.empty()) return Vec3(0.0f);
    // Starts from a real vertex, since starting from zero would stretch the box to the origin.
    Vec3 lo = m_vertices.front().position;
    for (const Vertex& v : m_vertices) lo = glm::min(lo, v.position);
    return lo;
}

Vec3 MeshBuilder::Max() const {
    if (m_vertices.empty()) return Vec3(0.0f);
    Vec3 hi = m_vertices.front().position;
    for (const Vertex& v : m_vertices) hi = glm::max(hi, v.position);
    return hi;
}

// Searches the whole builder, not just the current shape, and the first vertex at a spot keeps its
// normal, colour and skin for later callers. The linear search makes a build quadratic in the
// vertex count.
std::uint32_t MeshBuilder::Shared(const Vec3& p, const Vec3& n, const ColorFn& color, const SkinFn& skin) {
    // Points of one piece that coincide (seams, poles) share a vertex; the grid is fine enough that a
    // rounding to 0.1 mm never merges distinct points.
    for (std::size_t i = 0; i < m_vertices.size(); ++i)
        if (glm::length(m_vertices[i].position - p) < 1e-4f) return static_cast<std::uint32_t>(i);
    m_vertices.push_back({p, n, color(p, n), skin(p)});
    return static_cast<std::uint32_t>(m_vertices.size() - 1);
}

void MeshBuilder::Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& na, const Vec3& nb, const Vec3& nc,
                           const ColorFn& color, const SkinFn& skin) {
    Vec3 face = glm::cross(b - a, c - a);
    if (glm::length(face) < 1e-10f) return;  // a pole's sliver
    face = glm::normalize(face);
    if (m_flat) {
        const Vec3 centre = (a + b + c) / 3.0f;
        // Flat faces ask for colour and skin once, at the centre, and ignore the three normals
        // passed in.
        const Color32 col = color(centre, face);
        const Skin s = skin(centre);  // a face moves as one piece: no creases inside it
        const auto base = static_cast<std::uint32_t>(m_vertices.size());
        for (const Vec3* p : {&a, &b, &c}) m_vertices.push_back({*p, face, col, s});
        m_indices.insert(m_indices.end(), {base, base + 1, base + 2});
        return;
    }
    m_indices.push_back(Shared(a, na, color, skin));
    m_indices.push_back(Shared(b, nb, color, skin));
    m_indices.push_back(Shared(c, nc, color, skin));
}

void MeshBuilder::Grid(int nu, int nv, const std::function<Vec3(int, int)>& point,
                       const std::function<Vec3(int, int)>& normal, const ColorFn& color, const SkinFn& skin,
                       const std::function<bool(const Vec3&)>& keep) {
    for (int u = 0; u < nu; ++u)
        for (int v = 0; v < nv; ++v) {
            // Both ends of each range are evaluated, so a closed shape must return the same place
            // for v = 0 and v = nv, or a gap opens at the seam.
            const Vec3 p00 = point(u, v), p10 = point(u + 1, v), p01 = point(u, v + 1), p11 = point(u + 1, v + 1);
            const Vec3 n00 = normal(u, v), n10 = normal(u + 1, v), n01 = normal(u, v + 1), n11 = normal(u + 1, v + 1);
            // Swapping b and c together with their normals reverses the winding, so callers may
            // run u and v in either direction. `keep` judges the centre, so a cut follows whole
            // triangles.
            auto emit = [&](const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& na, const Vec3& nb,
                            const Vec3& nc) {
                if (keep && !keep((a + b + c) / 3.0f)) return;
                // Outward: cross(b - a, c - a) along the surface normal.
                if (glm::dot(glm::cross(b - a, c - a), na + nb + nc) < 0.0f)
                    Triangle(a, c, b, na, nc, nb, color, skin);
                else
                    Triangle(a, b, c, na, nb, nc, color, skin);
            };
            emit(p00, p10, p11, n00, n10, n11);
            emit(p00, p11, p01, n00, n11, n01);
        }
}

void MeshBuilder::RoundedBox(const Vec3& center, const Vec3& half, float radius, int steps, const ColorFn& color,
                             const SkinFn& skin) {
    const Vec3 inner = glm::max(half - Vec3(radius), Vec3(0.0f));
    // Each face of a cube, as a grid; every grid point is pushed out from the inner box by the radius.
    auto place = [&](const Vec3& unit) {
        const Vec3 q = unit * half;
        // For half sizes 0.14, 0.08, 0.095 and radius 0.05, a corner's core is 0.09, 0.03, 0.045
        // and the point lands near 0.119, 0.059, 0.074. With one step a face has only such
        // corners, so the box comes out smaller than `half`.
        const Vec3 core = glm::clamp(q, -inner, inner);
        Vec3 n = q - core;
        n = glm::length(n) > 1e-6f ? glm::normalize(n) : glm::normalize(unit);
        return std::pair{center + core + n * radius, n};
    };
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            auto unit = [&](int u, int v) {
                Vec3 p(0.0f);
                p[axis] = static_cast<float>(sign);
                p[ua] = -1.0f + 2.0f * u / steps;
                p[va] = -1.0f + 2.0f * v / steps;
                return p;
            };
            Grid(
                steps, steps, [&](int u, int v) { return place(unit(u, v)).first; },
                [&](int u, int v) { return place(unit(u, v)).second; }, color, skin, {});
        }
}

void MeshBuilder::Capsule(const Vec3& a, const Vec3& b, float radius, int sides, int rings, int bands,
                          const ColorFn& color, const SkinFn& skin) {
    // `a` and `b` must differ, as a zero-length axis cannot be normalised.
    const Vec3 axis = glm::normalize(b - a);
    const Vec3 side = Perpendicular(axis), other = glm::cross(axis, side);
    const float length = glm::length(b - a);
    // Rows from the pole at a (row 0) over the cap, along the body, to the pole at b.
    const int rows = rings * 2 + bands;
    // With 2 rings and 3 bands the rows run from 0 to 7: 0 to 2 form the cap at a, 3 and 4 lie at
    // one and two thirds of the body, 5 to 7 form the cap at b.
    auto frame = [&](int row, float& along, float& r) {
        if (row <= rings) {
            const float t = kPi * 0.5f * row / rings;  // 0 at the pole
            along = -radius * std::cos(t);
            r = radius * std::sin(t);
        } else if (row < rings + bands) {
            along = length * (row - rings) / bands;
            r = radius;
        } else {
            const float t = kPi * 0.5f * (row - rings - bands) / rings;
            along = length + radius * std::sin(t);
            r = radius * std::cos(t);
        }
    };
    auto point = [&](int row, int s) {
        float along, r;
        frame(row, along, r);
        const float angle = 2.0f * kPi * s / sides;
        return a + axis * along + (side * std::cos(angle) + other * std::sin(angle)) * r;
    };
    auto normal = [&](int row, int s) {
        float along, r;
        frame(row, along, r);
        const Vec3 p = point(row, s);
        // The nearest point on the centre line: clamping makes cap normals radiate from a or b,
        // while body normals stand square to the axis.
        const Vec3 core = a + axis * std::clamp(along, 0.0f, length);
        const Vec3 n = p - core;
        return glm::length(n) > 1e-6f ? glm::normalize(n) : (along <= 0.0f ? -axis : axis);
    };
    Grid(rows, sides, point, normal, color, skin, {});
}

void MeshBuilder::Ellipsoid(const Vec3& center, const Vec3& radii, int rings, int sides, const ColorFn& color,
                            const SkinFn& skin, const std::function<bool(const Vec3&)>& keep) {
    auto unit = [&](int row, int s) {
        const float theta = kPi * row / rings;  // from the top
        const float phi = 2.0f * kPi * s / sides;
        return Vec3(std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi));
    };
    // Dividing by the radii, not multiplying, gives the normal of a stretched sphere: radii 0.2
    // and 0.1 turn an even x-y diagonal into about 0.45, 0.89.
    Grid(
        rings, sides, [&](int r, int s) { return center + unit(r, s) * radii; },
        [&](int r, int s) { return glm::normalize(unit(r, s) / radii); }, color, skin, keep);
}

void MeshBuilder::Cone(const Vec3& a, float ra, const Vec3& b, float rb, int sides, const ColorFn& color,
                       const SkinFn& skin) {
    const Vec3 axis = glm::normalize(b - a);
    const Vec3 side = Perpendicular(axis), other = glm::cross(axis, side);
    auto ring = [&](int s) {
        return side * std::cos(2.0f * kPi * s / sides) + other * std::sin(2.0f * kPi * s / sides);
    };
    // Normals lean towards the narrower end: radii 0.02 to 0.002 over a length of 0.045 give a
    // slope of 0.4.
    const float slope = (ra - rb) / glm::length(b - a);
    Grid(
        1, sides, [&](int u, int s) { return (u == 0 ? a : b) + ring(s) * (u == 0 ? ra : rb); },
        [&](int, int s) { return glm::normalize(ring(s) + axis * slope); }, color, skin, {});
}

}  // namespace dollgen

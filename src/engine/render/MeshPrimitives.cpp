/*
 * Generates simple shapes as Mesh data and shares one prebuilt copy of each. The round shapes
 * sweep a profile around the y axis through AddRevolved, and the cylinder closes its ends with
 * AddDisc; the box, plane and quad list their vertices directly. Triangles go through AddTriangle,
 * which settles the winding from an outward direction, so callers need not get the index order
 * right. Finish comes last in each builder, and PrimitiveMesh and FindPrimitiveMesh hand out the
 * shared copies.
 */
#include "engine/render/MeshPrimitives.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

/// Adds the triangle a-b-c, flipped when its face would point against `outward`.
void AddTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& outward) {
    // Reads the corner positions, so the three vertices must already be in the mesh. Only the sign
    // of the dot product counts: `outward` need not have unit length or be exactly perpendicular
    // to the face.
    const Vec3 n = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Call after the last triangle and vertex: the single sub-mesh takes its index count, and the
// bounds their extent, from what is in the mesh at that moment.
void Finish(Mesh& m, const char* name) {
    m.name = name;
    m.subMeshes = {SubMesh{0, static_cast<std::uint32_t>(m.indices.size()), {}}};
    m.RecalculateBounds();
}

/// A grid of rings x segments vertices on a surface of revolution around y: `at(ring fraction)` gives the
/// radius and height of each ring and `normalAt` its normal's (radial, y) parts.
template <class At, class NormalAt>
void AddRevolved(Mesh& m, int segments, int rings, At at, NormalAt normalAt) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        const float f = static_cast<float>(r) / rings;
        const Vec2 rh = at(f);
        const Vec2 nn = normalAt(f);
        // One vertex more than there are segments: the last lies where the first does but has u =
        // 1 instead of 0, so the texture does not run backwards across the closing strip.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * s / segments;
            // Angle 0 points along +z and a quarter turn along +x.
            const float x = std::sin(a), z = std::cos(a);
            m.vertices.emplace_back(x * rh.x, rh.y, z * rh.x);
            m.normals.push_back(math::Normalized(Vec3(x * nn.x, nn.y, z * nn.x)));
            m.uv.emplace_back(static_cast<float>(s) / segments, f);
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // The four corners of one cell: i0 and i1 on this ring, i2 and i3 above them on the
            // next. With 4 segments a row has 5 vertices, so r = 1, s = 2 gives base + 7, 8, 12
            // and 13.
            const std::uint32_t i0 = base + r * row + s, i1 = i0 + 1, i2 = i0 + row, i3 = i2 + 1;
            // The sum of the corner normals serves only as the outward direction for the winding
            // and is not stored.
            const Vec3 out = m.normals[i0] + m.normals[i1] + m.normals[i2] + m.normals[i3];
            // Rings that collapse to a pole give degenerate triangles; skip those.
            if (glm::length(glm::cross(m.vertices[i1] - m.vertices[i0], m.vertices[i2] - m.vertices[i0])) > 1e-12f)
                AddTriangle(m, i0, i1, i2, out);
            // Tested apart from the first triangle because a cell can lose just one half: at the
            // sphere's bottom pole i0 and i1 coincide, so the first triangle is dropped and this
            // one remains.
            if (glm::length(glm::cross(m.vertices[i3] - m.vertices[i1], m.vertices[i2] - m.vertices[i1])) > 1e-12f)
                AddTriangle(m, i1, i3, i2, out);
        }
}

// `facing` is the y of the normal, 1 for a top and -1 for a bottom, and also decides the winding.
void AddDisc(Mesh& m, float radius, float y, float facing, int segments) {
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.emplace_back(0.0f, y, 0.0f);
    m.normals.emplace_back(0.0f, facing, 0.0f);
    m.uv.emplace_back(0.5f, 0.5f);
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * s / segments;
        m.vertices.emplace_back(std::sin(a) * radius, y, std::cos(a) * radius);
        m.normals.emplace_back(0.0f, facing, 0.0f);
        m.uv.emplace_back(0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a));
    }
    // The rim repeats its first point at the end, so no index has to wrap: with 3 segments the rim
    // is centre + 1 to centre + 4 and the last triangle uses centre + 3 and centre + 4.
    for (int s = 0; s < segments; ++s)
        AddTriangle(m, centre, centre + 1 + s, centre + 2 + s, Vec3(0.0f, facing, 0.0f));
}

}  // namespace

Mesh MakeBox(const Vec3& size) {
    Mesh m;
    // Taking the absolute value keeps a negative size from turning the box inside out.
    const Vec3 h = glm::abs(size) * 0.5f;
    // Each face: its normal and two axes across it.
    const std::array<std::array<Vec3, 3>, 6> faces = {{
        {Vec3(1, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0)},
        {Vec3(-1, 0, 0), Vec3(0, 0, -1), Vec3(0, 1, 0)},
        {Vec3(0, 1, 0), Vec3(1, 0, 0), Vec3(0, 0, 1)},
        {Vec3(0, -1, 0), Vec3(1, 0, 0), Vec3(0, 0, -1)},
        {Vec3(0, 0, 1), Vec3(-1, 0, 0), Vec3(0, 1, 0)},
        {Vec3(0, 0, -1), Vec3(1, 0, 0), Vec3(0, 1, 0)},
    }};
    // Each face gets four vertices of its own, 24 in all, because corners shared between faces
    // could not hold a separate flat normal for each.
    for (const auto& f : faces) {
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const Vec2& c : corners) {
            // Builds a corner of the cube from -1 to 1, then scales per axis: for size (2, 4, 6)
            // the first corner of the +x face is (1, -1, -1) times (1, 2, 3), which is (1, -2,
            // -3).
            m.vertices.push_back((f[0] + f[1] * c.x + f[2] * c.y) * h);
            m.normals.push_back(f[0]);
            m.uv.emplace_back(c.x * 0.5f + 0.5f, c.y * 0.5f + 0.5f);
        }
        AddTriangle(m, base, base + 1, base + 2, f[0]);
        AddTriangle(m, base, base + 2, base + 3, f[0]);
    }
    Finish(m, "Cube");
    return m;
}

Mesh MakeSphere(float radius, int segments, int rings) {
    Mesh m;
    // Fewer than 3 segments or 2 rings would enclose no volume, so smaller arguments are raised.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    AddRevolved(
        m, segments, rings,
        [radius](float f) {
            const float a = kPi * f;  // 0 at the bottom pole
            return Vec2(std::sin(a) * radius, -std::cos(a) * radius);
        },
        [](float f) { return Vec2(std::sin(kPi * f), -std::cos(kPi * f)); });
    Finish(m, "Sphere");
    return m;
}

Mesh MakeCapsule(float radius, float height, int segments, int rings) {
    Mesh m;
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    // `height` includes both caps: radius 0.5 and height 2 give 0.5, putting the top at 0.5 + 0.5
    // = 1. When the height is below twice the radius this is 0 and the shape becomes a sphere.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    // Bottom hemisphere, then the top one; the band between them is the cylinder's side.
    const int total = rings * 2 + 1;
    // Turns the fraction from AddRevolved back into a ring number, rounding since r / total is
    // inexact, and then into an angle from the bottom pole. The equator occurs twice: with rings =
    // 4, total is 9 and rings 4 and 5 both lie at a quarter of a full turn, one shifted down by
    // `half` and one up.
    auto angle = [rings, total](float f) {
        const int r = static_cast<int>(std::lround(f * total));
        return r <= rings ? kPi * 0.5f * r / rings : kPi * 0.5f + kPi * 0.5f * (r - rings - 1) / rings;
    };
    auto topHalf = [rings, total](float f) { return static_cast<int>(std::lround(f * total)) > rings; };
    AddRevolved(
        m, segments, total,
        [&](float f) {
            const float a = angle(f);
            return Vec2(std::sin(a) * radius, -std::cos(a) * radius + (topHalf(f) ? half : -half));
        },
        [&](float f) {
            const float a = angle(f);
            return Vec2(std::sin(a), -std::cos(a));
        });
    Finish(m, "Capsule");
    return m;
}

Mesh MakeCylinder(float radius, float height, int segments) {
    Mesh m;
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    // A single band with horizontal normals. The discs add their own rim vertices with vertical
    // normals, so the edges shade sharply.
    AddRevolved(
        m, segments, 1, [&](float f) { return Vec2(radius, -h + height * f); }, [](float) { return Vec2(1.0f, 0.0f); });
    AddDisc(m, radius, h, 1.0f, segments);
    AddDisc(m, radius, -h, -1.0f, segments);
    Finish(m, "Cylinder");
    return m;
}

Mesh MakePlane(float size, int cells) {
    Mesh m;
    cells = std::max(cells, 1);
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            const float u = static_cast<float>(i) / cells, v = static_cast<float>(j) / cells;
            m.vertices.emplace_back((u - 0.5f) * size, 0.0f, (v - 0.5f) * size);
            m.normals.emplace_back(0.0f, 1.0f, 0.0f);
            m.uv.emplace_back(u, v);
        }
    // There is one vertex more than cells along each side, so 10 cells make 121 vertices and a row
    // is 11 long.
    const int row = cells + 1;
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            const std::uint32_t a = j * row + i, b = a + 1, c = a + row, d = c + 1;
            // In this order a, b, c runs along +x and then +z, whose cross product points down;
            // AddTriangle therefore stores a, c, b so the face looks up.
            AddTriangle(m, a, b, c, Vec3(0, 1, 0));
            AddTriangle(m, b, d, c, Vec3(0, 1, 0));
        }
    Finish(m, "Plane");
    return m;
}

Mesh MakeQuad(float size) {
    Mesh m;
    const float h = size * 0.5f;
    m.vertices = {{-h, -h, 0.0f}, {h, -h, 0.0f}, {h, h, 0.0f}, {-h, h, 0.0f}};
    m.normals.assign(4, Vec3(0.0f, 0.0f, -1.0f));
    m.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The corners run counter-clockwise in x and y, which faces +z, so both triangles are flipped
    // to match the -z normals: 0, 1, 2 is stored as 0, 2, 1.
    AddTriangle(m, 0, 1, 2, Vec3(0, 0, -1));
    AddTriangle(m, 0, 2, 3, Vec3(0, 0, -1));
    Finish(m, "Quad");
    return m;
}

std::shared_ptr<const Mesh> PrimitiveMesh(PrimitiveType type) {
    // Immutable once built, so one copy serves every runtime.
    static const std::array<std::shared_ptr<const Mesh>, 6> meshes = {
        std::make_shared<const Mesh>(MakeBox(Vec3(1.0f))),
        std::make_shared<const Mesh>(MakeSphere(0.5f)),
        std::make_shared<const Mesh>(MakeCapsule(0.5f, 2.0f)),
        std::make_shared<const Mesh>(MakeCylinder(0.5f, 2.0f)),
        std::make_shared<const Mesh>(MakePlane(10.0f)),
        std::make_shared<const Mesh>(MakeQuad(1.0f)),
    };
    // The enum value is used directly as the index, so the order of the array above must follow
    // PrimitiveType, and a new type needs an entry there as well.
    return meshes[static_cast<std::size_t>(type)];
}

std::shared_ptr<const Mesh> FindPrimitiveMesh(std::string_view name) {
    static constexpr std::pair<std::string_view, PrimitiveType> kNames[] = {
        {"Cube", PrimitiveType::Cube},         {"Sphere", PrimitiveType::Sphere}, {"Capsule", PrimitiveType::Capsule},
        {"Cylinder", PrimitiveType::Cylinder}, {"Plane", PrimitiveType::Plane},   {"Quad", PrimitiveType::Quad},
    };
    // The match is exact and case-sensitive: "cube" finds nothing and gives null. The first
    // successful lookup may build all six shapes, since they share one static array.
    for (const auto& [n, type] : kNames)
        if (n == name) return PrimitiveMesh(type);
    return nullptr;
}

}  // namespace engine

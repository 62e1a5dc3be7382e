#pragma once
// Low-poly pieces for the doll generator: rounded boxes, capsules and ellipsoids in the engine's frame
// (+y up, the model facing +z, its left side at -x), coloured per piece and bound to bones.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace dollgen {

using engine::Color32;
using engine::Vec3;

/// Up to four bones with weights for a point; the generator's skeleton indices.
struct Skin {
    std::array<int, 4> bone{0, 0, 0, 0};
    std::array<float, 4> weight{1.0f, 0.0f, 0.0f, 0.0f};
    static Skin Rigid(int bone) { return Skin{{bone, 0, 0, 0}, {1.0f, 0.0f, 0.0f, 0.0f}}; }
};

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Color32 color;
    Skin skin;
};

using SkinFn = std::function<Skin(const Vec3& position)>;
using ColorFn = std::function<Color32(const Vec3& position, const Vec3& normal)>;

/// One sub-mesh of the model being built.
class MeshBuilder {
public:
    /// `flat`: every triangle gets its own vertices and its face normal (the doll's faceted look); otherwise
    /// vertices are shared and normals smooth (the training dummy, whose voxels sit one per vertex).
    MeshBuilder(std::string name, bool flat) : m_name(std::move(name)), m_flat(flat) {}

    const std::string& Name() const { return m_name; }
    const std::vector<Vertex>& Vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& Indices() const { return m_indices; }
    /// Adds the other builder's triangles to this one.
    void Append(const MeshBuilder& other);
    /// The corners and the centre of the box around the vertices (zero for none).
    Vec3 Min() const;
    Vec3 Max() const;
    Vec3 Centre() const { return (Min() + Max()) * 0.5f; }

    /// A box with rounded edges: half sizes `half`, edge radius `radius`, `steps` grid cells per face side.
    void RoundedBox(const Vec3& center, const Vec3& half, float radius, int steps, const ColorFn& color,
                    const SkinFn& skin);
    /// A capsule from `a` to `b` (the centres of its end caps): `sides` around, `rings` per cap, `bands` along.
    void Capsule(const Vec3& a, const Vec3& b, float radius, int sides, int rings, int bands, const ColorFn& color,
                 const SkinFn& skin);
    /// An ellipsoid with radii `radii`; `keep` (may be empty) decides per triangle (by its centre) whether it stays.
    void Ellipsoid(const Vec3& center, const Vec3& radii, int rings, int sides, const ColorFn& color,
                   const SkinFn& skin, const std::function<bool(const Vec3&)>& keep = {});
    /// A tube with open ends from `a` (radius ra) to `b` (radius rb).
    void Cone(const Vec3& a, float ra, const Vec3& b, float rb, int sides, const ColorFn& color, const SkinFn& skin);

private:
    // A grid surface: points(u, v) for u in [0, nu], v in [0, nv]; quads split into two triangles.
    // `outwardHint` points away from the surface at (u, v), to orient the triangles.
    void Grid(int nu, int nv, const std::function<Vec3(int, int)>& point, const std::function<Vec3(int, int)>& normal,
              const ColorFn& color, const SkinFn& skin, const std::function<bool(const Vec3&)>& keep);
    void Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& na, const Vec3& nb, const Vec3& nc,
                  const ColorFn& color, const SkinFn& skin);
    std::uint32_t Shared(const Vec3& p, const Vec3& n, const ColorFn& color, const SkinFn& skin);

    std::string m_name;
    bool m_flat;
    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
};

/// A colour from "#RRGGBB".
Color32 Hex(const char* rgb);
/// A colour function that paints every point `c`.
ColorFn Solid(Color32 c);

}  // namespace dollgen

#pragma once
// Meshes built from primitives, with normals and texture coordinates (no vertex colours: they draw in their
// material's colour). Sizes are in world units around the mesh's origin; faces point out.
//
// Content names the shared ones in a mesh field: "Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad".
#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

enum class PrimitiveType : std::uint8_t { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

/// A box of `size`, flat-shaded (four vertices of its own per face).
Mesh MakeBox(const Vec3& size);
/// A sphere of `radius` with `segments` around (at least 3) and `rings` from pole to pole (at least 2).
Mesh MakeSphere(float radius, int segments = 24, int rings = 16);
/// A capsule along y: `height` from end to end (at least twice the radius), `radius` round.
Mesh MakeCapsule(float radius, float height, int segments = 24, int rings = 8);
/// A cylinder along y of `height` and `radius`, capped, flat caps and smooth sides.
Mesh MakeCylinder(float radius, float height, int segments = 24);
/// A flat square of `size` x `size` on the x-z plane, facing up, made of `cells` x `cells` squares.
Mesh MakePlane(float size, int cells = 10);
/// A square of `size` on the x-y plane, facing -z (towards a camera that looks along +z).
Mesh MakeQuad(float size);

/// The shared mesh of a primitive at its standard size: a 1-unit cube, a sphere of diameter 1, a capsule of
/// height 2 and diameter 1, a cylinder of height 2 and diameter 1, a 10 x 10 plane, a 1 x 1 quad. Built once
/// and never changed.
std::shared_ptr<const Mesh> PrimitiveMesh(PrimitiveType type);
/// The primitive of that name (as listed above); null when there is none.
std::shared_ptr<const Mesh> FindPrimitiveMesh(std::string_view name);

}  // namespace engine

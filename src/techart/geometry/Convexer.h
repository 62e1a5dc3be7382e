#pragma once
// The convex hull of a point cloud (or of several objects' meshes) by a brute-force face search, and the scene
// component that tries it on random copies of a cube.
#include <array>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Mesh;
class MeshFilter;
class SceneObject;
}  // namespace engine

namespace Korvo::TechArt::Tools::Geometry::Utils {

struct Convexer {
    using Triple = std::array<int, 3>;

    /// The hull of every vertex of the filters' meshes, each taken to world space by its filter's object, in
    /// filter order. Filters without a mesh are skipped with a warning.
    static std::shared_ptr<engine::Mesh> Execute(const std::vector<engine::MeshFilter*>& filters);
    /// The hull as a mesh: one triangle of three vertices of its own per face (the face's normal on all three),
    /// faces in the order found. `vertices` is de-duplicated in place. About N^4 work: for small sets.
    static std::shared_ptr<engine::Mesh> Execute(std::vector<engine::Vec3>& vertices);
    /// Removes every later entry exactly equal to an earlier one, keeping the first ones in order.
    static std::vector<engine::Vec3>& MergeCloseVertices(std::vector<engine::Vec3>& vertices);
    /// Every (a, b, c) with b != a, c not a or b, neither in `completeIndices`, whose face lies on the shell; b
    /// outer, c inner, both ascending.
    static std::vector<Triple> LookForTrianglesOnShell(const std::vector<engine::Vec3>& vertices, int a,
                                                       const std::set<int>& completeIndices);
    /// No other point lies more than 0.001 in front of the face (along normalize(B - A) x normalize(C - A)).
    static bool TriangleOnShell(const std::vector<engine::Vec3>& vertices, int a, int b, int c);
};

/// "Generate": the hull of `count` randomly placed, turned and scaled copies of `cube` into `filter`.
class ConvexerTest final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ConvexerTest>& t);

    /// Seven draws of the runtime's generator per copy: position, Euler angles, scale. The copies are destroyed
    /// at once. False (error) without a filter or a cube with a mesh filter.
    bool Generate();

    engine::Handle<engine::MeshFilter> m_filter;
    int m_count = 0;
    engine::Handle<engine::SceneObject> m_cube;
};

}  // namespace Korvo::TechArt::Tools::Geometry::Utils

#pragma once
// Filling a clockwise 2D outline (x right, y up; z is ignored) with triangles by repeated ear clipping, and
// the scene component that tries it on a chain of objects.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "techart/debug/Gizmos.h"

namespace engine {
class DebugDraw;
class MeshFilter;
class SceneObject;
}  // namespace engine

namespace Korvo::TechArt::Tools::Geometry::Triangulation {

struct Triangulator {
    /// ExecuteRecursively.
    static std::vector<int> Execute(const std::vector<engine::Vec3>& vertices);
    /// Triangles, three indices each into `vertices`. Each pass walks the points still kept from the first:
    /// a clockwise, empty corner is clipped into a triangle, a straight (or repeated) one dropped, any other
    /// kept for the next pass; the first point is always kept. Passes repeat while more than two points are
    /// kept. A pass that clips and drops nothing (a counter-clockwise outline, say) ends the work with the
    /// triangles found so far and a warning. Fewer than three points give no triangle.
    static std::vector<int> ExecuteRecursively(const std::vector<engine::Vec3>& vertices);
    /// The sign (-1, 0, 1) of the z of (p2 - p1) x (p1 - p0); 1 when p0 -> p1 -> p2 turns clockwise.
    static int Orientation(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2);
    static bool ClockWise(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2);
    /// True when a point other than i0, i1, i2 lies strictly inside their clockwise triangle. False for an
    /// index outside the list.
    static bool ContainsVertex(const std::vector<engine::Vec3>& vertices, int i0, int i1, int i2);
};

/// "Execute" triangulates the local positions of `transforms` into `filter`'s mesh; the scene view shows the
/// chain of their world positions.
class TriangulationTest final : public engine::Component, public IGizmoDrawer {
public:
    static void Describe(engine::TypeBuilder<TriangulationTest>& t);

    /// False (error) without a filter or with a missing corner object.
    bool Execute();
    void OnDrawGizmos(engine::DebugDraw& draw) const override;

    std::vector<engine::Handle<engine::SceneObject>> m_transforms;
    engine::Handle<engine::MeshFilter> m_filter;
};

}  // namespace Korvo::TechArt::Tools::Geometry::Triangulation

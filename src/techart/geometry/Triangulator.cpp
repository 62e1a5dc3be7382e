/*
 * Cuts an outline into triangles by walking it in passes and clipping corners off. Orientation
 * supplies the turn test, ContainsVertex builds on it to reject corners with another point inside,
 * and ExecuteRecursively, a loop despite its name, shrinks the point list until two or fewer
 * remain or a pass makes no progress. TriangulationTest gathers the corner objects' positions,
 * runs that loop and gives the resulting mesh to its filter.
 */
#include "techart/geometry/Triangulator.h"

#include <memory>
#include <string>

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace Korvo::TechArt::Tools::Geometry::Triangulation {

using engine::Vec3;

std::vector<int> Triangulator::Execute(const std::vector<Vec3>& vertices) { return ExecuteRecursively(vertices); }

int Triangulator::Orientation(const Vec3& p0, const Vec3& p1, const Vec3& p2) {
    // For (0, 0), (0, 1), (1, 1) a is (1, 0) and b is (0, 1), so z is 1: up and then right is a
    // clockwise turn.
    const Vec3 a = p2 - p1, b = p1 - p0;
    const float z = a.x * b.y - a.y * b.x;
    return z > 0.0f ? 1 : (z < 0.0f ? -1 : 0);
}

bool Triangulator::ClockWise(const Vec3& p0, const Vec3& p1, const Vec3& p2) { return Orientation(p0, p1, p2) == 1; }

bool Triangulator::ContainsVertex(const std::vector<Vec3>& vertices, int i0, int i1, int i2) {
    const int n = static_cast<int>(vertices.size());
    if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) return false;
    const Vec3 &p0 = vertices[i0], &p1 = vertices[i1], &p2 = vertices[i2];
    for (int q = 0; q < n; ++q) {
        if (q == i0 || q == i1 || q == i2) continue;
        const Vec3& p = vertices[q];
        // Inside means on the clockwise side of all three edges; a point on an edge gives 0 and
        // does not block the clip.
        if (Orientation(p0, p1, p) == 1 && Orientation(p1, p2, p) == 1 && Orientation(p2, p0, p) == 1) return true;
    }
    return false;
}

std::vector<int> Triangulator::ExecuteRecursively(const std::vector<Vec3>& vertices) {
    std::vector<int> triangles;
    // The points of the current pass, as indices into `vertices`; each pass looks at all of them, also at
    // those it has clipped already.
    std::vector<int> current(vertices.size());
    for (std::size_t i = 0; i < current.size(); ++i) current[i] = static_cast<int>(i);
    std::vector<Vec3> points = vertices;
    while (points.size() > 2) {
        const int n = static_cast<int>(points.size());
        std::vector<int> kept = {0};
        std::vector<Vec3> keptPoints = {points[0]};
        // Position in `points` of the last kept point. It does not move when a corner is clipped,
        // so the next corner is judged against the new edge: the clockwise square 0, 1, 2, 3 gives
        // (0, 1, 2), then (0, 2, 3), and point 3 is then straight and dropped.
        int last = 0;
        for (int i = 1; i < n; ++i) {
            const int next = (i + 1) % n;
            const int o = Orientation(points[last], points[i], points[next]);
            if (o == 1 && !ContainsVertex(points, last, i, next)) {
                triangles.insert(triangles.end(), {current[last], current[i], current[next]});
            } else if (o != 0) {
                kept.push_back(i);
                keptPoints.push_back(points[i]);
                last = i;
            }
            // o == 0: a straight or repeated point is dropped without a triangle.
        }
        // With nothing removed the next pass would see the same points, so without this exit the
        // loop would not end.
        if (keptPoints.size() == points.size()) {
            engine::log::Warning("Triangulator -> ExecuteRecursively: no corner of the " + std::to_string(n) +
                                 " points left can be clipped (is the outline counter-clockwise?); " +
                                 std::to_string(triangles.size() / 3) + " triangle(s) kept.");
            break;
        }
        std::vector<int> mapped;
        mapped.reserve(kept.size());
        // `kept` holds positions within this pass; going through `current` turns them back into
        // indices of the caller's list, which later passes need for their triangles.
        for (int k : kept) mapped.push_back(current[static_cast<std::size_t>(k)]);
        current = std::move(mapped);
        points = std::move(keptPoints);
    }
    return triangles;
}

void TriangulationTest::Describe(engine::TypeBuilder<TriangulationTest>& t) {
    t.Name("Korvo.TechArt.Tools.Geometry.Triangulation.TriangulationTest").Base<engine::Component>();
    t.Field("transforms", &TriangulationTest::m_transforms);
    t.Field("filter", &TriangulationTest::m_filter);
}

bool TriangulationTest::Execute() {
    engine::MeshFilter* filter = m_filter.Get();
    if (!filter) {
        engine::log::Error("TriangulationTest -> Execute: filter is NULL!");
        return false;
    }
    std::vector<Vec3> outline;
    for (std::size_t i = 0; i < m_transforms.size(); ++i) {
        engine::SceneObject* corner = m_transforms[i].Get();
        if (!corner) {
            engine::log::Error("TriangulationTest -> Execute: transforms[" + std::to_string(i) + "] is NULL!");
            return false;
        }
        outline.push_back(corner->GetTransform().LocalPosition());
    }
    // Reached only when every corner was found, so a failed run leaves the filter's mesh alone.
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = Object().Name();
    mesh->vertices = outline;
    for (int index : Triangulator::ExecuteRecursively(outline)) mesh->indices.push_back(static_cast<std::uint32_t>(index));
    mesh->RecalculateBounds();
    filter->SetSharedMesh(mesh);
    return true;
}

void TriangulationTest::OnDrawGizmos(engine::DebugDraw& draw) const {
    // Writing i + 1 < size also covers an empty list, where size - 1 would wrap round. The chain
    // is not closed from last to first.
    for (std::size_t i = 0; i + 1 < m_transforms.size(); ++i) {
        const engine::SceneObject* a = m_transforms[i].Get();
        const engine::SceneObject* b = m_transforms[i + 1].Get();
        if (a && b) draw.Line(a->GetTransform().Position(), b->GetTransform().Position());
    }
}

}  // namespace Korvo::TechArt::Tools::Geometry::Triangulation

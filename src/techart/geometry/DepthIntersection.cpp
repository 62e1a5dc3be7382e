/*
 * Brings a mesh's vertices into a cutting object's local space and reports a cut once they spread
 * past a depth on both sides of its x = 0 plane. The scene component runs the test afresh on every
 * gizmo draw and turns the answer into the colour of a box. Only vertices count, so a large
 * triangle that crosses the plane is noticed through its corners alone.
 */
#include "techart/geometry/DepthIntersection.h"

#include <algorithm>

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace Korvo::TechArt::Tools::Geometry::Utils {

using engine::Vec3;

bool DepthIntersection::Intersect(const engine::Transform& intersectionTransform, const engine::Transform& modelTransform,
                                  const engine::Mesh& mesh, float requiredDepth, float maxDistance) {
    // Both extremes start on the plane itself, so a model wholly on one side leaves the other
    // extreme at 0 and cannot pass for a depth of 0 or more.
    float low = 0.0f, high = 0.0f;
    for (const Vec3& v : mesh.vertices) {
        const Vec3 q = intersectionTransform.InverseTransformPoint(modelTransform.TransformPoint(v));
        // The distance is taken after the change of space, from the cutting object's local origin;
        // a vertex beyond it affects neither extreme.
        if (glm::length(q) > maxDistance) continue;
        low = std::min(low, q.x);
        high = std::max(high, q.x);
        // Both comparisons are strict: with a depth of 0.5, x values of -0.6 and 0.7 are a cut,
        // -0.6 and 0.5 are not. The extremes only widen, so the answer cannot change back and the
        // loop may stop here.
        if (low < -requiredDepth && high > requiredDepth) return true;
    }
    return false;
}

void DepthIntersectionTest::Describe(engine::TypeBuilder<DepthIntersectionTest>& t) {
    t.Name("Korvo.TechArt.Tools.Geometry.Utils.DepthIntersectionTest").Base<engine::Component>();
    t.Field("knife", &DepthIntersectionTest::m_knife);
    t.Field("model", &DepthIntersectionTest::m_model);
    t.Field("renderer", &DepthIntersectionTest::m_renderer);
    t.Field("filter", &DepthIntersectionTest::m_filter);
    t.Field("depth", &DepthIntersectionTest::m_depth);
    t.Field("maxDepth", &DepthIntersectionTest::m_maxDepth);
}

void DepthIntersectionTest::OnDrawGizmos(engine::DebugDraw& draw) const {
    const engine::SceneObject* knife = m_knife.Get();
    const engine::SceneObject* model = m_model.Get();
    const engine::MeshRenderer* renderer = m_renderer.Get();
    const engine::MeshFilter* filter = m_filter.Get();
    if (!knife || !model || !renderer || !filter || !filter->SharedMesh()) return;
    const bool cut =
        DepthIntersection::Intersect(knife->GetTransform(), model->GetTransform(), *filter->SharedMesh(), m_depth, m_maxDepth);
    const engine::Bounds box = renderer->WorldBounds();
    draw.WireBox(box.center, box.Size(), cut ? engine::Color(1, 0, 0, 1) : engine::Color(0, 1, 0, 1));
}

}  // namespace Korvo::TechArt::Tools::Geometry::Utils

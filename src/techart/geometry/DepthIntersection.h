#pragma once
// Whether a model reaches a depth on both sides of a cutting object, and the scene component that shows it.
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "techart/debug/Gizmos.h"

namespace engine {
class DebugDraw;
class Mesh;
class MeshFilter;
class MeshRenderer;
class SceneObject;
class Transform;
}  // namespace engine

namespace Korvo::TechArt::Tools::Geometry::Utils {

struct DepthIntersection {
    /// True when, within `maxDistance` of the cutting object's origin, the model's vertices reach further than
    /// `requiredDepth` on both sides of the cutting object's local y-z plane.
    static bool Intersect(const engine::Transform& intersectionTransform, const engine::Transform& modelTransform,
                          const engine::Mesh& mesh, float requiredDepth, float maxDistance);
};

/// Shows whether `model` is cut by `knife`: a wire box round the model's renderer, red when cut, green when not.
class DepthIntersectionTest final : public engine::Component, public IGizmoDrawer {
public:
    static void Describe(engine::TypeBuilder<DepthIntersectionTest>& t);

    /// Draws nothing while a reference is missing.
    void OnDrawGizmos(engine::DebugDraw& draw) const override;

    engine::Handle<engine::SceneObject> m_knife;
    engine::Handle<engine::SceneObject> m_model;
    engine::Handle<engine::MeshRenderer> m_renderer;
    engine::Handle<engine::MeshFilter> m_filter;
    float m_depth = 0.0f;
    float m_maxDepth = 0.0f;
};

}  // namespace Korvo::TechArt::Tools::Geometry::Utils

#pragma once
// Points spread evenly over a sphere on a spiral round the z axis, and the scene component that shows them.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "techart/debug/Gizmos.h"

namespace engine {
class DebugDraw;
}

namespace Korvo::TechArt::Tools::Extensions::Math {

struct EvenSphereDistribution {
    /// The spiral's turn per point, as a fraction of a full turn (kept at this single-precision value, a little
    /// below the golden ratio's 0.6180340).
    static constexpr float Ratio = 0.618003f;

    /// Point `index` of `count` on a sphere of `radius` round the origin: index 0 at (0, 0, radius), index
    /// count - 1 at (0, 0, -radius). The zero vector for count < 2. An index outside 0 .. count - 1 gives
    /// not-a-number components (the arc cosine of a value beyond 1).
    static engine::Vec3 Calculate(int count, int index, float radius);
};

/// Shows the distribution: a sphere of radius 0.1 at each of `count` points (world space, not moved by the
/// component's own transform). Nothing at run time.
class DistributionTest final : public engine::Component, public IGizmoDrawer {
public:
    static void Describe(engine::TypeBuilder<DistributionTest>& t);

    /// What the editor's scene view shows for the object.
    void OnDrawGizmos(engine::DebugDraw& draw) const override;

    int m_count = 0;
    float m_radius = 0.0f;
};

}  // namespace Korvo::TechArt::Tools::Extensions::Math

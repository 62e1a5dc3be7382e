/*
 * Places points on a sphere by stepping evenly along z while turning a fixed fraction of a circle
 * per point, and draws them for inspection.
 */
#include "techart/extensions/EvenSphereDistribution.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/render/DebugDraw.h"

namespace Korvo::TechArt::Tools::Extensions::Math {

engine::Vec3 EvenSphereDistribution::Calculate(int count, int index, float radius) {
    // A single point would divide zero by zero below.
    if (count < 2) return engine::Vec3(0.0f);
    // Equal steps in z cut the sphere into bands of equal area. With 5 points, index 1 gives a
    // cosine of 0.5, so z is half the radius.
    const float theta = std::acos(1.0f - 2.0f * (static_cast<float>(index) / static_cast<float>(count - 1)));
    // 6.2831855 is 2 pi at single precision.
    const float phi = (static_cast<float>(index) * 6.2831855f) * Ratio;
    const float s = std::sin(theta);
    return {std::cos(phi) * s * radius, std::sin(phi) * s * radius, std::cos(theta) * radius};
}

void DistributionTest::Describe(engine::TypeBuilder<DistributionTest>& t) {
    t.Name("Korvo.TechArt.Tools.Extensions.Math.DistributionTest").Base<engine::Component>();
    t.Field("count", &DistributionTest::m_count);
    t.Field("radius", &DistributionTest::m_radius);
}

void DistributionTest::OnDrawGizmos(engine::DebugDraw& draw) const {
    for (int i = 0; i < m_count; ++i) draw.Sphere(EvenSphereDistribution::Calculate(m_count, i, m_radius), 0.1f);
}

}  // namespace Korvo::TechArt::Tools::Extensions::Math

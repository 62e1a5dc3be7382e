/*
 * Evaluates Bezier curves by nested linear interpolation and searches them for the sample nearest
 * to a point. It holds no state: CubeInverse samples Cube, and Cube and Square are built on the
 * clamped Lerp.
 */
#include "techart/bezier/BezierCurve.h"

#include <algorithm>
#include <limits>

namespace Korvo::TechArt::Tools::Extensions::Math {

namespace {

// The clamp makes a t above 1 give the t = 1 result; BezierTransform::Move relies on this when its
// parameter oversteps a segment.
engine::Vec3 Lerp(const engine::Vec3& p, const engine::Vec3& q, float t) {
    const float c = std::clamp(t, 0.0f, 1.0f);
    return {p.x + (q.x - p.x) * c, p.y + (q.y - p.y) * c, p.z + (q.z - p.z) * c};
}

}  // namespace

engine::Vec3 BezierCurve::Cube(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2,
                               const engine::Vec3& p3, float t) {
    const engine::Vec3 a = Lerp(p0, p1, t), b = Lerp(p1, p2, t), c = Lerp(p2, p3, t);
    const engine::Vec3 d = Lerp(a, b, t), e = Lerp(b, c, t);
    return Lerp(d, e, t);
}

engine::Vec3 BezierCurve::Square(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2, float t) {
    return Lerp(Lerp(p0, p1, t), Lerp(p1, p2, t), t);
}

// The four weights sum to zero, so only differences between the points matter. At t = 0, b = 3 and
// a = c = 0, leaving 3 (p1 - p0), which is zero when those two coincide.
engine::Vec3 BezierCurve::Tangent(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2,
                                  const engine::Vec3& p3, float t) {
    const float u = 1.0f - t;
    const float b = 3.0f * u * u, a = 6.0f * u * t, c = 3.0f * t * t;
    return -b * p0 + (b - a) * p1 + (a - c) * p2 + c * p3;
}

float BezierCurve::CubeInverse(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2,
                               const engine::Vec3& p3, const engine::Vec3& p, float& minDist) {
    // Stays at this value, with t = 0 returned, if no sample compares nearer, as with NaN
    // coordinates.
    minDist = std::numeric_limits<float>::max();
    float best = 0.0f;
    for (float t = 0.0f; t < 1.0f; t += kSampleStep) {
        const float d = glm::distance(Cube(p0, p1, p2, p3, t), p);
        if (d < minDist) {
            minDist = d;
            best = t;
        }
    }
    return best;
}

}  // namespace Korvo::TechArt::Tools::Extensions::Math

#pragma once
// Cubic and quadratic Bezier maths on three-component vectors, single precision throughout.
#include "engine/core/Math.h"

namespace Korvo::TechArt::Tools::Extensions::Math {

struct BezierCurve {
    /// The cubic curve's point at t (clamped to 0..1), by repeated clamped linear interpolation.
    static engine::Vec3 Cube(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2,
                             const engine::Vec3& p3, float t);
    /// The quadratic curve's point at t (clamped to 0..1).
    static engine::Vec3 Square(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2, float t);
    /// The cubic curve's derivative at t (neither clamped nor normalised).
    static engine::Vec3 Tangent(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2,
                                const engine::Vec3& p3, float t);
    /// The sampled t whose curve point lies nearest to p: t = 0, 0.01, 0.02, ... accumulated in single precision
    /// while t < 1 (101 samples, the last about 0.9999993, so 1 itself never comes back); a sample wins only when
    /// strictly nearer, so the smaller t wins a tie. `minDist` receives that distance.
    static float CubeInverse(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2,
                             const engine::Vec3& p3, const engine::Vec3& p, float& minDist);
    /// The step of the sampled searches.
    static constexpr float kSampleStep = 0.01f;
};

}  // namespace Korvo::TechArt::Tools::Extensions::Math

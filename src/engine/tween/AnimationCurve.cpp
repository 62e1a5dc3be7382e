/*
 * Evaluates a keyed curve by finding the two keys around a time and blending them with a cubic
 * Hermite polynomial. That search needs the keys in time order, which the constructor sets up for
 * curves built in code. Keys read through Describe bypass that sort.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Keyframe::Describe(TypeBuilder<Keyframe>& t) {
    t.Name("Engine.Keyframe");
    t.Field("time", &Keyframe::time);
    t.Field("value", &Keyframe::value);
    t.Field("inTangent", &Keyframe::inTangent);
    t.Field("outTangent", &Keyframe::outTangent);
}

void AnimationCurve::Describe(TypeBuilder<AnimationCurve>& t) {
    t.Name("Engine.AnimationCurve");
    t.Field("keys", &AnimationCurve::m_keys);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Both tangents equal the chord's slope, which makes the cubic collapse to a line; equal times
    // would divide by zero, so they get slope 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    if (!(time > m_keys.front().time)) return m_keys.front().value;  // also catches NaN
    if (time >= m_keys.back().time) return m_keys.back().value;

    // First key strictly after `time`; the segment is [it - 1, it]. Both exist after the checks above.
    const auto it = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
    // A time exactly on a key takes that key as the left one.
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    const float dt = b.time - a.time;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent) || dt <= 0.0f) return a.value;

    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Weights of left value, left tangent, right value and right tangent. Linear(0, 0, 2, 4) at
    // time 1 has s = 0.5, weights 0.5, 0.125, 0.5 and -0.125, giving 0 + 0.5 + 2 - 0.5 = 2.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are per second; the Hermite basis works on the unit interval, hence the scale by dt.
    return h00 * a.value + h10 * a.outTangent * dt + h01 * b.value + h11 * b.inTangent * dt;
}

}  // namespace engine

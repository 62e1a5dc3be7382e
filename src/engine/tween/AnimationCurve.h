#pragma once
// Keyed curves: cubic Hermite segments between keys, constant outside them. Used as authored eases and,
// later, by animation clips.
#include <cstddef>
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace engine {

/// One key of a curve. Tangents are slopes in value per second; an infinite tangent on either side of a
/// segment makes it a step that holds the left key's value.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   ///< slope arriving at this key
    float outTangent = 0.0f;  ///< slope leaving this key

    /// In content: {"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}.
    static void Describe(TypeBuilder<Keyframe>& t);
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are kept sorted by time (keys with equal times keep their given order).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// A flat curve of `value` from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);
    /// An S-curve from (t0, v0) to (t1, v1) with flat ends (zero tangents).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    /// The value at `time`: the first key's value before it, the last key's value after it, 0 with no keys.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return m_keys; }
    std::size_t Length() const { return m_keys.size(); }

    /// In content: {"keys": [<Keyframe>, ...]}, the keys in time order (a curve read from content is used as
    /// written).
    static void Describe(TypeBuilder<AnimationCurve>& t);

private:
    std::vector<Keyframe> m_keys;
};

}  // namespace engine

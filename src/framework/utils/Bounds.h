#pragma once
// An axis-aligned box by centre and size, in world units.
#include "engine/core/Math.h"

namespace Korvo::Core::Utils {

struct Bounds {
    engine::Vec3 center{0.0f};
    engine::Vec3 size{0.0f};  ///< full extent on each axis

    Bounds() = default;
    Bounds(const engine::Vec3& c, const engine::Vec3& s) : center(c), size(s) {}

    engine::Vec3 Min() const { return center - size * 0.5f; }
    engine::Vec3 Max() const { return center + size * 0.5f; }
    /// Grows to the per-axis minimum of both minima and maximum of both maxima.
    void Encapsulate(const Bounds& other) {
        const engine::Vec3 lo = glm::min(Min(), other.Min());
        const engine::Vec3 hi = glm::max(Max(), other.Max());
        center = (lo + hi) * 0.5f;
        size = hi - lo;
    }
};

}  // namespace Korvo::Core::Utils

#pragma once
// An axis-aligned box: centre and half sizes (extents), in whatever space its owner states.
#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};  ///< half the size on each axis; never negative

    Bounds() = default;
    /// `size` is the full size; negative components count as their magnitude.
    Bounds(const Vec3& center, const Vec3& size);

    Vec3 Size() const { return extents * 2.0f; }
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    void SetMinMax(const Vec3& min, const Vec3& max) {
        center = (min + max) * 0.5f;
        extents = glm::abs(max - min) * 0.5f;
    }
    /// Grows to contain `point` (or `other`).
    void Encapsulate(const Vec3& point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }
    void Encapsulate(const Bounds& other) { SetMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max())); }
    /// True when `point` is inside or on the box.
    bool Contains(const Vec3& point) const;

    /// The box around `points`; an empty box at the origin for none.
    template <class Range>
    static Bounds Around(const Range& points) {
        Bounds b;
        bool first = true;
        for (const Vec3& p : points) {
            if (first)
                b = Bounds(p, Vec3(0.0f));
            else
                b.Encapsulate(p);
            first = false;
        }
        return b;
    }

    friend bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }

    /// Stored as "center" and "extents".
    static void Describe(TypeBuilder<Bounds>& t);
};

}  // namespace engine

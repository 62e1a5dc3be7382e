/*
 * Registers the box's fields with the type system, builds a box from a full size and tests points
 * against it.
 */
#include "engine/render/Bounds.h"

#include <glm/common.hpp>

#include "engine/core/TypeRegistry.h"

namespace engine {

void Bounds::Describe(TypeBuilder<Bounds>& t) {
    t.Name("Engine.Bounds");
    t.Field("center", &Bounds::center);
    t.Field("extents", &Bounds::extents);
}

// A size of (2, -4, 6) gives extents (1, 2, 3), which keeps Min() at or below Max().
Bounds::Bounds(const Vec3& c, const Vec3& size) : center(c), extents(glm::abs(size) * 0.5f) {}

bool Bounds::Contains(const Vec3& point) const {
    const Vec3 lo = Min(), hi = Max();
    return point.x >= lo.x && point.y >= lo.y && point.z >= lo.z && point.x <= hi.x && point.y <= hi.y &&
           point.z <= hi.z;
}

}  // namespace engine

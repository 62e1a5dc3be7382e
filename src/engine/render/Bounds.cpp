#include "engine/render/Bounds.h"

#include <glm/common.hpp>

#include "engine/core/TypeRegistry.h"

namespace engine {

void Bounds::Describe(TypeBuilder<Bounds>& t) {
    t.Name("Engine.Bounds");
    t.Field("center", &Bounds::center);
    t.Field("extents", &Bounds::extents);
}

Bounds::Bounds(const Vec3& c, const Vec3& size) : center(c), extents(glm::abs(size) * 0.5f) {}

void Bounds::SetMinMax(const Vec3& min, const Vec3& max) {
    center = (min + max) * 0.5f;
    extents = glm::abs(max - min) * 0.5f;
}

void Bounds::Encapsulate(const Vec3& point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) { SetMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max())); }

bool Bounds::Contains(const Vec3& point) const {
    const Vec3 lo = Min(), hi = Max();
    return point.x >= lo.x && point.y >= lo.y && point.z >= lo.z && point.x <= hi.x && point.y <= hi.y &&
           point.z <= hi.z;
}

}  // namespace engine

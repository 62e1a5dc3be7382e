#include "engine/ui/Outline.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"

namespace engine {

void Outline::Describe(TypeBuilder<Outline>& t) {
    t.Name("Engine.UI.Outline").Base<Component>();
    t.Field("m_effectColor", &Outline::m_effectColor);
    t.Field("m_effectDistance", &Outline::m_effectDistance);
}

Vec2 Outline::CopyOffset(int index) const {
    // Evenly round the glyphs, so the ring is as thick on the diagonals as along the axes.
    const float angle = static_cast<float>(index) * (2.0f * 3.14159265f / static_cast<float>(kCopies));
    return Vec2(std::cos(angle), std::sin(angle)) * m_effectDistance;
}

}  // namespace engine

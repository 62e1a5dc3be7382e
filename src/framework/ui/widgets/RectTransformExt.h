#pragma once
// Pivot and anchor changes that keep a rect where it is.
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace Korvo::Core::Ui::Scripts::Extensions {

class RectTransformExt {
public:
    /// Sets the pivot and shifts the local position by (old - new) x size, so the rect stays in place (the
    /// shift ignores the rect's own rotation and scale; z is kept). Nothing for a null rect.
    static void SetPivot(engine::RectTransform* rectTransform, engine::Vec2 pivot);
    /// Sets the anchors to the x and y of the two vectors and restores the world position the object had
    /// before. Nothing for a null rect.
    static void SetAnchor(engine::RectTransform* rectTransform, engine::Vec3 anchorMin, engine::Vec3 anchorMax);
};

}  // namespace Korvo::Core::Ui::Scripts::Extensions

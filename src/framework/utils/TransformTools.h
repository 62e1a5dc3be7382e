#pragma once
// Removing every child, and the scale that fits one box into another.
#include "framework/utils/Bounds.h"

namespace engine {
class Transform;
}

namespace Korvo::Core::Utils {

class TransformTools {
public:
    /// Takes the children from the last to the first; each is switched off, then destroyed (handles read null
    /// at once; freed at the end of the frame).
    static void RemoveAllChildren(engine::Transform& transform);
    /// The smallest per-axis ratio |border size / object size|: multiplying the object's scale by it fits
    /// the object inside the border box on every axis. Axes where the object has no size do not limit it;
    /// when no axis does, 1 is returned with a warning.
    static float Calculate3DObjectScale(const Bounds& objectBounds, const Bounds& borderBounds);
};

}  // namespace Korvo::Core::Utils

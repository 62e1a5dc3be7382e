#pragma once
// The axis-aligned box around every mesh under an object.
#include "framework/utils/Bounds.h"

namespace engine {
class SceneObject;
}

namespace Korvo::Core::Utils {

class HierarchyTools {
public:
    /// The box around the world boxes of the renderers (the engine's mesh and skinned-mesh renderers, and
    /// IRendererBounds components) on `object` and its active descendants, with a non-negative size. Renderers without a mesh, and boxes of zero size, are
    /// skipped; with none left the result is the empty box at the origin.
    static Bounds GetHierarchyBounds(engine::SceneObject& object);
};

}  // namespace Korvo::Core::Utils

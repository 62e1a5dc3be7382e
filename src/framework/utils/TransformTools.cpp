/*
 * Clears a transform's children and works out a uniform scale that fits one box inside another.
 */
#include "framework/utils/TransformTools.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneWorld.h"

namespace Korvo::Core::Utils {

void TransformTools::RemoveAllChildren(engine::Transform& transform) {
    // A copy: destroying a child takes it out of the list at once.
    const std::vector<engine::Transform*> children = transform.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::SceneObject& object = (*it)->Object();
        if (!object.IsAlive()) continue;
        object.SetActive(false);
        object.World().Destroy(&object);
    }
}

float TransformTools::Calculate3DObjectScale(const Bounds& objectBounds, const Bounds& borderBounds) {
    // Infinity means that no axis has limited the scale yet; if it is still there after the loop,
    // the fallback of 1 applies.
    float scale = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float objectSize = objectBounds.size[axis];
        if (objectSize == 0.0f || !std::isfinite(objectSize)) continue;
        // An object of 2 x 1 x 0 in a border of 4 x 3 x 5 gives ratios 2 and 3, with the flat axis
        // skipped, so the scale is 2.
        scale = std::fmin(scale, std::fabs(borderBounds.size[axis] / objectSize));
    }
    if (!std::isfinite(scale)) {
        engine::log::Warning("TransformTools: Calculate3DObjectScale of an object box without size; the scale stays 1.");
        return 1.0f;
    }
    return scale;
}

}  // namespace Korvo::Core::Utils

#include "framework/utils/HierarchyTools.h"

#include <glm/geometric.hpp>

#include "engine/scene/SceneObject.h"
#include "framework/utils/IRendererBounds.h"

namespace Korvo::Core::Utils {

Bounds HierarchyTools::GetHierarchyBounds(engine::SceneObject& object) {
    Bounds box;
    for (IRendererBounds* renderer : object.GetComponentsInChildren<IRendererBounds>(false)) {
        if (!renderer->HasMesh()) continue;
        renderer->RecalculateMeshBounds();
        const Bounds world = renderer->WorldBounds();
        // A placeholder renderer with an empty box must not pull the result towards the origin.
        if (glm::dot(world.size, world.size) == 0.0f) continue;
        if (glm::dot(box.size, box.size) == 0.0f) {
            box = world;
        } else {
            box.Encapsulate(world);
        }
    }
    return Bounds(box.center, glm::abs(box.size));
}

}  // namespace Korvo::Core::Utils

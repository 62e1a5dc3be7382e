#include "framework/utils/HierarchyTools.h"

#include <glm/geometric.hpp>

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "framework/utils/IRendererBounds.h"

namespace Korvo::Core::Utils {

Bounds HierarchyTools::GetHierarchyBounds(engine::SceneObject& object) {
    Bounds box;
    auto add = [&box](const Bounds& world) {
        // A placeholder renderer with an empty box must not pull the result towards the origin.
        if (glm::dot(world.size, world.size) == 0.0f) return;
        if (glm::dot(box.size, box.size) == 0.0f) {
            box = world;
        } else {
            box.Encapsulate(world);
        }
    };
    for (IRendererBounds* renderer : object.GetComponentsInChildren<IRendererBounds>(false)) {
        if (!renderer->HasMesh()) continue;
        renderer->RecalculateMeshBounds();
        add(renderer->WorldBounds());
    }
    // The engine's mesh and skinned-mesh renderers: their world boxes come from the mesh as it stands now.
    for (engine::Renderer* renderer : object.GetComponentsInChildren<engine::Renderer>(false)) {
        if (!renderer->HasMesh()) continue;
        const engine::Bounds world = renderer->WorldBounds();
        add(Bounds(world.center, world.Size()));
    }
    return Bounds(box.center, glm::abs(box.size));
}

}  // namespace Korvo::Core::Utils

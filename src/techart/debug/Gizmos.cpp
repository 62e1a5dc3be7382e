/*
 * Finds the components that can draw gizmos and lets the active ones draw.
 */
#include "techart/debug/Gizmos.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"

namespace Korvo::TechArt::Tools {

void DrawGizmos(engine::SceneWorld& world, engine::DebugDraw& draw, const engine::SceneObject* selected) {
    for (engine::Component* component : world.FindObjectsOfType<engine::Component>()) {
        // Component and IGizmoDrawer are unrelated bases, so only a dynamic cast can find the
        // drawers; other components give null.
        const auto* drawer = dynamic_cast<const IGizmoDrawer*>(component);
        if (!drawer || !component->IsActiveAndEnabled()) continue;
        drawer->OnDrawGizmos(draw);
        if (&component->Object() == selected) drawer->OnDrawGizmosSelected(draw);
    }
}

}  // namespace Korvo::TechArt::Tools

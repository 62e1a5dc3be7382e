/*
 * Passes an on or off switch from a component to its scene object; the null test must precede
 * IsAlive, which needs a valid pointer.
 */
#include "framework/utils/ComponentExtensions.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Korvo::TechArt::Tools::Extensions {

void ComponentExtensions::SetActive(engine::Component* component, bool value) {
    if (!component || !component->IsAlive()) {
        engine::log::Error("ComponentExtensions: SetActive on a missing component.");
        return;
    }
    component->Object().SetActive(value);
}

}  // namespace Korvo::TechArt::Tools::Extensions

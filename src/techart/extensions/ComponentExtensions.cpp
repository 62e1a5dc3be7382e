#include "techart/extensions/ComponentExtensions.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Korvo::TechArt::Tools::Extensions {

void ComponentExtensions::SetActive(engine::Component* component, bool value) {
    // A destroyed component reads as missing too: its object may already be on its way out.
    if (!component || !component->IsAlive()) {
        engine::log::Error("ComponentExtensions -> SetActive: component is NULL!");
        return;
    }
    component->Object().SetActive(value);
}

}  // namespace Korvo::TechArt::Tools::Extensions

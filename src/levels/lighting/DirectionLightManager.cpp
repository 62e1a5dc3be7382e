/*
 * Registers the light holder with the type registry: its name, its component base and its single
 * light handle.
 */
#include "levels/lighting/DirectionLightManager.h"

#include "engine/core/HandleField.h"
#include "engine/render/Light.h"

namespace Mono::Lighting {

void DirectionLightManager::Describe(engine::TypeBuilder<DirectionLightManager>& t) {
    t.Name("Mono.Lighting.DirectionLightManager").Base<engine::Component>();
    t.Field("m_light", &DirectionLightManager::m_light);
}

}  // namespace Mono::Lighting

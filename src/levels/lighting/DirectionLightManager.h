#pragma once
// Holds the game scene's directional light; the game-scene installer hands it to the containers above the scene.
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class Light;
}

namespace Mono::Lighting {

class DirectionLightManager final : public engine::Component {
public:
    /// Null when not set or gone.
    engine::Light* Light() const { return m_light.Get(); }

    static void Describe(engine::TypeBuilder<DirectionLightManager>& t);

    engine::Handle<engine::Light> m_light;
};

}  // namespace Mono::Lighting

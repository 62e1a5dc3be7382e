#pragma once
// The project's physics settings (the built-in resource "PhysicsSettings"): gravity, whether queries hit
// triggers, and the layer collision matrix by layer name. Applied once at start-up, after LayerSettings.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Runtime;

class PhysicsSettings {
public:
    /// The layers one layer does not collide with; "*" stands for every layer.
    struct LayerCollision {
        std::string m_layer;
        std::vector<std::string> m_ignores;

        static void Describe(TypeBuilder<LayerCollision>& t);
    };

    static constexpr const char* kResourcePath = "PhysicsSettings";

    Vec3 m_gravity{0.0f, -9.81f, 0.0f};  ///< m/s²
    bool m_queriesHitTriggers = true;
    std::vector<LayerCollision> m_layerCollisions;

    /// Applies the resource to the runtime's physics world when it exists (none: every layer collides). A
    /// layer name the world doesn't know is an error and that pair is skipped.
    static void Apply(Runtime& runtime);

    static void Describe(TypeBuilder<PhysicsSettings>& t);
};

}  // namespace engine

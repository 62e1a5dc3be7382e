/*
 * Loads the project's physics settings resource and hands gravity, the trigger setting and the
 * ignored layer pairs to the running PhysicsWorld. Layer names become indices through the
 * SceneWorld, so the names must be set up there before Apply runs. Without the resource, the
 * physics world is left as it is.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"

namespace engine {

void PhysicsSettings::LayerCollision::Describe(TypeBuilder<LayerCollision>& t) {
    t.Name("Engine.PhysicsSettings.LayerCollision");
    t.Field("m_layer", &LayerCollision::m_layer);
    t.Field("m_ignores", &LayerCollision::m_ignores);
}

void PhysicsSettings::Describe(TypeBuilder<PhysicsSettings>& t) {
    t.Name("Engine.PhysicsSettings");
    t.Field("m_gravity", &PhysicsSettings::m_gravity);
    t.Field("m_queriesHitTriggers", &PhysicsSettings::m_queriesHitTriggers);
    t.Field("m_layerCollisions", &PhysicsSettings::m_layerCollisions);
}

void PhysicsSettings::Apply(Runtime& runtime) {
    if (!Resources::Exists(runtime, kResourcePath)) return;
    const PhysicsSettings* settings = Resources::Load<PhysicsSettings>(runtime, kResourcePath);
    if (!settings) return;
    SceneWorld& scene = runtime.Get<SceneWorld>();
    PhysicsWorld& physics = runtime.Get<PhysicsWorld>();
    physics.SetGravity(settings->m_gravity);
    physics.SetQueriesHitTriggers(settings->m_queriesHitTriggers);
    auto layerOf = [&](const std::string& name) {
        const int layer = scene.LayerFromName(name);
        if (layer < 0) log::Error("PhysicsSettings: there is no layer named '" + name + "'; its pair is skipped");
        return layer;
    };
    // A name that can't be found drops its pair alone; the rest of the list is still applied.
    for (const LayerCollision& entry : settings->m_layerCollisions) {
        const int a = layerOf(entry.m_layer);
        if (a < 0) continue;
        for (const std::string& other : entry.m_ignores) {
            if (other == "*") {
                // The range takes in `a` itself, so "*" also stops two objects on that same layer
                // from colliding.
                for (int b = 0; b < 32; ++b) physics.IgnoreLayerCollision(a, b, true);
                continue;
            }
            const int b = layerOf(other);
            // IgnoreLayerCollision clears both directions, so a pair needs listing under one of
            // its two layers.
            if (b >= 0) physics.IgnoreLayerCollision(a, b, true);
        }
    }
}

}  // namespace engine

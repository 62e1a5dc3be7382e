#pragma once
// On a person model: turns the engine's collision callback into an event the fighter listens to.
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"
#include "engine/ui/ListenerList.h"

namespace Mono {

class CollisionDetector final : public engine::Component {
public:
    /// Raised for every collision that starts on this object or a collider of its body.
    engine::ListenerList<const engine::Collision&> EventCollisionEnter;

    void OnCollisionEnter(const engine::Collision& collision) override { EventCollisionEnter.Invoke(collision); }

    static void Describe(engine::TypeBuilder<CollisionDetector>& t);
};

}  // namespace Mono

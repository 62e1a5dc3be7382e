#pragma once
// Marks a body collider of a fighter for the collectible coin: a coin is collected only by a collider whose
// marker found no enemy on its object or above it, i.e. a body part of the player's fighter.
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace Mono::Person::Enemy {
class Enemy;
}

namespace Mono {

class InteractionWithBonusItem final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<InteractionWithBonusItem>& t);

    /// The enemy on this object or its parents, found on creation; null on the player's fighter.
    engine::Handle<Person::Enemy::Enemy> Enemy;

protected:
    void Awake() override;
};

}  // namespace Mono

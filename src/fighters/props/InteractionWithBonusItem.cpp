/*
 * Searches for an enemy once, in Awake, and keeps the result, so moving the object under another
 * parent later does not update it.
 */
#include "fighters/props/InteractionWithBonusItem.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "fighters/enemy/Enemy.h"

namespace Mono {

void InteractionWithBonusItem::Describe(engine::TypeBuilder<InteractionWithBonusItem>& t) {
    t.Name("Mono.InteractionWithBonusItem").Base<engine::Component>();
}

void InteractionWithBonusItem::Awake() {
    Enemy = Object().GetComponentInParent<Person::Enemy::Enemy>(true);
}

}  // namespace Mono

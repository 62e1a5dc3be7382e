#include "fighters/props/InteractionWithBonusItem.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "fighters/person/PersonBase.h"

namespace Mono {

void InteractionWithBonusItem::Describe(engine::TypeBuilder<InteractionWithBonusItem>& t) {
    t.Name("Mono.InteractionWithBonusItem").Base<engine::Component>();
}

void InteractionWithBonusItem::Awake() {
    Person::PersonBase* fighter = Object().GetComponentInParent<Person::PersonBase>(true);
    Enemy = fighter && !fighter->IsMe() ? fighter : nullptr;
}

}  // namespace Mono

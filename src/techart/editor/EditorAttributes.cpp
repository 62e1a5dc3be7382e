/*
 * Describes the empty behaviour base to the type registry, naming Component as its base and adding
 * no fields of its own.
 */
#include "techart/editor/EditorAttributes.h"

#include "engine/core/TypeRegistry.h"

namespace Korvo::TechArt::Tools::EditorExtensions::BehaviourExtensions {

void ExtendedBehaviour::Describe(engine::TypeBuilder<ExtendedBehaviour>& t) {
    t.Name("Korvo.TechArt.Tools.EditorExtensions.BehaviourExtensions.ExtendedBehaviour").Base<engine::Component>();
}

}  // namespace Korvo::TechArt::Tools::EditorExtensions::BehaviourExtensions

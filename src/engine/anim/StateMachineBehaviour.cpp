/*
 * Gives the behaviours' common base class its name for type descriptions.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void StateMachineBehaviour::Describe(TypeBuilder<StateMachineBehaviour>& t) { t.Name("Engine.StateMachineBehaviour"); }

}  // namespace engine

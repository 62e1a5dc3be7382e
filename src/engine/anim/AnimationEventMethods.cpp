/*
 * Forwards registration and dispatch of animation event methods to one ComponentMethodTable
 * selected by the private Tag, so both calls have to name the same Tag and argument type.
 */
#include "engine/anim/AnimationEventMethods.h"

#include <utility>

#include "engine/scene/ComponentMethods.h"

namespace engine {

struct AnimationEventMethods::Tag {};

void AnimationEventMethods::AddInvoker(std::type_index type, std::string_view name, Invoker invoker) {
    ComponentMethodTable<Tag, const AnimationEvent&>::Add(type, name, std::move(invoker));
}

int AnimationEventMethods::Dispatch(SceneObject& target, const AnimationEvent& event) {
    return ComponentMethodTable<Tag, const AnimationEvent&>::Dispatch(target, event.functionName, event);
}

}  // namespace engine

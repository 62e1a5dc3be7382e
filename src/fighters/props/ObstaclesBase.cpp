/*
 * Registers a component without fields; its presence is all it tells.
 */
#include "fighters/props/ObstaclesBase.h"

#include "engine/core/TypeRegistry.h"

namespace Mono {

void ObstaclesBase::Describe(engine::TypeBuilder<ObstaclesBase>& t) {
    t.Name("Mono.ObstaclesBase").Base<engine::Component>();
}

}  // namespace Mono

/*
 * Stops a component's routine and clears the caller's handle, making a repeated call return early.
 */
#include "framework/utils/RoutineExtension.h"

namespace Korvo::Core::Utils {

void RoutineExtension::TryStopRoutine(engine::Component& component, engine::RoutineHandle& routine) {
    if (!routine) return;
    component.StopRoutine(routine);
    routine = {};
}

}  // namespace Korvo::Core::Utils

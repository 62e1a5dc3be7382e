#pragma once
// Stopping a running routine held in a variable.
#include "engine/scene/Component.h"

namespace Korvo::Core::Utils {

class RoutineExtension {
public:
    /// When `routine` holds a handle, stops that routine on `component` and clears `routine`; otherwise
    /// does nothing.
    static void TryStopRoutine(engine::Component& component, engine::RoutineHandle& routine);
};

}  // namespace Korvo::Core::Utils

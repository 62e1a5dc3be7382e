#pragma once
// Ready-made frame-stepped routines; start them on a component of your own (Component::StartRoutine), or on
// the runtime's scheduler for routines that belong to no component.
#include <functional>

#include "engine/time/Routine.h"

namespace engine {
class Runtime;
}

namespace Korvo::Core::Platform {
class PrimaryPointer;
}

namespace DevTools::Common {

class RoutineUtility {
public:
    /// Reports progress over real (unscaled) time: every frame (elapsed real seconds / animationTime) until
    /// animationTime has passed, the last of these possibly above 1, then exactly 1. Waits at least one frame.
    static engine::Routine LerpRoutine(engine::Runtime& runtime, std::function<void(float)> progress,
                                       float animationTime);
    /// Ends once the primary pointer has gone down and then up (a press already held when it starts does
    /// not count). Down and up in the same frame end it in that frame.
    static engine::Routine WaitForClick(const Korvo::Core::Platform::PrimaryPointer& pointers);
    /// Calls `action` once after `delay` seconds of game time (stretched by slow motion, held while the
    /// time scale is 0); with `delay` <= 0 it runs in the routine's first step.
    static engine::Routine CallActionDelayRoutine(float delay, std::function<void()> action);
};

}  // namespace DevTools::Common

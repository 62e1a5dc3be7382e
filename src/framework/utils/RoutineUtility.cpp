/*
 * Builds waits and timed callbacks as coroutines that give control back at each co_await. Objects
 * taken by reference are read again after a resume, so they must outlive the routine, while the
 * callbacks are held by value.
 */
#include "framework/utils/RoutineUtility.h"

#include "engine/time/Runtime.h"
#include "framework/platform/PrimaryPointer.h"

namespace DevTools::Common {

engine::Routine RoutineUtility::LerpRoutine(engine::Runtime& runtime, std::function<void(float)> progress,
                                           float animationTime) {
    const engine::Clock& clock = runtime.Time();
    const double start = clock.UnscaledTime();
    const double end = start + animationTime;
    // The check comes before the wait: with 0.5 s and a frame every 0.2 s the reports are 0.4,
    // 0.8, 1.2, then the closing 1.
    while (end >= clock.UnscaledTime()) {
        co_await engine::NextFrame{};
        // A duration of 0 or less has nothing to divide by: it is over after its one frame.
        const float t = animationTime > 0.0f ? static_cast<float>((clock.UnscaledTime() - start) / animationTime) : 1.0f;
        if (progress) progress(t);
    }
    if (progress) progress(1.0f);
}

engine::Routine RoutineUtility::WaitForClick(const Korvo::Core::Platform::PrimaryPointer& pointers) {
    while (!pointers.Pointer().GetPointerDown()) co_await engine::NextFrame{};
    while (!pointers.Pointer().GetPointerUp()) co_await engine::NextFrame{};
}

engine::Routine RoutineUtility::CallActionDelayRoutine(float delay, std::function<void()> action) {
    if (delay > 0.0f) co_await engine::WaitSeconds{delay};
    if (action) action();
}

}  // namespace DevTools::Common

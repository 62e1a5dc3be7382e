/*
 * Drives the runtime frame by frame: read events, choose the time step, run the frame, save the
 * pictures that are due, record the statistics, then wait for the next slot. Pictures come from
 * two sources, the one in the options and the paths queued in ScreenshotRequests, and only the
 * first affects the return value. The order inside a pass matters, because screenshots need the
 * finished frame and the statistics must be taken before the pacing wait.
 */
#include "engine/backend/GameLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <time.h>

#include "engine/backend/Backend.h"
#include "engine/backend/FrameStats.h"
#include "engine/backend/ScreenshotRequests.h"
#include "engine/core/Log.h"
#include "engine/time/Runtime.h"

namespace engine {

namespace {

// CPU time so far of the calling thread (CLOCK_THREAD_CPUTIME_ID) or of every thread (CLOCK_PROCESS_CPUTIME_ID).
double CpuSeconds(clockid_t clock) {
    // The absolute value has no use here; callers subtract two readings of the same clock to get
    // the time spent between them.
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int RunGameLoop(Runtime& runtime, IBackend& backend, const LoopOptions& options) {
    using SteadyClock = std::chrono::steady_clock;
    if (backend.Attached() != &runtime) backend.Attach(runtime);
    if (options.screenshotFrame == 0 || options.screenshotFrame < -1)
        log::Warning("RunGameLoop: screenshot frame " + std::to_string(options.screenshotFrame) +
                     " is not a frame number (1 is the first); the last frame is saved instead.");
    // Zero and every negative value become -1, the last frame, which is saved after the loop
    // because its number is not known in advance.
    const long shotFrame = options.screenshotFrame > 0 ? options.screenshotFrame : -1;
    const bool wantShot = !options.screenshotPath.empty();
    // A paced run follows the frame rate the game asks of its clock, when it asks for one.
    auto periodNow = [&] {
        // A target of 0 or less in the options wins over what the game asks for. Otherwise the
        // game's rate comes first: with 60 in the options and 30 asked, the period is 33.3 ms. It
        // is evaluated after each frame, so a change takes effect at once.
        if (options.targetFrameRate <= 0) return SteadyClock::duration::zero();
        const int asked = runtime.Time().TargetFrameRate();
        const int fps = asked > 0 ? asked : options.targetFrameRate;
        return std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / fps));
    };

    ScreenshotRequests& requests = runtime.Get<ScreenshotRequests>();
    bool shotTaken = false, shotOk = false;
    long frame = 0;
    auto last = SteadyClock::now();
    auto next = last;
    FrameStats& stats = runtime.Get<FrameStats>();
    while ((options.frames < 0 || frame < options.frames) && !runtime.QuitRequested()) {
        const auto workStart = SteadyClock::now();
        const double cpuStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const double allCpuStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        // Leaving here skips the frame entirely: it is neither counted nor recorded.
        if (!backend.PumpEvents(runtime)) break;
        const auto now = SteadyClock::now();
        // A fixed delta makes the simulated time independent of the machine's speed; otherwise the
        // step is the time since the previous pass, pacing wait included.
        float dt = options.fixedDelta > 0.0f ? options.fixedDelta : std::chrono::duration<float>(now - last).count();
        // The first frame has nothing to measure from, and time never stands still between two frames.
        if (options.fixedDelta <= 0.0f && (frame == 0 || dt <= 0.0f)) dt = 1.0f / 60.0f;
        last = now;
        runtime.Frame(dt);
        ++frame;
        // The counter has already been raised, so the first frame compares as 1.
        if (wantShot && frame == shotFrame) {
            shotOk = backend.SaveScreenshot(options.screenshotPath);
            shotTaken = true;
        }
        // Take empties the queue, so a path is tried once, even when saving fails or the backend
        // draws no pixels.
        for (const std::string& path : requests.Take()) {
            if (!backend.DrawsPixels()) {
                log::Info("Screenshot '" + path + "' skipped: a headless run draws no pixels.");
            } else if (backend.SaveScreenshot(path)) {
                log::Info("Screenshot saved to '" + path + "'.");
            }
        }
        // Recorded before the wait below, so idle time is left out; the time spent saving
        // screenshots in this pass is included.
        stats.RecordFrame(std::chrono::duration<double>(SteadyClock::now() - workStart).count(),
                          CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart,
                          CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - allCpuStart, backend.LastFrameCounts());
        if (const auto period = periodNow(); period > SteadyClock::duration::zero()) {
            // The deadline advances from the previous deadline, not from now, so late wake-ups do
            // not add up. When it has passed by less than one period, sleep_until returns at once
            // and the loop catches up.
            next += period;
            const auto after = SteadyClock::now();
            // Fell behind by more than a frame: start the schedule again rather than rush to catch up.
            if (next < after - period) next = after;
            else std::this_thread::sleep_until(next);
        }
    }

    // Either the numbered frame was not reached, which is an error, or the last frame was wanted
    // and is still the backend's current picture.
    if (wantShot && !shotTaken) {
        if (shotFrame > 0) {
            log::Error("RunGameLoop: the run ended after " + std::to_string(frame) + " frame(s), before frame " +
                       std::to_string(shotFrame) + " of the screenshot.");
        } else if (frame == 0) {
            log::Error("RunGameLoop: no frame was drawn, so there is no screenshot to save.");
        } else {
            shotOk = backend.SaveScreenshot(options.screenshotPath);
            shotTaken = true;
        }
    }
    if (wantShot && shotOk) log::Info("Screenshot saved to '" + options.screenshotPath + "'.");
    return (wantShot && !shotOk) ? 1 : 0;
}

}  // namespace engine

#pragma once
// The application's frame loop over a backend: events, frame, optional screenshot, pacing.
#include <string>

namespace engine {

class IBackend;
class Runtime;

struct LoopOptions {
    long frames = -1;            ///< stop after this many frames; -1 runs until the window closes or quit
    long screenshotFrame = -1;   ///< 1-based frame whose picture is saved; -1: the last frame drawn
    std::string screenshotPath;  ///< PNG file to write; empty takes no screenshot
    /// Real-time pacing in frames per second (the clock's TargetFrameRate wins when the game sets one); 0 or
    /// less runs flat out.
    int targetFrameRate = 60;
    float fixedDelta = 0.0f;     ///< seconds each frame advances; 0 uses the real time that passed
};

/// Runs frames until the frame limit, the window closing or Runtime::RequestQuit. Attaches the backend to
/// the runtime when it is not attached yet (the backend must be open). Each frame goes into the runtime's
/// FrameStats. Returns 0, or 1 when the requested
/// screenshot could not be taken (error in the log).
int RunGameLoop(Runtime& runtime, IBackend& backend, const LoopOptions& options);

}  // namespace engine

#pragma once
// The platform side of a run: a window (or none), its events and its drawing.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Runtime;

/// How the backend opens.
struct BackendOptions {
    int width = 540;                 ///< window width in screen pixels (portrait by default)
    int height = 960;                ///< window height in screen pixels
    std::string title = "PoseFight"; ///< window title
    bool vsync = true;               ///< wait for the display's refresh when presenting a frame
};

/// What one frame drew.
struct FrameDrawCounts {
    int drawCalls = 0;           ///< GL draw calls: mesh batches, particle systems, lines, UI flushes
    std::int64_t triangles = 0;  ///< mesh triangles, every instance counted (particles, lines and UI not)
};

/// A window backend or its headless stand-in. Open it, Attach it to one runtime, then per frame call
/// PumpEvents before Runtime::Frame; the frame's Render stage calls Render through the hook Attach adds.
class IBackend {
public:
    IBackend();
    virtual ~IBackend();
    IBackend(const IBackend&) = delete;
    IBackend& operator=(const IBackend&) = delete;

    /// Opens the window (or the headless surface). False, with an error in the log, when it cannot.
    virtual bool Open(const BackendOptions& options) = 0;
    /// Feeds this frame's window events to the runtime's Input service. False once the window was closed or
    /// the runtime asked to quit.
    virtual bool PumpEvents(Runtime& runtime) = 0;
    /// Draws the runtime's current frame (its cameras' pictures, then the UI).
    virtual void Render(Runtime& runtime) = 0;
    /// Writes the frame drawn last as a PNG file. False, with an error in the log, when there is none or the
    /// file cannot be written.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    /// False for a backend that draws no pixels (a headless run).
    virtual bool DrawsPixels() const { return true; }
    /// Size of the drawable area in pixels.
    virtual Vec2 ScreenSize() const = 0;
    /// What the last Render drew, with the on-demand camera renders of its frame; zero for a backend that
    /// draws nothing.
    virtual FrameDrawCounts LastFrameCounts() const { return {}; }

    /// Adds Render to the runtime's Render stage and gives the UI the screen size. Attaching again (to the
    /// same or another runtime) moves the hook; the hook goes when the backend or the runtime goes.
    void Attach(Runtime& runtime);
    /// Removes the render hook; harmless when not attached.
    void Detach();
    /// The runtime attached to, or nullptr.
    Runtime* Attached() const;

protected:
    /// Tells the attached runtime's UI that the screen is now `size` pixels (window resizes).
    void NotifyScreenSize(Vec2 size);
    /// Called by Attach once the render hook is in (a drawing backend becomes the runtime's render device
    /// here), and by Detach (or the runtime's teardown) before the hook goes.
    virtual void OnAttached(Runtime& runtime) {}
    virtual void OnDetached(Runtime& runtime) {}

private:
    struct Binding;
    std::shared_ptr<Binding> m_binding;
};

}  // namespace engine

#pragma once
// The window backend: an SDL2 window with an OpenGL 3.3 core context. Draws the runtime's cameras and UI
// (detail/Compositor.h), is the render data's device while attached, feeds mouse, touch and keys to the Input
// service, and saves screenshots.
#include <memory>
#include <string>

#include "engine/backend/Backend.h"

namespace engine {

class SdlGlBackend final : public IBackend {
public:
    SdlGlBackend();
    ~SdlGlBackend() override;

    /// Opens a resizable window with a GL context and makes the sprites and fonts. False, with SDL's error in
    /// the log, when there is no display or no suitable GL.
    bool Open(const BackendOptions& options) override;
    /// The mouse (left button) is Input::kMousePointerId, each touch takes the lowest free finger index from 0,
    /// Escape is Back, and a resize updates the UI screen size. False once the window was closed or quit was
    /// asked for.
    bool PumpEvents(Runtime& runtime) override;
    /// Draws every camera's picture and the UI, and presents the frame.
    void Render(Runtime& runtime) override;
    /// Writes the last frame drawn (kept in the backend's own framebuffer) as a PNG.
    bool SaveScreenshot(const std::string& path) override;
    Vec2 ScreenSize() const override;
    FrameDrawCounts LastFrameCounts() const override;

protected:
    void OnAttached(Runtime& runtime) override;
    void OnDetached(Runtime& runtime) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine

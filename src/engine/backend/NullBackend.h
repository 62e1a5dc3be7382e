#pragma once
// The headless backend: no window, no pixels. Tests and --headless runs use it.
#include <cstdint>
#include <string>

#include "engine/backend/Backend.h"

namespace engine {

class NullBackend final : public IBackend {
public:
    /// Always succeeds; the screen size is the options' window size.
    bool Open(const BackendOptions& options) override;
    /// No events to read: true until the runtime asks to quit.
    bool PumpEvents(Runtime& runtime) override;
    /// Counts the frame and the UI items it would have drawn.
    void Render(Runtime& runtime) override;
    /// There are no pixels: logs an error and returns false.
    bool SaveScreenshot(const std::string& path) override;
    bool DrawsPixels() const override { return false; }
    Vec2 ScreenSize() const override { return m_size; }

    /// Render calls so far.
    std::int64_t FramesRendered() const { return m_framesRendered; }
    /// Items in the UI draw list at the last Render.
    std::size_t LastDrawItemCount() const { return m_lastDrawItems; }

private:
    Vec2 m_size{540.0f, 960.0f};
    std::int64_t m_framesRendered = 0;
    std::size_t m_lastDrawItems = 0;
};

}  // namespace engine

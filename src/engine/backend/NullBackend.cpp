/*
 * Stands in for a real backend without a window: it keeps a screen size, runs until the runtime
 * quits and counts what Render was given.
 */
#include "engine/backend/NullBackend.h"

#include "engine/core/Log.h"
#include "engine/time/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool NullBackend::Open(const BackendOptions& options) {
    if (options.width <= 0 || options.height <= 0) {
        log::Warning("NullBackend: window size must be positive; using 540x960.");
        m_size = Vec2(540.0f, 960.0f);
    } else {
        m_size = Vec2(static_cast<float>(options.width), static_cast<float>(options.height));
    }
    // Sent for the fallback size as well, so listeners get a positive size.
    NotifyScreenSize(m_size);
    return true;
}

bool NullBackend::PumpEvents(Runtime& runtime) { return !runtime.QuitRequested(); }

void NullBackend::Render(Runtime& runtime) {
    ++m_framesRendered;
    // The list is still collected without pixels, so a headless run exercises the UI's draw list
    // code.
    m_lastDrawItems = runtime.Get<UiSystem>().CollectDrawList().size();
}

bool NullBackend::SaveScreenshot(const std::string& path) {
    log::Error("NullBackend: cannot save a screenshot to '" + path + "': a headless run draws no pixels.");
    return false;
}

}  // namespace engine

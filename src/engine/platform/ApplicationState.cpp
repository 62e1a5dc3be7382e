/*
 * Passes pause and quit changes on to the scene world's components, storing the new state before
 * each broadcast so that a handler repeating the same call sends nothing twice.
 */
#include "engine/platform/ApplicationState.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"

namespace engine {

void ApplicationState::SetPaused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    log::Info(paused ? "Application paused." : "Application resumed.");
    m_runtime.Get<SceneWorld>().BroadcastApplicationPause(paused);
}

void ApplicationState::Quit() {
    if (m_quit) return;
    m_quit = true;
    m_runtime.Get<SceneWorld>().BroadcastApplicationQuit();
}

}  // namespace engine

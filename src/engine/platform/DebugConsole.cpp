#include "engine/platform/DebugConsole.h"

#include "engine/core/Log.h"

namespace engine {

void DebugConsoleConfig::Describe(TypeBuilder<DebugConsoleConfig>& t) {
    t.Name("Engine.DebugConsoleConfig");
    t.Field("m_enabled", &DebugConsoleConfig::m_enabled);
}

bool DebugConsole::Init(const DebugConsoleConfig* config) {
    if (m_initialized) return m_started;
    m_initialized = true;
    m_started = config && config->m_enabled;
    log::Info(m_started  ? "Debug console started."
              : config ? "Debug console: off (its configuration switch is off)."
                       : "Debug console: off (no configuration).");
    return m_started;
}

}  // namespace engine

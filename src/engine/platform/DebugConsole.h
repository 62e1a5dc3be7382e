#pragma once
// The in-game debug console: option containers shown as a panel of our own UI. It starts only when its
// configuration switch (`DebugConsoleConfig`, the built-in resource "DebugConsoleConfig") is on; release
// content ships it off. Main thread only.
#include <string>

#include "engine/core/TypeRegistry.h"

namespace engine {

class Runtime;

/// The console's configuration asset.
class DebugConsoleConfig {
public:
    /// Off: Init() leaves the console stopped.
    bool m_enabled = false;

    static void Describe(TypeBuilder<DebugConsoleConfig>& t);
};

/// A runtime service (`rt.Get<DebugConsole>()`).
class DebugConsole {
public:
    /// The built-in resource path of the configuration.
    static constexpr const char* kConfigResource = "DebugConsoleConfig";

    explicit DebugConsole(Runtime&) {}

    /// Starts the console when `config` is given and its switch is on; a second call does nothing. Logs
    /// which way it went. Returns IsStarted().
    bool Init(const DebugConsoleConfig* config);
    bool IsStarted() const { return m_started; }

private:
    bool m_initialized = false;
    bool m_started = false;
};

}  // namespace engine

#pragma once
// Script commands of the framework's panels: show, hide and wait for panels by class, the popups, the loading
// overlay and the transition curtain.
namespace engine {
class ScriptRunner;
}

namespace Korvo::Core {

/// Adds show-panel, hide-panel, wait-panel, wait-no-panel, show-popup, hide-loading, set-curtain, wait-curtain
/// and wait-loaded, replacing commands of the same name (ScriptRunner::CommandList gives their syntax). The
/// panel manager and the loading awaiter come from the runtime's project container.
void RegisterFrameworkScriptCommands(engine::ScriptRunner& runner);

}  // namespace Korvo::Core

#pragma once
// Script commands of the framework's panels: show, hide and wait for panels by class, the popups, the loading
// overlay and the transition curtain.
namespace engine {
class Container;
class ScriptRunner;
}  // namespace engine

namespace Korvo::Core {

/// Adds show-panel, hide-panel, wait-panel, wait-no-panel, show-popup, hide-loading, set-curtain, wait-curtain
/// and wait-loaded, replacing commands of the same name (ScriptRunner::CommandList gives their syntax). The
/// panel manager, the loading awaiter and the UI configuration come from `project` (the project container),
/// which must outlive the runner.
void RegisterFrameworkScriptCommands(engine::ScriptRunner& runner, engine::Container& project);

}  // namespace Korvo::Core

#pragma once
// Script commands of the fighters for the test scenes.
namespace engine {
class ScriptRunner;
}

namespace Fighters {

/// "break-fighter PATH": the fighter at PATH releases its body with particles, as a kill does (its pieces fall
/// loose and, while it is alive, the body-shaped burst plays).
void RegisterFighterScriptCommands(engine::ScriptRunner& runner);

}  // namespace Fighters

#pragma once
// Script commands of the fighters for the test scenes.
namespace engine {
class ScriptRunner;
}

namespace Fighters {

/// "break-fighter PATH": the fighter at PATH releases its body with particles, as a kill does (its pieces fall
/// loose and, while it is alive, the body-shaped burst plays). "hit-dummy PATH": the training dummy at PATH takes
/// a killing blow at chest height (its voxels fly, its wave and damage effect follow). With them, the camera test
/// scene's commands (CameraStandScriptCommands.h).
void RegisterFighterScriptCommands(engine::ScriptRunner& runner);

}  // namespace Fighters

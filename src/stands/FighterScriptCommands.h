#pragma once
// Script commands of the fighters for the test scenes.
#include <string>
#include <vector>

namespace engine {
class ScriptRunner;
}
namespace Mono::Stats {
class StatsManager;
}

namespace Fighters {

/// "break-fighter PATH": the fighter at PATH releases its body with particles, as a kill does (its pieces fall
/// loose and, while it is alive, the body-shaped burst plays). "hit-dummy PATH": the training dummy at PATH takes
/// a killing blow at chest height (its voxels fly, its wave and damage effect follow). "assert-labels-clear PATH
/// [SECONDS]": LabelOverlaps of the StatsManager at PATH is empty (each frame for SECONDS of game time). With
/// them, the camera test scene's commands (CameraStandScriptCommands.h).
void RegisterFighterScriptCommands(engine::ScriptRunner& runner);

/// Where the shown name labels of `labels` overlap each other or cover another labelled fighter's face (its
/// head bone's ball) on the screen through the main camera, one line each; empty when they are clear.
std::vector<std::string> LabelOverlaps(const Mono::Stats::StatsManager& labels);

}  // namespace Fighters

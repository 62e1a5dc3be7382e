#pragma once
// Script commands of the camera test scene: the enemy the enemy-pose shot shows, the silhouette pictures, and a
// fighter killed by the kill rule.

namespace engine {
class ScriptRunner;
}

namespace Levels::Testing {

/// Adds select-view-enemy, show-silhouettes, hide-silhouettes and kill-fighter.
void RegisterCameraStandScriptCommands(engine::ScriptRunner& runner);

}  // namespace Levels::Testing

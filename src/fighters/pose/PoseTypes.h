#pragma once
// Registration of the pose editor's classes (the rig, the handles, the clamps, the touch driver, stored poses).

namespace engine {
class ScriptRunner;
}

namespace Fighters {

void RegisterPoseTypes();
/// save-pose: writes the pose of a rig's handles as a stored-pose content file (a developer command).
void RegisterPoseScriptCommands(engine::ScriptRunner& runner);

}  // namespace Fighters

#pragma once
// Registration of the pose editor's classes (the rig, the handles, the clamps, the touch driver, stored poses).

namespace engine {
class Container;
class ScriptRunner;
}  // namespace engine

namespace Fighters {

void RegisterPoseTypes();
/// The pose editor's script commands, over the engine services of `project` (drag-handle, release-touch,
/// assert-handle, assert-handle-bone, and save-pose, which writes the pose of a rig's handles as a stored-pose
/// content file: a developer command).
void RegisterPoseScriptCommands(engine::ScriptRunner& runner, engine::Container& project);

}  // namespace Fighters

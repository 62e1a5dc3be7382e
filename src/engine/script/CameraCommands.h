#pragma once
// Script commands that drive an animator's triggers and wait on camera brains (the standard set adds them).
namespace engine {

class ScriptRunner;

/// Adds set-trigger, wait-camera and wait-blend.
void RegisterCameraScriptCommands(ScriptRunner& runner);

}  // namespace engine

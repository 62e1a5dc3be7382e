#pragma once
// The engine services game code injects, bound in the project container.

namespace engine {

class Runtime;

/// Binds the scene manager, asset catalogue, tween manager, UI system, input, localisation, HTTP client, debug
/// console, audio, haptics, host bridge, application state, renderer and physics world of `runtime` in its
/// project container (each
/// created on its first resolve). The runtime, the scene world, the preferences service and the project context
/// are bound there already. Runs once per runtime; later calls do nothing. The game's start-up and every test
/// runtime call it first.
void BindEngineServices(Runtime& runtime);

}  // namespace engine

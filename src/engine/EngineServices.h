#pragma once
// The engine services game code injects, bound in the project container.

namespace engine {

class AssetKinds;
class Runtime;

/// Gives `kinds` the engine's content kinds: models (with mesh fields), materials, render textures (with texture
/// fields), sounds, and the scene files' "renderSettings". Once per runtime; BindEngineServices calls it.
void RegisterEngineAssetKinds(AssetKinds& kinds);

/// Registers the engine's asset kinds in `runtime` (RegisterEngineAssetKinds), then binds the scene manager, asset
/// catalogue, tween manager, UI system, input, localisation, HTTP client, debug console, audio, haptics, host
/// bridge, application state, renderer and physics world of `runtime` in its project container (each created on
/// its first resolve). The runtime, the scene world, the preferences service and the project context are bound
/// there already. Runs once per runtime; later calls do nothing. The game's start-up and every test runtime
/// call it first.
void BindEngineServices(Runtime& runtime);

}  // namespace engine

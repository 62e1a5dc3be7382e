#pragma once
// Registration of the levels' classes that content and saved data name.

namespace Levels {

/// Registers the level bases, the game cameras (camera states and their rig, the silhouette cameras, the camera
/// stack and copy components). Idempotent.
void RegisterLevelsTypes();

}  // namespace Levels

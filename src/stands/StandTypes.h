#pragma once
// Registration of the test scenes' classes (the duel, the arena, the name labels, the voxel dummy and the eyes
// stands).
// They are linked into the executable and the tests only, and registered apart from the game's classes.

namespace Stands {

/// Registers the stands' components. Needs the game's classes (Game::RegisterGameTypes) for what they derive
/// from. Idempotent.
void RegisterStandTypes();

}  // namespace Stands

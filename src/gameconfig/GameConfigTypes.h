#pragma once
// Registration of the game's tuning and config assets that content names.

namespace Configs {

/// Registers the game tuning and the fighters' config assets (weapon sets, person config, explosion effects).
/// Idempotent.
void RegisterGameConfigTypes();

}  // namespace Configs

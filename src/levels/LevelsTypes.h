#pragma once
// Registration of the levels subsystem's classes, and of everything below it that the game's content names
// (the fighters and the shop's item configs).

namespace Levels {

/// Registers the game tuning, the game installers, the fighters' classes and the shop's item configs.
/// Idempotent.
void RegisterLevelsTypes();

}  // namespace Levels

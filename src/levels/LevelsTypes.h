#pragma once
// Registration of the levels subsystem's classes, and of everything below it that the game's content names
// (the fighters and the shop's item configs); and of every class of the game at once.

namespace Levels {

/// Registers the game tuning, the game installers, the fighters' classes and the shop's item configs.
/// Idempotent.
void RegisterLevelsTypes();

/// Registers every class that the game's content or saved data names: the engine's, the framework's, the player
/// data's, the game flow's, the publisher layer's, the tech-art toolkit's and the levels' (with the fighters and the
/// shop's items). The executable calls it before anything is read, and so do the tests that load the shipped
/// content. Idempotent.
void RegisterGameTypes();

}  // namespace Levels

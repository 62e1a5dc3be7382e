#pragma once
// Registration of every class of the game at once (the roof's), with the game installers.

namespace Game {

/// Registers every class that the game's content or saved data names: the engine's, the framework's, the player
/// data's, the game flow's, the publisher layer's, the tech-art toolkit's and the game's (with the fighters and the
/// shop's items). The executable calls it before anything is read, and so do the tests that load the shipped
/// content. Idempotent.
void RegisterGameTypes();

}  // namespace Game

#pragma once
// Registers the classes of the game's panels and widgets that content names.

namespace Screens {

/// Registers the shop's cells, grids, reels, random panels, star and bonus-effect preview. Needs the shop's own classes
/// (Meta::RegisterMetaTypes) for what they read.
void RegisterScreensTypes();

}  // namespace Screens

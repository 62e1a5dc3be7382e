#pragma once
// Registration of the game screens' classes that content and saved data name.

namespace Screens {

/// Registers the game's widgets (silhouettes, swipe catcher, handle overlay). Idempotent.
void RegisterScreensTypes();

}  // namespace Screens

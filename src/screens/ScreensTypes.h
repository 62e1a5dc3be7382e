#pragma once
// Registration of the game screens' classes (panels and widgets of every subsystem).

namespace Screens {

/// Registers every class of src/screens with the type registry. Idempotent.
void RegisterScreensTypes();

}  // namespace Screens

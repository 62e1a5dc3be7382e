#pragma once
// Registration of the fighters' classes that content and saved data name.

namespace Fighters {

/// Registers the hand items, the person body and its parts, the fighter base and its movement, and the
/// fighters' config assets. Idempotent.
void RegisterFightersTypes();

}  // namespace Fighters

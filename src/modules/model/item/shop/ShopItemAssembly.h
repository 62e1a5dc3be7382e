#pragma once
// The assembly name that the game's own saved classes carry in "$type" (the shop's inventory items).

namespace Modules::Core::Modules::Scripts::Model::Item {

/// Written after the class name in the "$type" of the game's own item classes; saved inventories depend on it.
inline constexpr const char* kGameAssembly = "PoseFight.Game";

}  // namespace Modules::Core::Modules::Scripts::Model::Item

#pragma once
// The inventory entry classes that saved profiles may name in "$type".

namespace Modules::Core::Modules::Scripts::Model::Item {

/// Registers the currencies and the shop's item classes (weapon sets, person skins, clothes) with the type
/// registry, so a stored inventory can name them. Idempotent and cheap; User calls it before any load.
void RegisterItemClasses();

}  // namespace Modules::Core::Modules::Scripts::Model::Item

#pragma once
// Registration of the shop's item configs.

namespace Korvo::Modules::Shop {

/// Registers the weapon-set, person-skin and clothing configs and their base. Idempotent.
void RegisterShopItemTypes();

}  // namespace Korvo::Modules::Shop

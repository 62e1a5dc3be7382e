/*
 * Asks the type registry for the shop item configs, the abstract base first and then the three
 * concrete kinds, which registers them.
 */
#include "meta/shop/items/ShopItemTypes.h"

#include "engine/core/TypeRegistry.h"
#include "meta/shop/items/ShopItemConfigs.h"

namespace Korvo::Modules::Shop {

void RegisterShopItemTypes() {
    using engine::TypeOf;
    TypeOf<Configs::Items::AbstractShopItemConfig>();
    TypeOf<::WeaponSetShopItemConfig>();
    TypeOf<::PersonSkinShopItemConfig>();
    TypeOf<::ClothShopItemConfig>();
}

}  // namespace Korvo::Modules::Shop

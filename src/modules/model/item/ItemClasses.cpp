/*
 * Walks the inventory class family through the type registry, bases ahead of the classes derived
 * from them. A new entry class that saved inventories should be able to name needs its own line
 * here.
 */
#include "modules/model/item/ItemClasses.h"

#include "modules/model/item/currency/CoinsCurrency.h"
#include "modules/model/item/currency/CrystalsCurrency.h"
#include "modules/model/item/shop/ClothItem.h"
#include "modules/model/item/shop/PersonSkinItem.h"
#include "modules/model/item/shop/WeaponSetItem.h"

namespace Modules::Core::Modules::Scripts::Model::Item {

void RegisterItemClasses() {
    using engine::TypeOf;
    TypeOf<IItem>();
    TypeOf<Item>();
    TypeOf<Currency::AbstractCurrency>();
    TypeOf<Currency::CoinsCurrency>();
    TypeOf<Currency::CrystalsCurrency>();
    TypeOf<::PersonSkinItem>();
    TypeOf<::ClothItem>();
    TypeOf<::WeaponSetItem>();
}

}  // namespace Modules::Core::Modules::Scripts::Model::Item

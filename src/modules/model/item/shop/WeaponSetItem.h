#pragma once
// The inventory entry of a weapon set; not worn, placed in a weapon slot by SlotIndex instead.
#include <string>

#include "modules/model/item/Item.h"
#include "modules/model/item/shop/ShopItemAssembly.h"

class WeaponSetItem final : public Modules::Core::Modules::Scripts::Model::Item::Item {
public:
    /// Not equipable; in no slot.
    WeaponSetItem() = default;

    /// The weapon slot of the in-level choice this set occupies; -1 when owned but in no slot.
    int SlotIndex = -1;

    /// "[WeaponSetItem Id=<id> SlotIndex=<slot>]".
    std::string ToString() const;

    static void Describe(engine::TypeBuilder<WeaponSetItem>& t) {
        t.Name("WeaponSetItem")
            .Assembly(Modules::Core::Modules::Scripts::Model::Item::kGameAssembly)
            .Base<Modules::Core::Modules::Scripts::Model::Item::Item>();
        t.Field("SlotIndex", &WeaponSetItem::SlotIndex);
    }
};

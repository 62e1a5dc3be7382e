#pragma once
// The inventory entry of a piece of clothing; worn through the equipped list.
#include <string>

#include "modules/model/item/Item.h"
#include "modules/model/item/shop/ShopItemAssembly.h"

class ClothItem final : public Modules::Core::Modules::Scripts::Model::Item::Item {
public:
    /// Equipable.
    ClothItem() { SetIsEquipable(true); }

    /// "[ClothItem Id=<id>]".
    std::string ToString() const;

    static void Describe(engine::TypeBuilder<ClothItem>& t) {
        t.Name("ClothItem")
            .Assembly(Modules::Core::Modules::Scripts::Model::Item::kGameAssembly)
            .Base<Modules::Core::Modules::Scripts::Model::Item::Item>();
    }
};

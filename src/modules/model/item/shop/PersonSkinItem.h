#pragma once
// The inventory entry of a person skin (the fighter's body model); worn through the equipped list.
#include <string>

#include "modules/model/item/Item.h"
#include "modules/model/item/shop/ShopItemAssembly.h"

class PersonSkinItem final : public Modules::Core::Modules::Scripts::Model::Item::Item {
public:
    /// Equipable.
    PersonSkinItem() { SetIsEquipable(true); }

    /// "[PersonSkinItem Id=<id>]".
    std::string ToString() const;

    static void Describe(engine::TypeBuilder<PersonSkinItem>& t) {
        t.Name("PersonSkinItem")
            .Assembly(Modules::Core::Modules::Scripts::Model::Item::kGameAssembly)
            .Base<Modules::Core::Modules::Scripts::Model::Item::Item>();
    }
};

#pragma once
// The base of the currencies: inventory entries that are counted, never worn.
#include "modules/model/item/Item.h"

namespace Modules::Core::Modules::Scripts::Model::Item::Currency {

class AbstractCurrency : public Item {
public:
    static void Describe(engine::TypeBuilder<AbstractCurrency>& t) {
        t.Name("Modules.Core.Modules.Scripts.Model.Item.Currency.AbstractCurrency")
            .Assembly("Korvo.Core.Modules")
            .Base<Item>();
    }

protected:
    /// Not equipable by default.
    AbstractCurrency() = default;
};

}  // namespace Modules::Core::Modules::Scripts::Model::Item::Currency

#pragma once
// A second currency; it has no id of its own and nothing in the game creates one.
#include "modules/model/item/currency/AbstractCurrency.h"

namespace Modules::Core::Modules::Scripts::Model::Item::Currency {

class CrystalsCurrency final : public AbstractCurrency {
public:
    CrystalsCurrency() = default;

    static void Describe(engine::TypeBuilder<CrystalsCurrency>& t) {
        t.Name("Modules.Core.Modules.Scripts.Model.Item.Currency.CrystalsCurrency")
            .Assembly("Korvo.Core.Modules")
            .Base<AbstractCurrency>();
    }
};

}  // namespace Modules::Core::Modules::Scripts::Model::Item::Currency

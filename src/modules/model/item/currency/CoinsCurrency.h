#pragma once
// The player's coins: the inventory entry with the id "Coins".
#include "modules/model/item/currency/AbstractCurrency.h"

namespace Modules::Core::Modules::Scripts::Model::Item::Currency {

class CoinsCurrency final : public AbstractCurrency {
public:
    /// The id every coins entry carries.
    static constexpr const char* kId = "Coins";

    /// Id "Coins", Value 0.
    CoinsCurrency() {
        SetId(std::string(kId));
        SetValue(0.0);
    }

    static void Describe(engine::TypeBuilder<CoinsCurrency>& t) {
        t.Name("Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency")
            .Assembly("Korvo.Core.Modules")
            .Base<AbstractCurrency>();
    }
};

}  // namespace Modules::Core::Modules::Scripts::Model::Item::Currency

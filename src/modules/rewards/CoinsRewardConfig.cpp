/*
 * Exposes the coins amount as this type's own field on top of the base config, and turns it into a
 * newly allocated coins entry on each request, so no two calls share an item.
 */
#include "modules/rewards/CoinsRewardConfig.h"

#include "modules/model/item/currency/CoinsCurrency.h"

namespace Modules::Core::Modules::Scripts::Rewards {

void CoinsRewardConfig::Describe(engine::TypeBuilder<CoinsRewardConfig>& t) {
    t.Name("Modules.Core.Modules.Scripts.Rewards.CoinsRewardConfig").Base<RewardConfig>();
    t.Field("m_value", &CoinsRewardConfig::m_value);
}

std::shared_ptr<Model::Item::IItem> CoinsRewardConfig::GetRewardItem() const {
    auto coins = std::make_shared<Model::Item::Currency::CoinsCurrency>();
    coins->SetValue(m_value);
    return coins;
}

}  // namespace Modules::Core::Modules::Scripts::Rewards

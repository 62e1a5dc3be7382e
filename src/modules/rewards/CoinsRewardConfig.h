#pragma once
// A coins reward: grants a coins entry of m_value coins.
#include "modules/rewards/RewardConfig.h"

namespace Modules::Core::Modules::Scripts::Rewards {

class CoinsRewardConfig final : public RewardConfig {
public:
    CoinsRewardConfig() = default;

    /// The coins granted.
    double Value() const { return m_value; }

    /// A new CoinsCurrency (id "Coins") whose Value and reactive copy are m_value.
    std::shared_ptr<Model::Item::IItem> GetRewardItem() const override;

    static void Describe(engine::TypeBuilder<CoinsRewardConfig>& t);

private:
    double m_value = 0.0;
};

}  // namespace Modules::Core::Modules::Scripts::Rewards

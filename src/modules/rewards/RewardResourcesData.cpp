/*
 * Registers the row and group types with their fields, and renders a row as text. The row text
 * embeds the config's own text, which brings its own brackets and JSON.
 */
#include "modules/rewards/RewardResourcesData.h"

#include "engine/core/Format.h"

namespace Modules::Core::Modules::Scripts::Rewards {

void RewardResourcesData::Describe(engine::TypeBuilder<RewardResourcesData>& t) {
    t.Name("Modules.Core.Modules.Scripts.Rewards.RewardResourcesData");
    t.Field("m_rewardConfig", &RewardResourcesData::m_rewardConfig);
    t.Field("m_rewardIconSprite", &RewardResourcesData::m_rewardIconSprite);
    t.Field("m_rewardSmallIconSprite", &RewardResourcesData::m_rewardSmallIconSprite);
}

std::string RewardResourcesData::ToString() const {
    // A row without a config can still be printed: its rewardConfig part is left empty and the
    // sprite names follow as usual.
    const RewardConfig* config = GetRewardConfig();
    return engine::Format("[RewardResourcesData rewardConfig={0} rewardIconSprite={1} rewardSmallIconSprite={2}]",
                          config ? config->ToString() : std::string(), m_rewardIconSprite, m_rewardSmallIconSprite);
}

void RewardsResourcesGroup::Describe(engine::TypeBuilder<RewardsResourcesGroup>& t) {
    t.Name("Modules.Core.Modules.Scripts.Rewards.RewardsResourcesGroup");
    t.Field("m_rewardResourcesDatas", &RewardsResourcesGroup::m_rewardResourcesDatas);
}

}  // namespace Modules::Core::Modules::Scripts::Rewards

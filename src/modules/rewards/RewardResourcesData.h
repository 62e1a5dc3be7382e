#pragma once
// One row of a reward resources table: a reward config with its big and small icon.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/TypeRegistry.h"
#include "modules/rewards/RewardConfig.h"

namespace Modules::Core::Modules::Scripts::Rewards {

class RewardResourcesData {
public:
    /// The row's reward; nullptr when the row has none.
    RewardConfig* GetRewardConfig() const { return m_rewardConfig.Get(); }
    const engine::AssetRef<RewardConfig>& RewardConfigReference() const { return m_rewardConfig; }
    /// Sprite names; the small icon may be empty.
    const std::string& RewardIconSprite() const { return m_rewardIconSprite; }
    const std::string& RewardSmallIconSprite() const { return m_rewardSmallIconSprite; }

    /// "[RewardResourcesData rewardConfig=<config text> rewardIconSprite=<sprite> rewardSmallIconSprite=<sprite>]".
    std::string ToString() const;

    static void Describe(engine::TypeBuilder<RewardResourcesData>& t);

private:
    engine::AssetRef<RewardConfig> m_rewardConfig;
    std::string m_rewardIconSprite;
    std::string m_rewardSmallIconSprite;
};

/// A group of rows; a table holds several.
class RewardsResourcesGroup {
public:
    /// Rows in order; an entry may be null (such rows are skipped with a warning).
    const std::vector<std::unique_ptr<RewardResourcesData>>& RewardResourcesDatas() const {
        return m_rewardResourcesDatas;
    }

    static void Describe(engine::TypeBuilder<RewardsResourcesGroup>& t);

private:
    std::vector<std::unique_ptr<RewardResourcesData>> m_rewardResourcesDatas;
};

}  // namespace Modules::Core::Modules::Scripts::Rewards

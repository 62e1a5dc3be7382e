#pragma once
// Grants a reward into the player's profile: a fresh item from the config, added with auto-equip and
// auto-unequip, then the profile saved at once.
#include <string>

#include "engine/scene/Component.h"
#include "modules/model/user/User.h"
#include "modules/rewards/RewardConfig.h"

namespace Modules::Core::Modules::Scripts::Rewards {

class GetReward : public engine::Component {
public:
    /// AddItem(config.GetRewardItem(), true, true), then Save. A null config, or no injected profile, logs an
    /// error and grants nothing.
    virtual void Apply(const RewardConfig* config);
    /// The same grant; the placement name is not used further.
    virtual void Apply(const RewardConfig* config, const std::string& placement);

    static void Describe(engine::TypeBuilder<GetReward>& t);

private:
    Model::User::User* m_user = nullptr;  // injected
};

}  // namespace Modules::Core::Modules::Scripts::Rewards

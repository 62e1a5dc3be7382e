/*
 * Adds the item a reward config makes to the injected user, then saves; both null checks come
 * first, so a refused call touches neither.
 */
#include "modules/rewards/GetReward.h"

#include "engine/core/Log.h"

namespace Modules::Core::Modules::Scripts::Rewards {

void GetReward::Describe(engine::TypeBuilder<GetReward>& t) {
    t.Name("Modules.Core.Modules.Scripts.Rewards.GetReward").Base<engine::Component>();
    t.Inject(&GetReward::m_user);
}

void GetReward::Apply(const RewardConfig* config) {
    if (!config) {
        engine::log::Error("ERROR: GetReward: Apply: config is NULL!");
        return;
    }
    if (!m_user) {
        engine::log::Error("ERROR: GetReward: Apply(" + config->Id() + ") m_user is NULL!");
        return;
    }
    m_user->AddItem(config->GetRewardItem(), true, true);
    m_user->Save();
}

void GetReward::Apply(const RewardConfig* config, const std::string& placement) {
    static_cast<void>(placement);
    // Virtual dispatch applies here too: a subclass that overrides the one-argument Apply also
    // changes this overload.
    Apply(config);
}

}  // namespace Modules::Core::Modules::Scripts::Rewards

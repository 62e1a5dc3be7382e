#pragma once
// An authoring-time marker for string fields that hold a reward id; it carries no data and does nothing at
// run time.

namespace Modules::Core::Modules::Scripts::Rewards {

struct RewardIdAttribute {};

}  // namespace Modules::Core::Modules::Scripts::Rewards

#pragma once
// The bonus level's walk to the start point: a target group of the player and the first active enemy, weight
// 0.5 and radius 1 each.
#include "engine/core/Handle.h"
#include "levels/base/BaseCameraState.h"

namespace engine {
class TargetGroup;
}
namespace Mono::Person::Player {
class Player;
}

namespace Mono::CameraStates::Bonus {

class BonusStartMenuCamera final : public BaseCameraState {
public:
    static constexpr float kWeight = 0.5f;
    static constexpr float kRadius = 1.0f;  ///< world units

    /// Base Init; with a fight level that has an active enemy, adds the injected player, then that enemy.
    void Init(CustomLevels::AbstractCustomLevelInfo* level) override;

    engine::TargetGroup* TargetGroup() const { return m_targetGroup.Get(); }

    static void Describe(engine::TypeBuilder<BonusStartMenuCamera>& t);

    engine::Handle<engine::TargetGroup> m_targetGroup;

private:
    engine::Handle<Mono::Person::Player::Player> m_player;  // injected
};

}  // namespace Mono::CameraStates::Bonus

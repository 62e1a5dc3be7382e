/*
 * Picks a camera target once, during Init: the base setup runs first, then the target comes from
 * the enemies active at that moment.
 */
#include "levels/cameras/states/bonus/BonusMenuCamera.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "fighters/enemy/Enemy.h"
#include "levels/fight/FightLevelInfo.h"

namespace Mono::CameraStates::Bonus {

void BonusMenuCamera::Describe(engine::TypeBuilder<BonusMenuCamera>& t) {
    t.Name("Mono.CameraStates.Bonus.BonusMenuCamera").Base<BaseCameraState>();
}

void BonusMenuCamera::Init(CustomLevels::AbstractCustomLevelInfo* level) {
    BaseCameraState::Init(level);
    auto* fight = dynamic_cast<CustomLevels::FightLevelInfo*>(level);
    if (!fight) return;
    const std::vector<Mono::Person::Enemy::Enemy*> active = fight->ActiveEnemies();
    // With enemies A, B and C active, C becomes the target; with none, this method sets no target.
    if (!active.empty()) FollowAndLookAt(&active.back()->Object());
}

}  // namespace Mono::CameraStates::Bonus

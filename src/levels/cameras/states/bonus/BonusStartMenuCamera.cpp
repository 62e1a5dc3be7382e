/*
 * Fills a camera target group during Init so that one shot can frame two figures. The base setup
 * runs first; the group is left untouched when the level is not a fight level or has no active
 * enemy.
 */
#include "levels/cameras/states/bonus/BonusStartMenuCamera.h"

#include "engine/cameras/TargetGroup.h"
#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "fighters/enemy/Enemy.h"
#include "fighters/player/Player.h"
#include "levels/fight/FightLevelInfo.h"

namespace Mono::CameraStates::Bonus {

void BonusStartMenuCamera::Describe(engine::TypeBuilder<BonusStartMenuCamera>& t) {
    t.Name("Mono.CameraStates.Bonus.BonusStartMenuCamera").Base<BaseCameraState>();
    t.Field("m_targetGroup", &BonusStartMenuCamera::m_targetGroup);
    t.InjectOptional(&BonusStartMenuCamera::m_player);
}

void BonusStartMenuCamera::Init(CustomLevels::AbstractCustomLevelInfo* level) {
    BaseCameraState::Init(level);
    auto* fight = dynamic_cast<CustomLevels::FightLevelInfo*>(level);
    if (!fight) return;
    const std::vector<Mono::Person::Enemy::Enemy*> active = fight->ActiveEnemies();
    if (active.empty()) return;
    Mono::Person::Player::Player* player = m_player.Get();
    // Reached only after the enemy check, so Init does not add the player without an enemy beside
    // it. A missing player is passed on as a null object.
    AddMember(m_targetGroup.Get(), player ? &player->Object() : nullptr, kWeight, kRadius);
    AddMember(m_targetGroup.Get(), &active.front()->Object(), kWeight, kRadius);
}

}  // namespace Mono::CameraStates::Bonus

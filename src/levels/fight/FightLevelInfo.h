#pragma once
// The level object of every sub-level in which the player fights. This part holds what the cameras and the
// silhouettes read: the enemies, the enemies still in the fight, the enemy shown in the enemy-pose stage and
// the optional platform under the player.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/reactive/ReactiveProperty.h"
#include "levels/base/AbstractCustomLevelInfo.h"

namespace Mono::Person::Enemy {
class Enemy;
}

namespace Mono::CustomLevels {

class FightLevelInfo : public AbstractCustomLevelInfo {
public:
    /// The enemies in list order. While the list is empty it is (re)built from the Enemy components active
    /// under the level object; the first call also makes ActiveEnemies a copy of it. Gone enemies are left out.
    std::vector<Mono::Person::Enemy::Enemy*> Enemies();
    /// The enemies still taking part (a kill takes one out); gone ones are left out.
    std::vector<Mono::Person::Enemy::Enemy*> ActiveEnemies();
    /// Index of the enemy shown in the enemy-pose stage; starts at 0.
    engine::IntReactiveProperty& SelectViewEnemyIndex() { return m_selectViewEnemyIndex; }
    /// The tilted platform under the player; null when the level has none.
    engine::Transform* PlayerPlatform() const;

    static void Describe(engine::TypeBuilder<FightLevelInfo>& t);

    engine::Handle<engine::SceneObject> m_playerPlatform;

protected:
    std::vector<engine::Handle<Mono::Person::Enemy::Enemy>> m_enemies;
    std::vector<engine::Handle<Mono::Person::Enemy::Enemy>> m_activeEnemies;
    bool m_hasActiveEnemies = false;  // ActiveEnemies was made from the enemy list

private:
    engine::IntReactiveProperty m_selectViewEnemyIndex{0};
};

}  // namespace Mono::CustomLevels

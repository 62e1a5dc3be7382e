/*
 * Turns the level's selected enemy index into a follow and look-at target. Init subscribes to the
 * index, OnSelectViewEnemy replaces the running routine, and TargetEnemy polls until the enemy can
 * be framed. The level is held by handle, since the routine can outlive the frame it started in.
 */
#include "levels/cameras/states/EnemyPoseCameraState.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"
#include "fighters/enemy/Enemy.h"
#include "framework/utils/SubscribersContainer.h"
#include "levels/fight/FightLevelInfo.h"

namespace Mono::CameraStates {

EnemyPoseCameraState::EnemyPoseCameraState()
    : m_subscribersContainer(std::make_unique<Korvo::Core::Utils::SubscribersContainer>()) {}

// Defined here, where SubscribersContainer is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
EnemyPoseCameraState::~EnemyPoseCameraState() = default;

void EnemyPoseCameraState::Describe(engine::TypeBuilder<EnemyPoseCameraState>& t) {
    t.Name("Mono.CameraStates.EnemyPoseCameraState").Base<BaseCameraState>();
}

void EnemyPoseCameraState::Init(CustomLevels::AbstractCustomLevelInfo* level) {
    BaseCameraState::Init(level);
    auto* fight = dynamic_cast<CustomLevels::FightLevelInfo*>(level);
    m_fightLevelInfo = engine::Handle<CustomLevels::FightLevelInfo>(fight);
    if (!fight || fight->Enemies().empty()) return;
    m_subscribersContainer->FreeSubscribers();
    m_subscribersContainer->Subscribe(fight->SelectViewEnemyIndex(), [this](const int& index) { OnSelectViewEnemy(index); });
}

void EnemyPoseCameraState::OnSelectViewEnemy(int index) {
    // Stops the old wait before the active check, so a new index cancels it even while the object
    // is inactive.
    StopRoutine(&m_targetRoutine);
    if (!Object().ActiveInHierarchy()) return;
    m_targetRoutine = StartRoutine(TargetEnemy(index));
}

engine::Routine EnemyPoseCameraState::TargetEnemy(int index) {
    auto enemyAt = [this, index]() -> Mono::Person::Enemy::Enemy* {
        CustomLevels::FightLevelInfo* fight = m_fightLevelInfo.Get();
        if (!fight || index < 0) return nullptr;
        // The list is read again on each call because it can change between the frames of the
        // wait; a negative or too large index gives null.
        const std::vector<Mono::Person::Enemy::Enemy*> enemies = fight->Enemies();
        return static_cast<std::size_t>(index) < enemies.size() ? enemies[static_cast<std::size_t>(index)] : nullptr;
    };
    while (true) {
        Mono::Person::Enemy::Enemy* enemy = enemyAt();
        // No level, or no enemy at that index (any more): nothing to show.
        if (!enemy) co_return;
        if (enemy->PersonMesh()) break;
        co_await engine::NextFrame{};
    }
    // No suspension lies between the last check and this call, so enemyAt still finds an enemy
    // here.
    engine::Transform* target = enemyAt()->CameraTargetTransform();
    FollowAndLookAt(target ? &target->Object() : nullptr);
    m_targetRoutine = {};
}

void EnemyPoseCameraState::OnDisable() {
    m_subscribersContainer->FreeAllSubscribers();
    BaseCameraState::OnDisable();
}

}  // namespace Mono::CameraStates

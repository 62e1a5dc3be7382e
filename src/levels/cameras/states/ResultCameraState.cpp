/*
 * Keeps the membership of the result shot's target group in step with the fight. Init builds the
 * full group, then kills and a loss take members out, while a win, the camera going live and the
 * review signal put some back. Kills are heard from the init step on; the review and game-state
 * subscriptions are made in Init and replaced when it runs again.
 */
#include "levels/cameras/states/ResultCameraState.h"

#include "engine/cameras/TargetGroup.h"
#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "fighters/enemy/Enemy.h"
#include "fighters/player/Player.h"
#include "gameconfig/GameSignals.h"
#include "levels/fight/CustomLevelInfo.h"

namespace Mono::CameraStates {

using GameState = CustomLevels::AbstractCustomLevelInfo::GameState;

void ResultCameraState::Describe(engine::TypeBuilder<ResultCameraState>& t) {
    t.Name("Mono.CameraStates.ResultCameraState").Base<BaseCameraState>();
    t.Field("m_targetGroup", &ResultCameraState::m_targetGroup);
    t.Field("m_playerRadius", &ResultCameraState::m_playerRadius);
    t.Field("m_enemyRadius", &ResultCameraState::m_enemyRadius);
    t.Inject(&ResultCameraState::m_signalBus);
    // Optional, so the handle may be empty; the review handler then passes a null object to
    // AddMember.
    t.InjectOptional(&ResultCameraState::m_player);
    t.Init(&ResultCameraState::Subscribe);
}

void ResultCameraState::Subscribe() {
    Listen<Levels::Signals::PersonKilledPayload>(m_signalBus, Levels::Signals::kPersonKilled, m_personKilled,
                                                 [this](Mono::Person::PersonBase* const& killed) { OnPersonKilled(killed); });
}

void ResultCameraState::Init(CustomLevels::AbstractCustomLevelInfo* level) {
    BaseCameraState::Init(level);
    // Set up before the null check on the level: the handler uses the injected player and needs no
    // level.
    Listen<int>(m_signalBus, Levels::Signals::kOnReview, m_review, [this](const int&) {
        Mono::Person::Player::Player* player = m_player.Get();
        AddMember(m_targetGroup.Get(), player ? &player->Object() : nullptr, 1.0f, m_playerRadius);
    });
    // Also comes before the null check, so that Init with a null level leaves no subscription to
    // the previous one.
    m_gameState.Dispose();
    if (!level) return;
    m_gameState = level->IsGameState().Subscribe(this, [this](const GameState& state) {
        if (state == GameState::win)
            OnCameraLive();
        else if (state == GameState::loss)
            RemoveMember(m_targetGroup.Get(), LevelPlayerObject());
    });
    engine::TargetGroup* group = m_targetGroup.Get();
    FollowAndLookAt(group ? &group->Object() : nullptr);
    AddMember(group, LevelPlayerObject(), 1.0f, m_playerRadius);
    if (auto* fight = dynamic_cast<CustomLevels::FightLevelInfo*>(level)) {
        const std::vector<Mono::Person::Enemy::Enemy*> enemies = fight->Enemies();
        // The enemies together weigh as much as the player: four get 0.25 each, 1 in total. The
        // test for an empty list avoids a division by zero.
        const float weight = enemies.empty() ? 0.0f : 1.0f / static_cast<float>(enemies.size());
        for (Mono::Person::Enemy::Enemy* enemy : enemies) AddMember(group, &enemy->Object(), weight, m_enemyRadius);
    }
}

void ResultCameraState::OnCameraLive() {
    BaseCameraState::OnCameraLive();
    auto* level = dynamic_cast<CustomLevels::CustomLevelInfo*>(m_abstractCustomLevelInfo.Get());
    if (!level) return;
    const std::size_t enemies = level->Enemies().size();
    // The weight is a share of all enemies, not of the active ones: with four enemies and one
    // still active, that one joins at 0.25. A won level, or one without enemies, shows the player
    // instead.
    if (!level->IsWin && enemies >= 1) {
        const float weight = 1.0f / static_cast<float>(enemies);
        for (Mono::Person::Enemy::Enemy* enemy : level->ActiveEnemies())
            AddMember(m_targetGroup.Get(), &enemy->Object(), weight, m_enemyRadius);
    } else {
        AddMember(m_targetGroup.Get(), LevelPlayerObject(), 1.0f, m_playerRadius);
    }
}

void ResultCameraState::OnPersonKilled(Mono::Person::PersonBase* killed) {
    if (killed) RemoveMember(m_targetGroup.Get(), &killed->Object());
}

void ResultCameraState::OnDestroy() {
    // All three callbacks capture a raw this, so they are disconnected before the base is torn
    // down.
    m_personKilled = {};
    m_review = {};
    m_gameState.Dispose();
    BaseCameraState::OnDestroy();
}

}  // namespace Mono::CameraStates

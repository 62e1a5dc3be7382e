#include "levels/fight/FightLevelInfo.h"

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "fighters/enemy/Enemy.h"

namespace Mono::CustomLevels {

namespace {

std::vector<Mono::Person::Enemy::Enemy*> Live(const std::vector<engine::Handle<Mono::Person::Enemy::Enemy>>& list) {
    std::vector<Mono::Person::Enemy::Enemy*> out;
    out.reserve(list.size());
    for (const auto& h : list)
        if (auto* e = h.Get()) out.push_back(e);
    return out;
}

}  // namespace

void FightLevelInfo::Describe(engine::TypeBuilder<FightLevelInfo>& t) {
    t.Name("Mono.CustomLevels.FightLevelInfo").Base<AbstractCustomLevelInfo>();
    t.Field("m_playerPlatform", &FightLevelInfo::m_playerPlatform);
}

std::vector<Mono::Person::Enemy::Enemy*> FightLevelInfo::Enemies() {
    if (Live(m_enemies).empty()) {
        m_enemies.clear();
        for (auto* enemy : Object().GetComponentsInChildren<Mono::Person::Enemy::Enemy>(false))
            m_enemies.emplace_back(enemy);
    }
    if (!m_hasActiveEnemies) {
        m_activeEnemies = m_enemies;
        m_hasActiveEnemies = true;
    }
    return Live(m_enemies);
}

std::vector<Mono::Person::Enemy::Enemy*> FightLevelInfo::ActiveEnemies() {
    if (!m_hasActiveEnemies) Enemies();
    return Live(m_activeEnemies);
}

engine::Transform* FightLevelInfo::PlayerPlatform() const {
    engine::SceneObject* platform = m_playerPlatform.Get();
    return platform ? &platform->GetTransform() : nullptr;
}

}  // namespace Mono::CustomLevels

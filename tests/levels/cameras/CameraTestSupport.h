#pragma once
// The camera rig's tests: a fight level (an ordinary one, a plain fight level or a bare level base) with the
// run's player and enemies placed along x, the game signals on a bus, and a state component on a virtual camera.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/cameras/TargetGroup.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "fighters/FightersTypes.h"
#include "fighters/enemy/Enemy.h"
#include "fighters/person/CollisionDetector.h"
#include "fighters/person/PersonMesh.h"
#include "fighters/player/Player.h"
#include "gameconfig/GameSignals.h"
#include "levels/LevelsTypes.h"
#include "levels/base/BaseCameraState.h"
#include "levels/fight/CustomLevelInfo.h"

namespace levels_test {

using Mono::CustomLevels::AbstractCustomLevelInfo;
using Mono::Person::Enemy::Enemy;
using Mono::Person::PersonBase;
using Mono::Person::Player::Player;
using GameState = AbstractCustomLevelInfo::GameState;

/// An ordinary fight level whose kills the test decides: a killed enemy leaves ActiveEnemies, as the level's
/// kill rule does.
class TestFightLevel final : public Mono::CustomLevels::CustomLevelInfo {
public:
    void DropActive(const Enemy* enemy) {
        ActiveEnemies();
        std::erase_if(m_activeEnemies, [enemy](const auto& h) { return h.Get() == enemy; });
    }
    static void Describe(engine::TypeBuilder<TestFightLevel>& t) {
        t.Name("Tests.Levels.TestFightLevel").Base<Mono::CustomLevels::CustomLevelInfo>();
    }
};

/// A fight level of another kind than the ordinary one (the bonus level, the game event's).
class OtherFightLevel final : public Mono::CustomLevels::FightLevelInfo {
public:
    int AddedLevelCoins() const override { return 0; }

protected:
    void ShowLevelResult(bool, float, float, std::vector<Mono::Person::PersonBase*>) override {}
    void StartPersonsReposition() override {}

public:
    static void Describe(engine::TypeBuilder<OtherFightLevel>& t) {
        t.Name("Tests.Levels.OtherFightLevel").Base<Mono::CustomLevels::FightLevelInfo>();
    }
};

/// A level of the fight family that is no fight level (the wardrobe finale's base).
class PlainLevel final : public Mono::CustomLevels::AbstractCustomLevelInfo {
public:
    static void Describe(engine::TypeBuilder<PlainLevel>& t) {
        t.Name("Tests.Levels.PlainLevel").Base<Mono::CustomLevels::AbstractCustomLevelInfo>();
    }
};

/// The services the states are injected with and the game signals.
class CameraRig {
public:
    CameraRig() {
        engine::RegisterEngineTypes();
        Fighters::RegisterFightersTypes();
        Levels::RegisterLevelsTypes();
        engine::TypeOf<TestFightLevel>();
        engine::TypeOf<OtherFightLevel>();
        engine::TypeOf<PlainLevel>();
        engine::SignalBusInstaller::Install(Container());
        Levels::Signals::DeclareGameSignals(Bus());
    }

    engine::Container& Container() { return rt.Rt().Get<engine::ProjectContext>().GetContainer(); }
    engine::SignalBus& Bus() { return *Container().Resolve<engine::SignalBus>(); }

    /// The level object of class L with the player at x = 0 and `enemies` enemies from x = 3 on, 1.5 apart, as
    /// children of the level; the enemies' transforms are the level's second-camera transforms.
    template <class L>
    L* MakeLevel(int enemies) {
        engine::SceneObject* playerObject = rt.Create("Player");
        player = playerObject->AddComponent<Player>();
        Container().Rebind<Player>().FromInstance(player);
        engine::SceneObject* levelObject = rt.Create("Level");
        L* level = levelObject->AddComponent<L>();
        std::vector<engine::Transform*> seconds;
        for (int i = 0; i < enemies; ++i) {
            engine::SceneObject* e = rt.Create("Enemy" + std::to_string(i + 1), &levelObject->GetTransform());
            e->GetTransform().SetPosition(engine::Vec3(3.0f + 1.5f * static_cast<float>(i), 0.0f, 0.0f));
            this->enemies.push_back(e->AddComponent<Enemy>());
            seconds.push_back(&e->GetTransform());
        }
        level->SetFollowSecondCameraTransforms(seconds);
        Container().Inject(*level);
        return level;
    }

    /// A virtual camera with a state of class S on it, injected.
    template <class S>
    S* MakeState(const std::string& name = "Shot") {
        engine::SceneObject* object = rt.Create(name);
        camera = object->AddComponent<engine::VirtualCamera>();
        S* state = object->AddComponent<S>();
        state->m_virtualCamera = camera;
        Container().Inject(*state);
        return state;
    }
    /// A target group on an object of its own.
    engine::TargetGroup* MakeGroup(const std::string& name = "Group") {
        return rt.Create(name)->AddComponent<engine::TargetGroup>();
    }

    /// The fighter dies as the kill rule kills it (without a fight level in the game data) and, with `signal`,
    /// "PersonKilled" fires for it.
    void Kill(PersonBase* fighter, bool signal = true) {
        fighter->PersonBase::Init(nullptr);
        fighter->OnBattleStarted(0);
        fighter->IsCanDie = true;
        fighter->CheckWeaponCollision(engine::Collision{});
        if (signal) Bus().Fire(Levels::Signals::kPersonKilled, Levels::Signals::PersonKilledPayload(fighter));
    }
    /// Gives the enemy a model whose contact relay (its camera target) is a child named "<enemy>Chest" at 1.2 up.
    engine::SceneObject* GiveModel(Enemy* enemy) {
        engine::SceneObject* model = rt.Create(enemy->Object().Name() + "Model", &enemy->GetTransform());
        engine::SceneObject* chest = rt.Create(enemy->Object().Name() + "Chest", &model->GetTransform());
        chest->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 1.2f, 0.0f));
        auto* mesh = model->AddComponent<Fighters::PersonMesh>();
        mesh->m_collisionDetector = chest->AddComponent<Mono::CollisionDetector>();
        enemy->m_personMesh = mesh;
        return chest;
    }

    engine::TestRuntime rt;
    Player* player = nullptr;
    std::vector<Enemy*> enemies;
    engine::VirtualCamera* camera = nullptr;
};

/// The group's entries as "Name:weight:radius" joined by spaces (weights and radii to 3 places, trailing zeros
/// dropped); a gone object shows as "?".
inline std::string Entries(const engine::TargetGroup& group) {
    std::string out;
    for (const engine::TargetGroup::Target& t : group.Targets()) {
        char text[64];
        std::snprintf(text, sizeof text, "%s:%g:%g", t.target.Get() ? t.target.Get()->Name().c_str() : "?",
                      static_cast<double>(static_cast<float>(static_cast<int>(t.weight * 1000.0f + 0.5f)) / 1000.0f),
                      static_cast<double>(static_cast<float>(static_cast<int>(t.radius * 1000.0f + 0.5f)) / 1000.0f));
        if (!out.empty()) out += ' ';
        out += text;
    }
    return out;
}

}  // namespace levels_test

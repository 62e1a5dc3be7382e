// The ordinary fight level's road: the start of the road with and without enemies, the walk to the fight spots
// (ended by the first snap), the meeting at the minimum distance, the winners' jump offsets, and the result
// decided once by whichever of the kills and the run ends comes first.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "engine/time/Runtime.h"
#include "fighters/FightersTypes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "fighters/enemy/Enemy.h"
#include "fighters/person/CollisionDetector.h"
#include "fighters/person/PersonMesh.h"
#include "fighters/person/WeaponController.h"
#include "fighters/person/PersonMovement.h"
#include "fighters/player/Player.h"
#include "gameconfig/GameConfig.h"
#include "gameconfig/GameSignals.h"
#include "gameconfig/PersonConfig.h"
#include "levels/LevelsTypes.h"
#include "levels/fight/CustomLevelInfo.h"
#include "modules/model/gamedata/GameDataModel.h"

namespace {

using Mono::CustomLevels::CustomLevelInfo;
using Mono::Person::Enemy::Enemy;
using Mono::Person::PersonBase;
using Mono::Person::Player::Player;
using GameState = Mono::CustomLevels::AbstractCustomLevelInfo::GameState;

/// The ordinary fight level with its stages recorded and its result hand-over recorded instead of run.
class SequenceLevel final : public CustomLevelInfo {
public:
    struct Accepted {
        bool isWin;
        float delay;
    };
    std::vector<std::string> stages;
    std::vector<Accepted> accepted;

    void Begin() { StartPersonsReposition(); }
    void Push() { OnPush(0); }
    void Meet() { CheckRunnersMeeting(); }
    void PlayerRunEnd() { OnPlayerRunEnd(); }
    void Killed(PersonBase* person) { OnPersonKilled(person); }

    static void Describe(engine::TypeBuilder<SequenceLevel>& t) {
        t.Name("Tests.Levels.SequenceLevel").Base<CustomLevelInfo>();
    }

protected:
    void SwitchToEnemyPoseState() override { stages.push_back("enemy_pose"); }
    void SwitchToPlayerPoseState() override { stages.push_back("user_pose"); }
    void ShowGamePanel() override { stages.push_back("game_panel"); }
    void AcceptResult(bool isWin, float delay) override { accepted.push_back({isWin, delay}); }
};

class FightSequenceFixture : public ::testing::Test {
protected:
    FightSequenceFixture() {
        engine::RegisterEngineTypes();
        Fighters::RegisterFightersTypes();
        Levels::RegisterLevelsTypes();
        engine::TypeOf<SequenceLevel>();
        engine::SignalBusInstaller::Install(Container());
        Levels::Signals::DeclareGameSignals(Bus());
        Container().Bind<Configs::GameConfig>().FromInstance(&gameConfig);
        Container().Bind<Configs::PersonConfig>().FromInstance(&personConfig);
        Bus().Subscribe<bool>(Levels::Signals::kFightFinished, [this](const bool& v) { fightFinished.push_back(v); });
    }

    engine::Container& Container() { return rt.Rt().Get<engine::ProjectContext>().GetContainer(); }
    engine::SignalBus& Bus() { return *Container().Resolve<engine::SignalBus>(); }

    /// The level with the player at the origin and `count` enemies under it, each with a movement whose run
    /// offset is `offsets[i]` (0 when not given), placed 1.5 apart from x = 3 on; the enemies stand (do not run).
    SequenceLevel* MakeLevel(int count, std::vector<float> offsets = {}) {
        engine::SceneObject* playerObject = rt.Create("Player");
        player = playerObject->AddComponent<Player>();
        Container().Rebind<Player>().FromInstance(player);
        engine::SceneObject* root = rt.Create("Level");
        spawn = rt.Create("Spawn", &root->GetTransform());
        playerEnd = rt.Create("PlayerEnd", &root->GetTransform());
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* e = rt.Create("Enemy" + std::to_string(i + 1), &root->GetTransform());
            e->GetTransform().SetPosition(engine::Vec3(3.0f + 1.5f * static_cast<float>(i), 0.0f, 0.0f));
            Enemy* enemy = e->AddComponent<Enemy>();
            enemy->m_isMove = false;  // standing enemies: the run of a movement without its set-up is not tested here
            enemy->m_movement = e->AddComponent<Mono::Person::Player::PersonMovement>();
            enemy->m_movement.Get()->SetEndMoveOxOffset(i < static_cast<int>(offsets.size()) ? offsets[i] : 0.0f);
            enemies.push_back(enemy);
        }
        SequenceLevel* made = root->AddComponent<SequenceLevel>();
        made->m_playerSpawnPoint = spawn;
        made->m_playerEndPoint = playerEnd;
        Container().Inject(*made);
        level = made;
        return made;
    }

    engine::TestRuntime rt;
    Configs::GameConfig gameConfig;
    Configs::PersonConfig personConfig;
    Player* player = nullptr;
    std::vector<Enemy*> enemies;
    SequenceLevel* level = nullptr;
    engine::SceneObject* spawn = nullptr;
    engine::SceneObject* playerEnd = nullptr;
    std::vector<bool> fightFinished;
};

// ---- the road's start and the walk ----

TEST_F(FightSequenceFixture, WithoutEnemiesThePosingStartsAtOnceWithEnemiesTheirPosesComeFirst) {
    MakeLevel(0);
    level->Begin();
    EXPECT_EQ(level->stages, (std::vector<std::string>{"user_pose", "game_panel"}));
    EXPECT_TRUE(level->IsTargetPos());

    engine::Destroy(&level->Object());
    rt.Step();
    enemies.clear();
    MakeLevel(2);
    level->Begin();
    EXPECT_EQ(level->stages, (std::vector<std::string>{"enemy_pose"})) << "the posing waits for the enemies' poses";
}

TEST_F(FightSequenceFixture, EnemiesWithOtherRunOffsetsSnapInOneFrameAndThatSnapEndsTheWalkForAll) {
    MakeLevel(2, {0.0f, 1.5f});
    spawn->GetTransform().SetPosition(engine::Vec3(-2.6f, 0.0f, 0.0f));
    player->GetTransform().SetPosition(engine::Vec3(-12.0f, 0.0f, 0.0f));  // far: the enemies snap first
    // Both enemies one and the same displacement away from their spots behind the level's origin.
    enemies[0]->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 0.0f, 2.0f));
    enemies[1]->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 0.0f, 0.5f));
    level->Begin();

    ASSERT_TRUE(rt.StepUntil([&] { return !level->IsTargetPos(); }, 2000));
    EXPECT_EQ(enemies[0]->GetTransform().LocalPosition(), engine::Vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(enemies[1]->GetTransform().LocalPosition(), engine::Vec3(0.0f, 0.0f, -1.5f));
    const engine::Vec3 kept = player->GetTransform().Position();
    EXPECT_GT(glm::length(kept - spawn->GetTransform().Position()), 0.5f) << "the player keeps where it got to";
    EXPECT_LT(kept.x, -2.6f);
    EXPECT_FLOAT_EQ(enemies[1]->JumpPoint().x, -enemies[1]->GetTransform().Position().x);
    rt.Step(10);
    EXPECT_EQ(player->GetTransform().Position(), kept) << "the walk has ended";
}

// ---- the meeting ----

struct MeetCase {
    std::string name;
    float distance;  // from the player to the first enemy, or to the end point without enemies
    int enemies;
    bool meets;
};
void PrintTo(const MeetCase& c, std::ostream* os) { *os << c.name; }

class MeetingTest : public FightSequenceFixture, public ::testing::WithParamInterface<MeetCase> {};

TEST_P(MeetingTest, TheRunnersMeetStrictlyInsideTheMinimumDistance) {
    const MeetCase& c = GetParam();
    MakeLevel(c.enemies);
    level->Push();
    rt.StepSeconds(0.2);  // the player's pose has dropped and its run started
    engine::Transform& target = c.enemies ? enemies[0]->GetTransform() : playerEnd->GetTransform();
    // The squared distance of 16 is tested as a sum of exactly representable squares: 2.4^2 + 3.2^2.
    const float x = c.distance * 0.6f;
    const float z = c.distance * 0.8f;
    target.SetPosition(engine::Vec3(x, 0.0f, z));
    player->GetTransform().SetPosition(engine::Vec3(0.0f));
    level->Meet();
    EXPECT_EQ(level->IsFightState(), c.meets);
    EXPECT_EQ(level->IsTimeScaleTweenRunning(), c.meets) << "the slow motion starts at the meeting";
    if (c.meets) {
        rt.StepSeconds(2.0);
        EXPECT_NEAR(rt.Rt().Time().TimeScale(), level->SlowMoConfig().FinishSlowMoTimeScale(), 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, MeetingTest,
                         ::testing::Values(MeetCase{"ExactlyFourAwayDoesNotMeet", 4.0f, 1, false},
                                           MeetCase{"JustInsideMeets", 3.999f, 1, true},
                                           MeetCase{"FarAway", 9.0f, 2, false},
                                           MeetCase{"WithoutEnemiesTheEndPointIsTheTarget", 3.0f, 0, true},
                                           MeetCase{"WithoutEnemiesAtTheEdge", 4.0f, 0, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(FightSequenceFixture, TheMeetingHappensOnce) {
    MakeLevel(1);
    level->Push();
    rt.StepSeconds(0.2);
    enemies[0]->GetTransform().SetPosition(engine::Vec3(1.0f, 0.0f, 0.0f));
    level->Meet();
    ASSERT_TRUE(level->IsFightState());
    rt.StepSeconds(1.0);
    level->Meet();
    EXPECT_FALSE(level->IsTimeScaleTweenRunning()) << "a second step of the run starts no new slow motion";
}

// ---- the winners' jump ----

TEST_F(FightSequenceFixture, TiltedPlatformWinnersJumpWithTheMirroredRunOffsets) {
    MakeLevel(3, {0.0f, 1.5f, 3.0f});
    const std::vector<PersonBase*> all{enemies[0], enemies[1], enemies[2]};
    EXPECT_EQ(CustomLevelInfo::WinnerJumpOffsets(all), (std::vector<float>{3.0f, 1.5f, 0.0f}));
    const std::vector<PersonBase*> two{enemies[1], enemies[2]};
    EXPECT_EQ(CustomLevelInfo::WinnerJumpOffsets(two), (std::vector<float>{3.0f, 1.5f}));
    EXPECT_EQ(CustomLevelInfo::WinnerJumpOffsets({player}), (std::vector<float>{0.0f})) << "the player jumps with 0";
}

// ---- the result ----

enum class Event { KillEnemy1, KillEnemy2, KillPlayer, PlayerRunEnd };

struct ResultCase {
    std::string name;
    int enemies;
    std::vector<Event> events;  // in one frame
    GameState state;
    float delay;    // the delay the hand-over gets
    bool atOnce;    // handed over in the frame of the events
};
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class ResultTest : public FightSequenceFixture, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultTest, TheFirstDecidingEventGivesTheResultOnce) {
    const ResultCase& c = GetParam();
    MakeLevel(c.enemies);
    for (Event e : c.events) switch (e) {
            case Event::KillEnemy1: level->Killed(enemies[0]); break;
            case Event::KillEnemy2: level->Killed(enemies[1]); break;
            case Event::KillPlayer: level->Killed(player); break;
            case Event::PlayerRunEnd: level->PlayerRunEnd(); break;
        }
    EXPECT_EQ(level->IsGameState().Value(), c.state) << "the result is set at once";
    EXPECT_EQ(level->IsWin, c.state == GameState::win);
    EXPECT_EQ(level->accepted.size(), c.atOnce ? 1u : 0u) << "a run end hands over at once, a kill after 1 s";
    rt.StepSeconds(3.0);  // past the 1 s camera delay
    ASSERT_EQ(level->accepted.size(), 1u);
    EXPECT_EQ(level->accepted[0].isWin, c.state == GameState::win);
    EXPECT_FLOAT_EQ(level->accepted[0].delay, c.delay);
    EXPECT_EQ(fightFinished, std::vector<bool>{true});

    // Winners: the player on a win, the enemies still in the fight on a loss.
    if (c.state == GameState::win) {
        EXPECT_EQ(player->PersonState(), PersonBase::EPersonState::winner);
    } else {
        for (Enemy* e : level->ActiveEnemies()) EXPECT_EQ(e->PersonState(), PersonBase::EPersonState::winner);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ResultTest,
    ::testing::Values(
        ResultCase{"RunEndWithoutEnemiesWins", 0, {Event::PlayerRunEnd}, GameState::win, 0.0f, true},
        ResultCase{"RunEndWithAnEnemyAliveLoses", 1, {Event::PlayerRunEnd}, GameState::loss, 0.0f, true},
        ResultCase{"RunEndAfterOneOfTwoKilledLoses", 2, {Event::KillEnemy1, Event::PlayerRunEnd}, GameState::loss,
                   0.0f, true},
        ResultCase{"LastEnemyKilledWins", 2, {Event::KillEnemy1, Event::KillEnemy2}, GameState::win, 3.0f, false},
        ResultCase{"PlayerKilledLoses", 2, {Event::KillPlayer}, GameState::loss, 3.0f, false},
        ResultCase{"KillThenRunEndInOneFrameKeepsTheWin", 1, {Event::KillEnemy1, Event::PlayerRunEnd}, GameState::win,
                   3.0f, false},
        ResultCase{"RunEndThenLateKillKeepsTheLoss", 1, {Event::PlayerRunEnd, Event::KillPlayer}, GameState::loss,
                   0.0f, true},
        ResultCase{"PlayerAndLastEnemyKilledInOneFrameFirstDecides", 1, {Event::KillPlayer, Event::KillEnemy1},
                   GameState::loss, 3.0f, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(FightSequenceFixture, TheKillsResultWaitsOneSecondOfGameTimeStretchedByTheSlowMotion) {
    MakeLevel(1);
    rt.Rt().Time().SetTimeScale(0.5f);
    level->Killed(enemies[0]);
    rt.StepSeconds(1.5);  // 0.75 s of game time
    EXPECT_TRUE(level->accepted.empty());
    rt.StepSeconds(1.0);
    ASSERT_EQ(level->accepted.size(), 1u);
    EXPECT_TRUE(level->accepted[0].isWin);
}

TEST_F(FightSequenceFixture, TheLevelGivesTheConfiguredCoins) {
    MakeLevel(0);
    EXPECT_EQ(level->AddedLevelCoins(), gameConfig.NumberCoinsForCompletedLevel());
}

// The kill path with the physics in it: the player's weapon, a held kinematic blade, swept at run speed through
// an enemy's kinematic bone. The bone's contact relay hands the collision to the enemy, the kill rule finds the
// player's weapon, "PersonKilled" reaches the level and the last enemy's death wins the sub-level.
TEST_F(FightSequenceFixture, APlayersBladeSweptThroughTheLastEnemyKillsItAndWinsTheSubLevel) {
    Modules::Core::Modules::Scripts::Model::GameData::GameDataModel gameData;
    Container().BindInstance(&gameData);
    MakeLevel(1);
    gameData.SetAbstractCustomLevelInfoComponent(level);
    Enemy* enemy = enemies[0];
    Container().Inject(*enemy);
    // The enemy's body: one bone with its own kinematic body, its capsule and the relay of its contacts.
    engine::SceneObject* model = rt.Create("Model", &enemy->GetTransform());
    enemy->m_personMesh = model->AddComponent<Fighters::PersonMesh>();
    engine::SceneObject* chest = rt.Create("Chest", &model->GetTransform());
    chest->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 1.1f, 0.0f));
    auto* bone = chest->AddComponent<engine::Rigidbody>();
    bone->SetIsKinematic(true);
    bone->SetUseGravity(false);
    auto* capsule = chest->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.13f);
    capsule->SetHeight(0.5f);
    chest->AddComponent<Mono::CollisionDetector>();
    Container().InjectTree(*model);
    enemy->Init(nullptr);
    enemy->OnMeshReady();
    // The player's blade: a thin box along x, as the nails are, held by the player.
    engine::SceneObject* blade = rt.Create("Blade");
    blade->GetTransform().SetPosition(engine::Vec3(0.0f, 1.1f, 0.0f));
    auto* weapon = blade->AddComponent<WeaponController>();
    weapon->m_rigidbody = blade->AddComponent<engine::Rigidbody>();
    weapon->m_rigidbody->SetIsKinematic(true);
    weapon->m_rigidbody->SetUseGravity(false);
    auto* box = blade->AddComponent<engine::BoxCollider>();
    box->SetSize(engine::Vec3(0.34f, 0.03f, 0.09f));
    weapon->m_colliders.emplace_back(box);
    weapon->m_isDestroyEnemy = true;
    Container().InjectTree(*blade);
    weapon->Setup(player);
    // The level's own subscription comes with its whole initialisation; here its handler hears the signal.
    Bus().Subscribe<Levels::Signals::PersonKilledPayload>(
        level, Levels::Signals::kPersonKilled, [this](PersonBase* const& p) { level->Killed(p); });
    Bus().Fire(Levels::Signals::kOnPush, 0);
    enemy->PrepareWeapons();  // the meeting: the enemy may die from now on

    // 12 m/s at 60 frames a second: 0.2 m a frame, past a bone 0.26 m across in two or three frames.
    const engine::Vec3 start = enemy->GetTransform().Position() + engine::Vec3(-1.0f, 1.1f, 0.0f);
    for (int frame = 0; frame < 10 && enemy->PersonState() != PersonBase::EPersonState::dead; ++frame) {
        blade->GetTransform().SetPosition(start + engine::Vec3(0.2f * static_cast<float>(frame), 0.0f, 0.0f));
        rt.Step();
    }
    EXPECT_EQ(enemy->PersonState(), PersonBase::EPersonState::dead);
    EXPECT_EQ(enemy->CollisionedCollider.Get(), box);
    EXPECT_TRUE(level->ActiveEnemies().empty());
    EXPECT_EQ(level->IsGameState().Value(), GameState::win);
    EXPECT_TRUE(level->IsWin);
    rt.StepSeconds(1.5);  // the 1 s camera delay
    ASSERT_EQ(level->accepted.size(), 1u);
    EXPECT_TRUE(level->accepted[0].isWin);
}

}  // namespace

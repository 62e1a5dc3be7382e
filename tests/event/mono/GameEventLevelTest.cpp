// The event level: the walk that waits for every fighter, the first enemy rule, one result per fight (a double
// death included, on flat ground and on platforms where nobody can jump), the wardrobe finale decided by the
// event's own sub-level, the result handed to the event's hub and its result arguments, the revive that keeps
// its angle override inside the level, and the ghost that never keeps a collider.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "engine/time/Runtime.h"
#include "event/EventTypes.h"
#include "event/data/GameEventDataModel.h"
#include "event/levels/GameEventSessionArgs.h"
#include "event/mono/GameEventLevelInfo.h"
#include "event/mono/ProjectionPerson.h"
#include "event/states/GameEventInterfaces.h"
#include "fighters/FightersTypes.h"
#include "fighters/enemy/Enemy.h"
#include "fighters/person/PersonMovement.h"
#include "fighters/player/Player.h"
#include "gameconfig/GameConfig.h"
#include "gameconfig/GameSignals.h"
#include "gameconfig/PersonConfig.h"
#include "gamecore/results/widgets/MoneyProfitWidget.h"
#include "gamecore/results/widgets/ResultWidgets.h"
#include "levels/LevelsTypes.h"
#include "levels/wardrobe/FinalWardrobeController.h"
#include "modules/model/user/User.h"

namespace {

namespace GE = Korvo::Modules::GameEvent;
using GE::Mono::GameEventLevelInfo;
using Mono::Person::Enemy::Enemy;
using Mono::Person::PersonBase;
using Mono::Person::Player::Player;
using UserT = ::Modules::Core::Modules::Scripts::Model::User::User;

// The revive re-initialises the player, whose skin load needs the game's container; the test's player has none.
constexpr const char* kNoSkinToLoad =
    "ERROR: Player: TryLoadUserPersonSkin: the player on 'Player' was not injected; no model is loaded!";

/// The hub's level result, counted.
class CountingResult final : public GE::States::Interfaces::IGameEventLevelResult {
    using Event = GE::States::Interfaces::GameEventFlowEvent;

public:
    // The events are handed out to satisfy the interface but this class does not raise them;
    // results are seen through the counters alone.
    Event& OnLevelCompleteEvent() override { return m_complete; }
    Event& OnLevelRestartEvent() override { return m_restart; }
    Event& OnLevelFailEvent() override { return m_fail; }
    void OnLevelComplete() override { ++completes; }
    void OnLevelRestart() override {}
    void OnLevelFail() override { ++fails; }

    // Counters and not flags, so that a result handed over twice shows up as 2.
    int completes = 0;
    int fails = 0;

private:
    Event m_complete;
    Event m_restart;
    Event m_fail;
};

/// The event level with its stages recorded and its level entry given by the test (`subLevels` sub-levels).
class EventLevel final : public GameEventLevelInfo {
public:
    // Read whenever InitCurrentLevelConfig runs, so a test's change takes effect from the next
    // such call.
    int subLevels = 1;
    std::vector<std::string> stages;

    // These forwarders let a test start the level's steps itself, in the order it wants and within
    // one frame if needed, without playing the fight.
    void Begin() { StartPersonsReposition(); }
    void Killed(PersonBase* person) { OnPersonKilled(person); }
    void Push() { OnPush(0); }
    void PlayerRunEnd() { OnPlayerRunEnd(); }

    static void Describe(engine::TypeBuilder<EventLevel>& t) { t.Name("Tests.Event.EventLevel").Base<GameEventLevelInfo>(); }

protected:
    // Only the length of the list matters to these tests: with subLevels = 3 the indexes run from
    // 0 to 2, so sub-level 2 is the last.
    void InitCurrentLevelConfig() override { m_currentLevelConfig.SubLevels.assign(static_cast<std::size_t>(subLevels), "s"); }
    // The three overrides below do not call the base: reaching a stage leaves a note and starts no
    // pose or panel, and the test makes the next move.
    void SwitchToEnemyPoseState() override { stages.push_back("enemy_pose"); }
    void SwitchToPlayerPoseState() override { stages.push_back("user_pose"); }
    void ShowGamePanel() override { stages.push_back("game_panel"); }
};

class EventLevelFixture : public ::testing::Test {
protected:
    EventLevelFixture() {
        engine::RegisterEngineTypes();
        Fighters::RegisterFightersTypes();
        Levels::RegisterLevelsTypes();
        GE::RegisterEventTypes();
        engine::TypeOf<EventLevel>();
        engine::Container& c = Container();
        // The order counts: the bus is installed before Bus() resolves it, and the game's signals
        // are declared before the fixture subscribes to one.
        engine::SignalBusInstaller::Install(c);
        Levels::Signals::DeclareGameSignals(Bus());
        // The instances are bound by address and stay members of the fixture, so a test can change
        // a config or the record after the level is made and the level works on the same object.
        c.Bind<Configs::GameConfig>().FromInstance(&gameConfig);
        c.Bind<Configs::PersonConfig>().FromInstance(&personConfig);
        c.Bind<GE::Data::GameEventDataModel>().FromInstance(&model);
        c.Bind<GE::States::Interfaces::IGameEventLevelResult>().FromInstance(&hub);
        c.Bind<UserT>().FromInstance(&user);
        // Every value is kept in order, so a comparison with a one-element list checks both the
        // value and that the signal fired just once.
        Bus().Subscribe<bool>(Levels::Signals::kFightFinished, [this](const bool& v) { fightFinished.push_back(v); });
    }

    /// The level with the player and `count` enemies placed 1.5 apart from x = 3 on (standing, not running),
    /// with the run offsets `offsets`; with `platforms`, two platforms (nobody on them can jump: the player
    /// has no movement and the enemies do not move).
    EventLevel* MakeLevel(int count, std::vector<float> offsets = {}, bool platforms = false) {
        player = rt.Create("Player")->AddComponent<Player>();
        // The player exists only from here on, so it is bound here and not in the constructor, and
        // before the level is injected.
        Container().Rebind<Player>().FromInstance(player);
        engine::SceneObject* root = rt.Create("Level");
        spawn = rt.Create("Spawn", &root->GetTransform());
        playerEnd = rt.Create("PlayerEnd", &root->GetTransform());
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* e = rt.Create("Enemy" + std::to_string(i + 1), &root->GetTransform());
            // With count = 3 the enemies stand at x = 3, 4.5 and 6. Tests that need other places
            // move them after this call.
            e->GetTransform().SetPosition(engine::Vec3(3.0f + 1.5f * static_cast<float>(i), 0.0f, 0.0f));
            Enemy* enemy = e->AddComponent<Enemy>();
            enemy->m_isMove = false;
            enemy->m_movement = e->AddComponent<Mono::Person::Player::PersonMovement>();
            // A list shorter than `count` is allowed: enemies past its end get offset 0, so
            // MakeLevel(2) without offsets gives both 0.
            enemy->m_movement.Get()->SetEndMoveOxOffset(i < static_cast<int>(offsets.size()) ? offsets[i] : 0.0f);
            // The order of creation is the order of this list; enemies[0] is the earliest one,
            // which the tie rule and the revive test rely on.
            enemies.push_back(enemy);
        }
        auto* made = root->AddComponent<EventLevel>();
        made->m_playerSpawnPoint = spawn;
        made->m_playerEndPoint = playerEnd;
        if (platforms) {
            engine::SceneObject* mine = rt.Create("PlayerPlatform", &root->GetTransform());
            rt.Create("Anchor", &mine->GetTransform());
            engine::SceneObject* theirs = rt.Create("EnemyPlatform", &root->GetTransform());
            rt.Create("Anchor", &theirs->GetTransform());
            made->m_playerPlatform = mine;
            made->m_enemyPlatform = theirs;
        }
        // Injection comes last, when the enemies, the points and any platforms are in place, so
        // whatever the level looks up at that moment is there to be found.
        Container().Inject(*made);
        level = made;
        return made;
    }

    engine::Container& Container() { return rt.Rt().Get<engine::ProjectContext>().GetContainer(); }
    engine::SignalBus& Bus() { return *Container().Resolve<engine::SignalBus>(); }
    GE::Data::GameEventData& Record() { return *model.Data(); }

    engine::TestRuntime rt;
    Configs::GameConfig gameConfig;
    Configs::PersonConfig personConfig;
    GE::Data::GameEventDataModel model;
    CountingResult hub;
    UserT user;
    // The pointers from here to `playerEnd` are set by MakeLevel and are null or empty before it.
    // The components belong to their scene objects, so no test deletes them.
    Player* player = nullptr;
    std::vector<Enemy*> enemies;
    EventLevel* level = nullptr;
    engine::SceneObject* spawn = nullptr;
    engine::SceneObject* playerEnd = nullptr;
    std::vector<bool> fightFinished;
};

// ---- the walk and the first enemy ----

struct WalkCase {
    std::string name;
    float playerStart;                 // the player's x; the spawn point is at -2.6
    std::vector<float> enemyStarts;    // local z of each enemy
    std::vector<float> offsets;        // run offset of each enemy
};
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class WalkTest : public EventLevelFixture, public ::testing::WithParamInterface<WalkCase> {};

// A fighter who arrives early has to wait for the others: were the walk to end at the first
// arrival, somebody would still be short of the spot checked below.
TEST_P(WalkTest, TheWalkEndsOnlyWhenEveryFighterStandsOnItsOwnSpot) {
    const WalkCase& c = GetParam();
    MakeLevel(static_cast<int>(c.enemyStarts.size()), c.offsets);
    spawn->GetTransform().SetPosition(engine::Vec3(-2.6f, 0.0f, 0.0f));
    player->GetTransform().SetPosition(engine::Vec3(c.playerStart, 0.0f, 0.0f));
    // Enemies walk along their local z, so this replaces the x spacing from MakeLevel with a start
    // on that axis.
    for (std::size_t i = 0; i < enemies.size(); ++i)
        enemies[i]->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 0.0f, c.enemyStarts[i]));
    level->Begin();
    // Checked first, or the wait below would succeed at once on a walk that never began.
    ASSERT_TRUE(level->IsTargetPos());
    // IsTargetPos() stays true while anyone is still walking. The limit of 4000 steps turns a
    // fighter who never arrives into a failure instead of an endless loop.
    ASSERT_TRUE(rt.StepUntil([&] { return !level->IsTargetPos(); }, 4000));
    EXPECT_EQ(player->GetTransform().Position(), spawn->GetTransform().Position());
    // An enemy's spot is minus its run offset on local z: offset 1.5 means it stops at z = -1.5,
    // behind the one with offset 0 at z = 0.
    for (std::size_t i = 0; i < enemies.size(); ++i)
        EXPECT_EQ(enemies[i]->GetTransform().LocalPosition(), engine::Vec3(0.0f, 0.0f, -c.offsets[i]))
            << enemies[i]->Object().Name() << " stands on its own spot";
}

// The distances make a different fighter last each time. First case: the player has 9.4 to go, the
// enemies 0.3 each. Second: the player 0.1, the enemies 6 and 10.5. Third: the player 5.4, the
// enemies 0, 6.5 and 15.
INSTANTIATE_TEST_SUITE_P(
    Event, WalkTest,
    ::testing::Values(WalkCase{"EnemiesNearThePlayerFar", -12.0f, {0.3f, -1.2f}, {0.0f, 1.5f}},
                      WalkCase{"PlayerNearTheEnemiesFar", -2.7f, {6.0f, 9.0f}, {0.0f, 1.5f}},
                      WalkCase{"FirstEnemyThereTheOthersFar", -8.0f, {0.0f, 5.0f, 12.0f}, {0.0f, 1.5f, 3.0f}}),
    [](const auto& info) { return info.param.name; });

// From the origin the distances are 4, 2 and 2, so the second and third enemy tie and the second
// wins. From x = -1.5 they are 5.5, 2.5 and 0.5, so the third wins. An empty list gives null,
// which callers have to expect.
TEST_F(EventLevelFixture, TheFirstEnemyIsTheNearestAndTheEarlierOnATie) {
    MakeLevel(3);
    enemies[0]->GetTransform().SetPosition(engine::Vec3(4.0f, 0.0f, 0.0f));
    enemies[1]->GetTransform().SetPosition(engine::Vec3(0.0f, 0.0f, 2.0f));
    enemies[2]->GetTransform().SetPosition(engine::Vec3(-2.0f, 0.0f, 0.0f));
    const std::vector<Enemy*> all(enemies.begin(), enemies.end());
    EXPECT_EQ(GameEventLevelInfo::NearestEnemy(all, engine::Vec3(0.0f)), enemies[1]) << "on a tie the earlier one";
    EXPECT_EQ(GameEventLevelInfo::NearestEnemy(all, engine::Vec3(-1.5f, 0.0f, 0.0f)), enemies[2]);
    EXPECT_EQ(GameEventLevelInfo::NearestEnemy({}, engine::Vec3(0.0f)), nullptr);
}

// ---- one result, handed to the event's hub ----

enum class Kill { Player, Enemy };

struct DoubleDeathCase {
    std::string name;
    std::vector<Kill> order;  // in one frame
    bool platforms;
    bool won;
};
void PrintTo(const DoubleDeathCase& c, std::ostream* os) { *os << c.name; }

class DoubleDeathTest : public EventLevelFixture, public ::testing::WithParamInterface<DoubleDeathCase> {};

// Both deaths are reported before the runtime takes a step, so the second arrives while the first
// one's result is still waiting for the camera delay. The second must neither turn the result
// around nor add another.
TEST_P(DoubleDeathTest, ThePlayerAndTheLastEnemyDyingTogetherGiveOneResultToTheHub) {
    const DoubleDeathCase& c = GetParam();
    MakeLevel(1, {}, c.platforms);
    // The cast gives the conditional a common type: Player* and Enemy* do not convert to each
    // other, but both convert to PersonBase*.
    for (Kill k : c.order) level->Killed(k == Kill::Player ? static_cast<PersonBase*>(player) : enemies[0]);
    EXPECT_EQ(level->IsWin, c.won) << "the first kill decides";
    rt.StepSeconds(1.5);  // past the 1 s camera delay: nobody could jump, so the completion does not wait for one
    // The sum catches both ways to go wrong: the same result twice, and a win together with a
    // loss.
    EXPECT_EQ(hub.completes + hub.fails, 1);
    EXPECT_EQ(hub.completes, c.won ? 1 : 0);
    // The value is true after a loss as well, so it does not tell who won; it is false only when
    // the finale follows, as the finale test shows.
    EXPECT_EQ(fightFinished, std::vector<bool>{true});
    level->Killed(player);  // a later kill changes nothing
    rt.StepSeconds(1.5);
    EXPECT_EQ(hub.completes + hub.fails, 1);
}

// Both orders of death are run with and without platforms, since the level may choose another way
// to finish the fight when platforms are set.
INSTANTIATE_TEST_SUITE_P(
    Event, DoubleDeathTest,
    ::testing::Values(DoubleDeathCase{"PlayerFirstOnFlatGround", {Kill::Player, Kill::Enemy}, false, false},
                      DoubleDeathCase{"EnemyFirstOnFlatGround", {Kill::Enemy, Kill::Player}, false, true},
                      DoubleDeathCase{"PlayerFirstOnPlatforms", {Kill::Player, Kill::Enemy}, true, false},
                      DoubleDeathCase{"EnemyFirstOnPlatforms", {Kill::Enemy, Kill::Player}, true, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(EventLevelFixture, AWonLastSubLevelReplacesTheEventsResultArguments) {
    MakeLevel(0);
    level->subLevels = 3;
    // Index 2 of 3 sub-levels is the last one, so this win ends the whole level.
    Record().CurrentSubLevel().SetValue(2);
    Record().CurrentLevelIndex().SetValue(4);
    // Holding `old` here keeps the first object alive, so the new arguments cannot land at the
    // same address and the comparison below is reliable.
    auto old = std::make_shared<GE::Main::GameEventSessionArgs>();
    model.GameEventSessionArgs = old;
    level->PlayerRunEnd();  // no enemies: the player's run end wins at once
    // No step is taken in between: without a fight the result reaches the hub inside the call
    // itself, so a miss here ends the test before the arguments are read.
    ASSERT_EQ(hub.completes, 1);
    ASSERT_NE(model.GameEventSessionArgs, nullptr);
    EXPECT_NE(model.GameEventSessionArgs, old);
    namespace W = Korvo::ResultScreen::UI::Widgets;
    auto& args = *model.GameEventSessionArgs;
    EXPECT_TRUE(args.GetOrCreateWidgetArgs<W::ResultTitleWidgetData>()->IsWin);
    EXPECT_DOUBLE_EQ(args.GetOrCreateWidgetArgs<W::MoneyProfitData>()->SoftMoneyProfit, 100.0);
    // The level index counts from 0 and the shown number from 1: index 4 gives level 5.
    EXPECT_EQ(args.GetOrCreateWidgetArgs<W::ResultLevelWidgetData>()->LevelNumber, 5);
}

// ---- the wardrobe finale follows the event's sub-level ----

struct FinaleCase {
    std::string name;
    // The event and the main game each keep a sub-level of their own. In each case one is 2 and
    // the other 0, so reading the wrong counter turns the expected outcome around.
    int eventSubLevel;
    int mainSubLevel;
    bool finale;
};
void PrintTo(const FinaleCase& c, std::ostream* os) { *os << c.name; }

class FinaleTest : public EventLevelFixture, public ::testing::WithParamInterface<FinaleCase> {};

TEST_P(FinaleTest, TheFinaleFollowsAWinOnTheEventLevelsLastSubLevel) {
    const FinaleCase& c = GetParam();
    MakeLevel(0);
    level->subLevels = 3;
    engine::SceneObject* finaleObject = rt.Create("Finale", &level->GetTransform());
    // The controller is put into the level's field by hand. It is there in both cases, so only the
    // sub-level decides whether the finale plays.
    level->m_finalWardrobeController = finaleObject->AddComponent<Mono::CustomLevels::FinalWardrobeController>();
    Record().CurrentSubLevel().SetValue(c.eventSubLevel);
    user.Data()->CurrentSubLevel().SetValue(c.mainSubLevel);
    EXPECT_EQ(level->CurrentSubLevel(), c.eventSubLevel);
    // The expected error also shows which way the level went: without a finale it applies the
    // result and misses the panel, with one it starts the player's walk to the wardrobe.
    if (!c.finale) rt.ExpectError("GameEventLevelInfo -> ApplyLevelResult: GameEventGamePanel is NULL! Continuing.");
    // The test's player has no model: the finale's walk cannot pose it.
    else rt.ExpectError("ERROR: FinalWardrobeController: OnPlayerWardrobeReached: m_personMesh is NULL!");
    level->PlayerRunEnd();
    // The signal is sent within PlayerRunEnd, so it is checked before any time passes; the hub's
    // count is checked only after the delay.
    EXPECT_EQ(fightFinished, std::vector<bool>{!c.finale}) << "\"fight_finished\" false: the finale follows";
    rt.StepSeconds(1.5);
    EXPECT_EQ(hub.completes, c.finale ? 0 : 1) << "the finale's end hands the result over, not the fight";
}

INSTANTIATE_TEST_SUITE_P(Event, FinaleTest,
                         ::testing::Values(FinaleCase{"EventOnItsLastSubLevel", 2, 0, true},
                                           FinaleCase{"OnlyTheMainGameOnItsLast", 0, 2, false}),
                         [](const auto& info) { return info.param.name; });

// The first line meets every condition: a win, 3 sub-levels, index 2 as the last, a finale
// present. Each line after it changes one of them; index 1 of 3, for example, still has a
// sub-level to come.
TEST(EventLevelRules, TheFinaleNeedsAWinTheLastSubLevelAndAFinale) {
    EXPECT_TRUE(GameEventLevelInfo::IsFinale(true, 3, 2, true));
    EXPECT_FALSE(GameEventLevelInfo::IsFinale(false, 3, 2, true));
    EXPECT_FALSE(GameEventLevelInfo::IsFinale(true, 3, 1, true));
    EXPECT_FALSE(GameEventLevelInfo::IsFinale(true, 3, 2, false));
}

// ---- the revive ----

enum class ReviveEnd { Result, DeInitialize };

struct ReviveCase {
    std::string name;
    ReviveEnd end;
};
void PrintTo(const ReviveCase& c, std::ostream* os) { *os << c.name; }

class ReviveTest : public EventLevelFixture, public ::testing::WithParamInterface<ReviveCase> {};

// The angle lives in the config that the level shares, so a revive that left its 0 there would
// alter later fights. Both ways out of the revived fight have to restore the old value.
TEST_P(ReviveTest, TheRevivedFightRunsAtAngleZeroAndGivesTheSharedAngleBack) {
    MakeLevel(2);
    // Any angle other than 0 would do: it makes both the switch to 0 and the return to 12 visible.
    personConfig.SetAngle(12.0f);
    // With two enemies the first death leaves the fight open, so the player's death decides it as
    // a loss and one enemy is left to fight after the revive.
    level->Killed(enemies[0]);  // the first enemy dies, then the player loses
    level->Killed(player);
    // The loss has to reach the hub before the revive starts, so the camera delay is let run out
    // first.
    rt.StepSeconds(1.5);
    ASSERT_EQ(hub.fails, 1);

    rt.ExpectError(kNoSkinToLoad);
    level->OnReview(0);
    EXPECT_TRUE(level->IsReview());
    // enemies[0] is dead, so the place is taken from enemies[1]. It stands at x = 4.5, which puts
    // the player at x = 0.5.
    EXPECT_EQ(player->GetTransform().Position(), enemies[1]->GetTransform().Position() + engine::Vec3(-4.0f, 0.0f, 0.0f))
        << "without platforms the player stands the run distance before the first surviving enemy";
    // The push ends the review state and starts the fight again; the angle override is in force
    // from here until the fight or the level ends.
    level->Push();
    EXPECT_FALSE(level->IsReview());
    EXPECT_FLOAT_EQ(personConfig.Angle(), 0.0f) << "the revived fight runs as on flat ground";
    EXPECT_TRUE(level->IsTimeScaleTweenRunning()) << "the slow motion starts with the push";

    if (GetParam().end == ReviveEnd::Result) {
        // This is the last survivor, so its death wins the revived fight. The angle must not come
        // back yet, as the result is still being played out.
        level->Killed(enemies[1]);
        EXPECT_FLOAT_EQ(personConfig.Angle(), 0.0f) << "the revived fight's result still runs at angle 0";
        rt.StepSeconds(6.0);  // the camera delay, stretched by the slow motion
        EXPECT_EQ(hub.completes, 1);
    } else {
        // The level is closed with the revived fight undecided: no result arrives to restore the
        // angle, so DeInitialize has to do it.
        level->DeInitialize();
    }
    EXPECT_FLOAT_EQ(personConfig.Angle(), 12.0f);
}

INSTANTIATE_TEST_SUITE_P(Event, ReviveTest,
                         ::testing::Values(ReviveCase{"ByTheRevivedFightsResult", ReviveEnd::Result},
                                           ReviveCase{"ByTheLevelsEnd", ReviveEnd::DeInitialize}),
                         [](const auto& info) { return info.param.name; });

// The only enemy is dead, so there is nobody to measure the run distance from. The odd position,
// with x and z both off zero, would give away any move.
TEST_F(EventLevelFixture, AReviveWithoutASurvivingEnemyLeavesThePlayerInPlace) {
    MakeLevel(1);
    level->Killed(enemies[0]);
    player->GetTransform().SetPosition(engine::Vec3(1.0f, 0.0f, 0.5f));
    rt.ExpectError(kNoSkinToLoad);
    level->OnReview(0);
    EXPECT_EQ(player->GetTransform().Position(), engine::Vec3(1.0f, 0.0f, 0.5f));
}

// ---- the ghost ----

TEST_F(EventLevelFixture, TheGhostSwitchesOffEveryColliderInactiveChildrenIncluded) {
    engine::SceneObject* ghostObject = rt.Create("Ghost");
    auto* ghost = ghostObject->AddComponent<GE::Mono::ProjectionPerson>();
    // The colliders sit on three levels: the ghost itself, a child and a grandchild. A search that
    // stops at direct children would miss the last.
    engine::SceneObject* hand = rt.Create("Hand", &ghostObject->GetTransform());
    engine::SceneObject* spare = rt.Create("SpareView", &hand->GetTransform());
    // Switched off before DisableColliders runs, so a search that skips inactive objects would
    // leave this collider enabled.
    spare->SetActive(false);
    std::vector<engine::Collider*> colliders{ghostObject->AddComponent<engine::BoxCollider>(),
                                             hand->AddComponent<engine::BoxCollider>(),
                                             spare->AddComponent<engine::BoxCollider>()};
    ghost->DisableColliders();
    for (engine::Collider* collider : colliders) EXPECT_FALSE(collider->Enabled()) << collider->Object().Name();
    // A collider's own enabled flag is separate from its object being active, so waking the object
    // must not turn the flag back on.
    spare->SetActive(true);
    EXPECT_FALSE(colliders[2]->Enabled()) << "a view switched on later brings no live collider";
}

}  // namespace

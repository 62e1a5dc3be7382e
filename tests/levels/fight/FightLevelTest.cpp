// The fight level: the tilted platform's rise, the stage entry (at once for the first sub-level after the menu,
// 2 s of game time later otherwise; now or when the sub-level state comes), the weapon choice on the game panel,
// and the one-shot subscriptions undone by the de-initialize, also when the level goes before they fired.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "gameconfig/GameSignals.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "fighters/FightersTypes.h"
#include "framework/FrameworkServices.h"
#include "framework/FrameworkTypes.h"
#include "framework/ui/UIInstaller.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPanel.h"
#include "gameconfig/GameConfig.h"
#include "gameconfig/PersonConfig.h"
#include "gamecore/GameCoreTypes.h"
#include "gamecore/gameplay/SessionArgs.h"
#include "gamecore/gameplay/StateManagerProxy.h"
#include "gamecore/states/CustomSubLevelStartState.h"
#include "levels/LevelsTypes.h"
#include "levels/fight/FightLevelInfo.h"
#include "levels/fight/IFightGamePanel.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/user/User.h"

namespace {

using Mono::CustomLevels::FightLevelInfo;
using Mono::CustomLevels::IFightGamePanel;
using GameDataModelT = ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel;
using UserT = ::Modules::Core::Modules::Scripts::Model::User::User;
using Proxy = Korvo::GameCore::Gameplay::StateManagerProxy;

/// A game panel that records the weapon choice's calls.
class FakeFightPanel final : public Korvo::Core::UI::UIPanel, public IFightGamePanel {
public:
    // Hands out the panel's own list, so whatever the level subscribes is what Select and Exit
    // later fire.
    engine::ListenerList<WeaponSetShopItemConfig*>& WeaponSetSelectedEvent() override { return m_selected; }
    engine::ListenerList<>& ExitBtnClickedEvent() override { return m_exit; }
    void ShowWeaponsWidget() override { ++widgetShows; }
    // No weapon set is passed: the tests count choices and don't look at their content, so the
    // level's handler must cope with null.
    void Select() { m_selected.Invoke(nullptr); }
    void Exit() { m_exit.Invoke(); }

    int widgetShows = 0;

    // Describes the panel to the engine's type system under UIPanel. The IFightGamePanel side is
    // plain C++ and is not declared here.
    static void Describe(engine::TypeBuilder<FakeFightPanel>& t) {
        t.Name("Tests.Levels.FakeFightPanel").Base<Korvo::Core::UI::UIPanel>();
    }

private:
    engine::ListenerList<WeaponSetShopItemConfig*> m_selected;
    engine::ListenerList<> m_exit;
};

/// A fight level that counts its stage entries and shows the panel the test decides.
class StageLevel final : public FightLevelInfo {
public:
    int AddedLevelCoins() const override { return 0; }
    int repositions = 0;
    int selections = 0;
    int exits = 0;
    // While this is null the level finds no game panel and has to wait for a show event. Setting
    // it is how a test decides the moment the panel exists.
    FakeFightPanel* panel = nullptr;

    void ShowPanel() { ShowGamePanel(); }
    void PanelShown(Korvo::Core::UI::UIPanel* shown) { OnUserPoseGamePanelShow(shown); }

    static void Describe(engine::TypeBuilder<StageLevel>& t) {
        t.Name("Tests.Levels.StageLevel").Base<FightLevelInfo>();
    }

protected:
    void ShowLevelResult(bool, float, float, std::vector<Mono::Person::PersonBase*>) override {}
    // Replaces the real repositioning, so a stage entry leaves a count and no person has to be
    // present.
    void StartPersonsReposition() override { ++repositions; }
    IFightGamePanel* FindFightGamePanel() const override { return panel; }
    // Counts and then runs the base handler, so what follows a choice is the level's real
    // behaviour and not the fake's.
    void OnWeaponSetSelected(WeaponSetShopItemConfig* config) override {
        ++selections;
        FightLevelInfo::OnWeaponSetSelected(config);
    }
    // Does not call the base, so an exit is recorded without leaving the level.
    void OnExitBtnClicked() override { ++exits; }
};

class FightLevelFixture : public ::testing::Test {
protected:
    FightLevelFixture() {
        engine::RegisterEngineTypes();
        Korvo::Core::RegisterFrameworkTypes();
        Korvo::GameCore::RegisterGameCoreTypes();
        Fighters::RegisterFightersTypes();
        Levels::RegisterLevelsTypes();
        // The two test types are not covered by the registration calls above, so they are
        // registered here by naming them.
        engine::TypeOf<StageLevel>();
        engine::TypeOf<FakeFightPanel>();
        engine::Container& c = Container();
        // The order matters: the bus must be installed before it can be resolved, and the signals
        // are declared on it before the level is injected.
        engine::SignalBusInstaller::Install(c);
        Levels::Signals::DeclareGameSignals(*c.Resolve<engine::SignalBus>());
        c.Resolve<engine::SignalBus>()->DeclareSignal<Korvo::GameCore::Gameplay::SessionArgsPtr>().OptionalSubscribers();
        Korvo::Core::BindFrameworkServices(c);
        Korvo::Core::UI::Main::Installer::BindPanelCommandFactories(c);
        ui = rt.Create("UIManager")->AddComponent<Korvo::Core::UI::UIManager>();
        // The manager is injected after the framework services and panel commands are bound, and
        // is then bound itself so that the level can find it.
        c.Inject(*ui);
        c.BindInstance<Korvo::Core::UI::UIManager>(ui);
        // The models and configs are fixture members bound by address, so a test can set a flag
        // before Initialize and read back what the level wrote.
        c.Bind<UserT>().FromInstance(&user);
        c.Bind<GameDataModelT>().FromInstance(&gameData);
        c.Bind<Proxy>().FromInstance(&proxy);
        c.Bind<Configs::GameConfig>().FromInstance(&gameConfig);
        c.Bind<Configs::PersonConfig>().FromInstance(&personConfig);
        // Comes last because MakeLevel injects the level from the bindings made above.
        level = MakeLevel();
    }

    // Builds a separate level and points spawn, end and enemyEnd at its new points. A test that
    // calls it again loses the fixture's pointers to the first level's points, while that level
    // keeps its own.
    StageLevel* MakeLevel() {
        engine::SceneObject* root = rt.Create("Level");
        spawn = rt.Create("Spawn", &root->GetTransform());
        end = rt.Create("PlayerEnd", &root->GetTransform());
        enemyEnd = rt.Create("EnemyEnd", &root->GetTransform());
        auto* made = root->AddComponent<StageLevel>();
        made->m_playerSpawnPoint = spawn;
        made->m_playerEndPoint = end;
        made->m_enemyEndPoint = enemyEnd;
        Container().Inject(*made);
        return made;
    }

    /// A sub-level state of the game flow, entered through the hub.
    void EnterSubLevelState() {
        // The same state object is entered each time, so a second call stands for a later entry of
        // the same state.
        proxy.OnStateEnter(subLevelState);
    }

    engine::Container& Container() { return rt.Rt().Get<engine::ProjectContext>().GetContainer(); }

    engine::TestRuntime rt;
    UserT user;
    GameDataModelT gameData;
    Proxy proxy;
    Configs::GameConfig gameConfig;
    Configs::PersonConfig personConfig;
    Korvo::Core::UI::UIManager* ui = nullptr;
    Korvo::GameCore::Gameplay::States::CustomSubLevelStartState subLevelState;
    StageLevel* level = nullptr;
    engine::SceneObject* spawn = nullptr;
    engine::SceneObject* end = nullptr;
    engine::SceneObject* enemyEnd = nullptr;
};

// ---- the platform rise ----

struct RiseCase {
    std::string name;
    float angle;   // the player platform's z turn, degrees
    float height;  // the platform's local scale y
    float spawnX;
};
void PrintTo(const RiseCase& c, std::ostream* os) { *os << c.name; }

// FightLevelFixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class PlatformRiseTest : public FightLevelFixture, public ::testing::WithParamInterface<RiseCase> {};

TEST_P(PlatformRiseTest, EndPointsRiseByTheTiltAtTheSpawnPlusHalfThePlatform) {
    const RiseCase& c = GetParam();
    engine::SceneObject* platform = rt.Create("PlayerPlatform");
    platform->GetTransform().SetEulerAngles({0.0f, 0.0f, c.angle});
    // Just the y scale enters the expected rise; the width of 4 must have no effect.
    platform->GetTransform().SetLocalScale({4.0f, c.height, 1.0f});
    level->m_playerPlatform = platform;
    // The points are placed before Initialize, because the rise is measured from the spawn's x and
    // added to the end points' heights there.
    spawn->GetTransform().SetPosition({c.spawnX, 0.0f, 0.0f});
    end->GetTransform().SetPosition({-1.0f, 0.5f, 0.0f});
    enemyEnd->GetTransform().SetPosition({1.0f, 0.25f, 0.0f});

    level->Initialize(nullptr);
    // For Tilt20AtX3 this is |3 * tan 20°| + 0.4 / 2 = 1.092 + 0.2 = 1.292, so the player's end
    // point goes from 0.5 to 1.792 and the enemy's from 0.25 to 1.542.
    const float rise = std::fabs(c.spawnX * std::tan(c.angle * 3.14159265f / 180.0f)) + c.height * 0.5f;
    EXPECT_NEAR(end->GetTransform().Position().y, 0.5f + rise, 1e-4f);
    EXPECT_NEAR(enemyEnd->GetTransform().Position().y, 0.25f + rise, 1e-4f);
    EXPECT_NEAR(personConfig.UpOffset(), rise, 1e-4f);
    // An angle of -20 may be read back as 340. The difference of 360 has the remainder 0, so both
    // forms pass.
    EXPECT_NEAR(std::remainder(personConfig.Angle() - c.angle, 360.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(end->GetTransform().Position().x, -1.0f, 1e-5f) << "only the height moves";
}

// The tilts of 20 and -20 must give the same rise, since its absolute value is taken. The thick
// case gives |-2 * tan 35°| + 0.6, about 2.0, and the flat one 0 + 0.3.
INSTANTIATE_TEST_SUITE_P(Levels, PlatformRiseTest,
                         ::testing::Values(RiseCase{"Tilt20AtX3", 20.0f, 0.4f, 3.0f},
                                           RiseCase{"TiltMinus20AtX3", -20.0f, 0.4f, 3.0f},
                                           RiseCase{"Tilt35AtXMinus2Thick", 35.0f, 1.2f, -2.0f},
                                           RiseCase{"FlatPlatformGivesHalfItsHeight", 0.0f, 0.6f, 3.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(FightLevelFixture, WithoutAPlatformNothingRisesAndTheCamerasFrameTheEndPoint) {
    // Values left from an earlier level: Initialize has to reset them to 0 when there is no
    // platform, or the next persons would stand at the old height and tilt.
    personConfig.SetUpOffset(5.0f);
    personConfig.SetAngle(5.0f);
    end->GetTransform().SetPosition({-1.0f, 0.5f, 0.0f});
    level->Initialize(nullptr);
    EXPECT_FLOAT_EQ(end->GetTransform().Position().y, 0.5f);
    EXPECT_FLOAT_EQ(personConfig.UpOffset(), 0.0f);
    EXPECT_FLOAT_EQ(personConfig.Angle(), 0.0f);
    // ASSERT stops the test before index 0 is read from a list that might be empty.
    ASSERT_EQ(level->FollowSecondCameraTransformsCount(), 1u);
    EXPECT_EQ(level->FollowSecondCameraTransform(0), &end->GetTransform());
}

// ---- the stage entry ----

struct EntryCase {
    std::string name;
    bool stateRunning;  // the sub-level state is current when the level initializes
    bool firstRun;      // the first sub-level after the menu
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class StageEntryTest : public FightLevelFixture, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(StageEntryTest, StartsAtOnceAfterTheMenuElseAfterTheTransition) {
    const EntryCase& c = GetParam();
    gameData.IsFirstSublevelRun = c.firstRun;
    // Here the state was entered before the level could listen, so the level must look at the
    // current state and not just wait for the event.
    if (c.stateRunning) EnterSubLevelState();
    level->Initialize(nullptr);
    if (!c.stateRunning) {
        rt.StepSeconds(1.0);
        EXPECT_EQ(level->repositions, 0) << "nothing before the sub-level state";
        EnterSubLevelState();
    }
    rt.Step();
    // The flag is cleared by the entry itself, in both branches, so the next sub-level counts as a
    // later one and gets the transition wait.
    EXPECT_FALSE(gameData.IsFirstSublevelRun);
    if (c.firstRun) {
        EXPECT_EQ(level->repositions, 1);
    } else {
        EXPECT_EQ(level->repositions, 0);
        EXPECT_TRUE(level->IsTransitionWaitPending());
        // The single step plus 1.8 s stays under 2 s, and the further 0.3 s passes it, which
        // brackets the wait from both sides.
        rt.StepSeconds(1.8);
        EXPECT_EQ(level->repositions, 0) << "the transition counts 2 s of game time";
        rt.StepSeconds(0.3);
        EXPECT_EQ(level->repositions, 1);
        EXPECT_FALSE(level->IsTransitionWaitPending());
    }
    EnterSubLevelState();  // a later entry of the state does not start the stage again
    rt.StepSeconds(3.0);
    EXPECT_EQ(level->repositions, 1);
}

// All four combinations of the two flags, because when the state comes and whether the start is
// immediate must not depend on each other.
INSTANTIATE_TEST_SUITE_P(Levels, StageEntryTest,
                         ::testing::Values(EntryCase{"StateRunningFirstRun", true, true},
                                           EntryCase{"StateRunningLaterRun", true, false},
                                           EntryCase{"StateLaterFirstRun", false, true},
                                           EntryCase{"StateLaterLaterRun", false, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(FightLevelFixture, ASlowMotionStretchesTheTransitionWait) {
    gameData.IsFirstSublevelRun = false;
    level->Initialize(nullptr);
    EnterSubLevelState();
    rt.Step();
    // The scale changes after the wait has begun, so the wait must add up scaled time as it goes
    // and not fix an end time in advance.
    rt.Time().SetTimeScale(0.5f);
    rt.StepSeconds(3.0);  // 1.5 s of game time
    EXPECT_EQ(level->repositions, 0);
    // 1.2 s at half speed adds 0.6 s to the 1.5 s, about 2.1 s in all and past the 2 s mark. A
    // wait in real time would have ended within the 3 s before.
    rt.StepSeconds(1.2);
    EXPECT_EQ(level->repositions, 1);
    rt.Time().SetTimeScale(1.0f);
}

// ---- the one-shot subscriptions ----

TEST_F(FightLevelFixture, ALevelGoneBeforeTheSubLevelStateHearsNothing) {
    level->Initialize(nullptr);
    level->DeInitialize();
    EnterSubLevelState();
    // This test leaves IsFirstSublevelRun at its default; 3 s covers the start at once as well as
    // the one after the 2 s wait.
    rt.StepSeconds(3.0);
    EXPECT_EQ(level->repositions, 0);
}

TEST_F(FightLevelFixture, ALevelGoneDuringTheTransitionWaitDoesNotStart) {
    gameData.IsFirstSublevelRun = false;
    level->Initialize(nullptr);
    EnterSubLevelState();
    rt.StepSeconds(1.0);
    // One second into the two-second wait the subscription has already fired, so it is the pending
    // wait itself that has to be cancelled.
    level->DeInitialize();
    rt.StepSeconds(3.0);
    EXPECT_EQ(level->repositions, 0);
}

TEST_F(FightLevelFixture, TheWeaponChoiceWaitsForThePanelAndItsEventsAreHeardOnce) {
    level->Initialize(nullptr);
    level->ShowPanel();  // no panel yet: the level waits for its show
    // The panel object exists now, but level->panel is still null, so the level can't find it yet.
    auto* panel = rt.Create("GamePanel")->AddComponent<FakeFightPanel>();
    auto* other = rt.Create("OtherPanel")->AddComponent<Korvo::Core::UI::UIPanel>();
    ui->EventPanelShow.Invoke(other);
    // The level must stay subscribed after a foreign panel's show, or the right one below would go
    // unheard.
    EXPECT_EQ(panel->widgetShows, 0) << "another panel's show is not the game panel's";
    level->panel = panel;
    ui->EventPanelShow.Invoke(panel);
    EXPECT_EQ(panel->widgetShows, 1);
    ui->EventPanelShow.Invoke(panel);
    EXPECT_EQ(panel->widgetShows, 1) << "the show handler removed itself";

    // The first choice ends the subscription, so the second Select reaches nobody and the count
    // stays at 1.
    panel->Select();
    panel->Select();
    EXPECT_EQ(level->selections, 1);
    panel->Exit();
    EXPECT_EQ(level->exits, 0) << "after the choice the exit is no longer the level's";
}

TEST_F(FightLevelFixture, DeInitializeUndoesThePanelSubscriptionsThatHaveNotFired) {
    auto* panel = rt.Create("GamePanel")->AddComponent<FakeFightPanel>();
    level->Initialize(nullptr);
    level->ShowPanel();  // waiting for the panel's show
    level->DeInitialize();
    // The panel becomes findable after the de-initialize, so a leftover show handler would succeed
    // and be seen in widgetShows.
    level->panel = panel;
    ui->EventPanelShow.Invoke(panel);
    EXPECT_EQ(panel->widgetShows, 0);

    // A second level over the same panel: the panel's event lists outlive a level, so handlers
    // left in them would call a level that is already shut down.
    StageLevel* next = MakeLevel();
    // Set before ShowPanel this time, so the weapon choice starts at once without a show event.
    next->panel = panel;
    next->Initialize(nullptr);
    next->ShowPanel();
    // A total of 1 also shows that the first level added nothing to it. If the choice had not
    // started, the checks below would pass without proving anything.
    ASSERT_EQ(panel->widgetShows, 1);
    // Neither a choice nor an exit has happened yet, so both subscriptions are still open and must
    // both be undone here.
    next->DeInitialize();
    panel->Select();
    panel->Exit();
    EXPECT_EQ(next->selections, 0);
    EXPECT_EQ(next->exits, 0);
}

}  // namespace

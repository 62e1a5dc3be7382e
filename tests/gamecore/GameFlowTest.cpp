// The game flow frame by frame on the test content set: loading, menu, level start, sub-levels, level complete
// and level fail, with doubles for the result screens, the ads and the analytics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameCoreTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/script/ScriptRunner.h"
#include "gamecore/constants/GameState.h"
#include "gamecore/main/CustomGameCoreModule.h"
#include "gamecore/ui/MenuPanel.h"
#include "modules/controller/ModulesContainer.h"
#include "publisher/ads/CallBackADS.h"

namespace gamecore_test {
namespace {

using Names = GC::Constants::GameState;

// Drives the flow through a FlowRig, one path per test: config, content and the saved profile are
// prepared first, Start loads them, and then hub calls or wins and losses alternate with stepping
// until a named state is active. The states live in an animator on the scene object GameStates,
// whose integer parameters carry the sub-levels and restarts left. The results double runs its
// callback inside the hand-over, so a test answers a result there just as a screen would, before
// the flow moves on.
engine::Animator& States(FlowRig& rig) {
    return *engine::FindScriptObject(rig.rt.Rt(), "GameStates")->GetComponent<engine::Animator>();
}

// Gives null when the module is absent or of another class, so the caller has to assert before
// using it.
GC::Main::CustomGameCoreModule* Module(FlowRig& rig) {
    auto* controller = rig.Project().Resolve<::Modules::Core::Modules::Scripts::Controller::ModulesController>();
    return dynamic_cast<GC::Main::CustomGameCoreModule*>(controller->Container().TryGetModule("CustomGameCoreModule"));
}

// The pointer is borrowed from the panel's data. Fetch it again after stepping frames instead of
// keeping it, and wait for the panel first, since it is null without one.
const GC::UI::Data::MenuPanelData* MenuData(FlowRig& rig) {
    auto* panel = rig.Ui().TryGetPanel<GC::UI::Panels::MenuPanel>();
    return panel ? panel->Data().get() : nullptr;
}

// The index counts from 0 and the number from 1, so index 1 goes with number 2; setting both keeps
// the seeded profile consistent. Pass it through the seed of Start, which saves the profile before
// the start-up load reads it. An index above 0 is also what lets the menu stay open.
void SeedLevel(UserModelT& profile, int levelIndex) {
    profile.CurrentLevelIndex().SetValue(levelIndex);
    profile.CurrentLevelNumber = levelIndex + 1;
}

// Without a seed the profile stands at level index 0, the one index at which the menu passes
// straight on. That is why this test reaches the sub-level without reporting a start to the hub,
// while the seeded tests call OnStateComplete from the menu.
TEST(GameFlow, AFirstStartSkipsTheMenuAndStartsLevelOneWithAnAttemptCounted) {
    FlowRig rig;
    rig.Start();
    auto* module = Module(rig);
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(module->NeedWaitLoadingScreen()) << "the loading state has not been left yet";

    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    EXPECT_FALSE(module->NeedWaitLoadingScreen());
    EXPECT_EQ(rig.analytics.Named("game_complete_load").size(), 1u);
    EXPECT_EQ(rig.gameAds.clearedTimers, 1);
    EXPECT_FALSE(rig.GameData().IsFirstSublevelRun) << "the menu was skipped on level index 0";
    EXPECT_FALSE(rig.PanelShown("CustomMenuPanel"));
    EXPECT_EQ(StateName(rig.Hub().PreviewState()), "CustomLevelStartState");

    EXPECT_EQ(rig.Loader().CurrentLevelId(), "test_1_1");
    EXPECT_NE(rig.Shown<GC::Gameplay::ScriptedLevelInfo>(), nullptr);
    // The parameter counts the sub-levels left including the running one: 1 here, and for a level
    // of two sub-levels first 2 and then 1.
    EXPECT_EQ(States(rig).GetInteger(Names::Parameters::SubLevels), 1);
    EXPECT_EQ(States(rig).GetInteger(Names::Parameters::Restarts), rig.Config().Restarts);
    // The attempt is counted and saved at level start.
    UserT stored;
    // A second user object, injected and loaded from the store, shows what was really saved; the
    // live profile would pass even if the level start forgot to save.
    rig.Project().Inject(stored);
    stored.Load();
    EXPECT_EQ(stored.Data()->AttemptsLevel, 0);
    EXPECT_EQ(stored.Data()->AttemptsCount, 1);
    EXPECT_EQ(stored.Data()->CurrentLevelNumber, 1);
    // No fight level registered: the level-start event waits, the sub-level events are not sent.
    EXPECT_TRUE(rig.analytics.Named("game_start_level").empty());
    EXPECT_TRUE(rig.analytics.Named("game_start_sublevel").empty());
}

TEST(GameFlow, AWonLevelRaisesTheIndexPreloadsTheNextSavesAndReturnsToTheMenuThroughTheResult) {
    FlowRig rig;
    // Answers the result at once, from inside the hand-over. Without an answer the flow would stay
    // in the level-complete state.
    rig.results.then = [&rig] { rig.Hub().OnReturnToMenu(); };
    rig.Start();
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    rig.GameData().IsFinalFailed = false;  // the level decides it; "after_final_failed" otherwise
    rig.Win();

    ASSERT_TRUE(rig.StepUntilState("CustomLevelCompleteState"));
    ASSERT_EQ(rig.results.shown.size(), 1u);
    EXPECT_TRUE(rig.results.shown[0].isWin);
    EXPECT_TRUE(rig.Session().IsWin);
    EXPECT_EQ(rig.Profile().CurrentLevelIndex().Value(), 1);
    EXPECT_EQ(rig.Profile().CurrentSubLevel().Value(), 0);
    EXPECT_TRUE(rig.Loader().Loaders().count("test_2_1")) << "the next level's first sub-level is preloaded";
    EXPECT_EQ(rig.gameAds.asked, (std::vector<std::string>{"after_result_screen"}));

    ASSERT_TRUE(rig.StepUntilState("CustomMenuState"));
    // The state becomes active before its panel is up, because the menu shows the level first. The
    // panel therefore needs a wait of its own.
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.PanelShown("CustomMenuPanel"); }, 60));
    ASSERT_NE(MenuData(rig), nullptr);
    EXPECT_TRUE(MenuData(rig)->LevelCompleted);
    EXPECT_TRUE(rig.GameData().IsFirstSublevelRun);
    EXPECT_EQ(rig.Loader().CurrentLevelId(), "test_2_1") << "the menu shows the next level behind it";
    EXPECT_EQ(rig.Loader().Loaders().count("test_1_1"), 0u) << "showing another level lets the old one go";

    // The start button goes on to the next level.
    rig.Hub().OnStateComplete();
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    EXPECT_FALSE(rig.PanelShown("CustomMenuPanel"));
    EXPECT_EQ(rig.Profile().AttemptsLevel, 1);
    // The number catches up with the index only at level start. Until then it names the level just
    // finished, which the result and the analytics rely on.
    EXPECT_EQ(rig.Profile().CurrentLevelNumber, 2);
}

// Follows the sub-level index through one change of sub-level on level index 1, which has two
// sub-levels. The ads double answers true, meaning an interstitial is up, so the flow must hold
// until the test raises Close.
TEST(GameFlow, BetweenTwoWonSubLevelsTheIndexStepsBackUntilTheInterstitialCloses) {
    FlowRig rig;
    rig.gameAds.answer = true;
    rig.Start([](UserModelT& p) { SeedLevel(p, 1); });
    ASSERT_TRUE(rig.StepUntilState("CustomMenuState"));
    rig.Hub().OnStateComplete();
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    EXPECT_EQ(rig.Loader().CurrentLevelId(), "test_2_1");
    EXPECT_EQ(States(rig).GetInteger(Names::Parameters::SubLevels), 2);

    std::vector<int> seen;
    // The expected record is 0, 1, 0, 1: the value held when the watch began, the win raising it,
    // the step back while the interstitial is up, and the raise again once it closes. Reading the
    // index only at the end would miss the step back.
    auto watch = rig.Profile().CurrentSubLevel().Subscribe([&seen](const int& v) { seen.push_back(v); });
    rig.Win();
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelCompleteState"));
    EXPECT_EQ(rig.gameAds.asked.back(), "after_sublevel_completed");
    rig.rt.Step(5);
    EXPECT_EQ(rig.State(), "CustomSubLevelCompleteState") << "the state waits for the interstitial";
    EXPECT_EQ(rig.Profile().CurrentSubLevel().Value(), 0);

    rig.gameAds.Close();
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    // Ends the watch before the second win, which changes the index again and would add to the
    // list.
    watch.Dispose();
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(rig.Loader().CurrentLevelId(), "test_2_2");
    EXPECT_EQ(States(rig).GetInteger(Names::Parameters::SubLevels), 1);
    // The state has to take its handlers off both the close and the fail event when it leaves. A
    // handler left behind would answer the next interstitial as well.
    EXPECT_EQ(rig.gameAds.Listeners(), 0u);

    rig.Win();
    ASSERT_TRUE(rig.StepUntilState("CustomLevelCompleteState"));
    EXPECT_EQ(rig.Profile().CurrentLevelIndex().Value(), 2);
}

// Two ads contracts are bound, one plain and one by id. Giving them opposite answers shows which
// one a state asked: a state using the plain one here would stop and wait for a close.
TEST(GameFlow, TheGameStatesAskTheGamesOwnAdsAndTheLevelFailStateTheInjectedContract) {
    FlowRig rig;
    rig.gameAdsDouble = false;  // the game's own CallBackADS, which refuses every interstitial
    rig.ads.answer = true;      // the injected contract would show one
    rig.results.then = [&rig] { rig.Hub().OnReturnToMenu(); };  // giving up
    rig.Start([](UserModelT& p) { SeedLevel(p, 1); });
    ASSERT_TRUE(rig.StepUntilState("CustomMenuState"));
    rig.Hub().OnStateComplete();
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    EXPECT_EQ(rig.rt.World().FindObjectsOfType<Publisher::CallBackADS>().size(), 1u);

    rig.Win();
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelCompleteState"));
    // The limit of 3 frames tells moving on at once from waiting; the usual limit of 120 would be
    // less strict.
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState", 3)) << "no interstitial to wait for";
    EXPECT_TRUE(rig.ads.asked.empty()) << "the sub-level states do not ask the injected contract";

    rig.Lose();
    ASSERT_TRUE(rig.StepUntilState("CustomLevelFailState"));
    EXPECT_EQ(rig.ads.asked, (std::vector<std::string>{"after_level_failed"}));
    // The level-fail state did get a shown interstitial, so it needs this event before it goes to
    // the menu.
    rig.ads.Close();
    EXPECT_TRUE(rig.StepUntilState("CustomMenuState"));
}

// Plays the second sub-level of level index 1 and loses it three times with two restarts
// configured, then once more to give up. Losing on the second sub-level matters: a restart that
// went back to the start of the level would show test_2_1 instead.
TEST(GameFlow, EachLossCountsTheRestartsDownAndARestartReplaysTheSameSubLevel) {
    FlowRig rig;
    rig.Config().Restarts = 2;
    rig.results.then = [&rig] { rig.Hub().OnLevelRestart(); };
    rig.Start([](UserModelT& p) { SeedLevel(p, 1); });
    ASSERT_TRUE(rig.StepUntilState("CustomMenuState"));
    rig.Hub().OnStateComplete();
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    EXPECT_EQ(States(rig).GetInteger(Names::Parameters::Restarts), 2);
    rig.Win();
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelCompleteState"));
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    ASSERT_EQ(rig.Loader().CurrentLevelId(), "test_2_2");

    // The screens are told the count before it is lowered, the animator holds it afterwards. With
    // 2 configured the screens see 2, 1, 0 and the animator 1, 0, 0, so the count stops at zero
    // and never turns negative.
    const std::vector<int> restartsShown{2, 1, 0};
    for (std::size_t loss = 0; loss < restartsShown.size(); ++loss) {
        SCOPED_TRACE("loss " + std::to_string(loss + 1));
        // Read before the loss, because the restart adds the new attempt by the time the sub-level
        // runs again.
        const int attempts = rig.Profile().AttemptsCount;
        rig.Lose();
        ASSERT_TRUE(rig.StepUntilState("CustomLevelFailState"));
        ASSERT_EQ(rig.results.shown.size(), loss + 1);
        EXPECT_FALSE(rig.results.shown.back().isWin);
        EXPECT_EQ(rig.results.shown.back().restartsCount, restartsShown[loss]);
        EXPECT_EQ(States(rig).GetInteger(Names::Parameters::Restarts), std::max(0, restartsShown[loss] - 1));
        ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
        EXPECT_EQ(rig.Loader().CurrentLevelId(), "test_2_2") << "the same sub-level again";
        EXPECT_EQ(rig.Profile().CurrentSubLevel().Value(), 1);
        EXPECT_EQ(rig.Profile().AttemptsCount, attempts + 1);
    }
    EXPECT_TRUE(rig.rt.Log().Contains("CustomLevelFailState -> OnLevelRestart"));
    EXPECT_TRUE(rig.analytics.Named("game_fail_level").empty()) << "a restart is no give-up";
    EXPECT_EQ(rig.analytics.Named("game_fail_sublevel").size(), 3u);

    // Giving up leaves for the menu once, whatever the ads report, with the sub-level index back at 0.
    rig.ads.answer = true;
    // From here on the result is answered by giving up, so the fourth loss takes the other way out
    // of the same state.
    rig.results.then = [&rig] { rig.Hub().OnReturnToMenu(); };
    rig.Lose();
    ASSERT_TRUE(rig.StepUntilState("CustomLevelFailState"));
    EXPECT_EQ(rig.ads.asked.back(), "after_level_failed");
    EXPECT_EQ(rig.volume.volume, 0.0f) << "muted while the interstitial is up";
    // Both events arrive for one interstitial. The first one leaves for the menu and the second
    // must do nothing, which the single game_fail_level event below confirms.
    rig.ads.Close();
    rig.ads.Fail();
    ASSERT_TRUE(rig.StepUntilState("CustomMenuState"));
    EXPECT_EQ(rig.volume.volume, 0.8f);
    EXPECT_EQ(rig.analytics.Named("game_fail_level").size(), 1u);
    EXPECT_EQ(rig.Profile().CurrentSubLevel().Value(), 0);
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.PanelShown("CustomMenuPanel"); }, 60));
    EXPECT_FALSE(MenuData(rig)->LevelCompleted) << "the menu after a loss";
}

TEST(GameFlow, HidingBeforeTheResultAndTheCompleteListenerFollowTheirSwitches) {
    // Declared ahead of the rig so that it is destroyed after it: the container holds only a
    // pointer to this object.
    struct Listener final : GC::Gameplay::Interfaces::ILevelCompleteListener {
        std::vector<int> numbers;
        void OnLevelComplete(int levelNumber) override { numbers.push_back(levelNumber); }
    } listener;
    FlowRig rig;
    rig.Config().UnloadLevelBeforeResult = true;
    rig.beforeLoad = [&listener](engine::Container& c) {
        // The listener has to be bound before the module loads, and the hook runs on the project
        // container right before that.
        c.Bind<GC::Gameplay::Interfaces::ILevelCompleteListener>().FromInstance(&listener);
    };
    // Starts as true so that the check also fails if the hand-over never happens.
    bool shownAtResult = true;
    rig.results.then = [&] { shownAtResult = rig.Loader().IsLevelShowed(); };
    rig.Start();
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    rig.Win();
    ASSERT_TRUE(rig.StepUntilState("CustomLevelCompleteState"));
    EXPECT_FALSE(shownAtResult);
    // The listener gets the number of the level just won, 1, although the profile's index has
    // already moved on.
    EXPECT_EQ(listener.numbers, (std::vector<int>{1}));
    // The result screens' replay from level complete: the state answers the hub's start too.
    rig.Hub().OnStateComplete();
    ASSERT_TRUE(rig.StepUntilState("CustomLevelStartState"));
}

// ---- When the menu shows ----

struct MenuCase {
    const char* name;
    int levelIndex;
    bool showMenu;
    const char* firstContent;  ///< the content of the level the menu shows; null: the test level
    bool menuShown;
};
// Gives gtest a readable case name in its messages; without it the struct would be printed as raw
// bytes.
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

class MenuAppearance : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuAppearance, TheMenuShowsTheLevelThenThePanelOrMovesOn) {
    const MenuCase& c = GetParam();
    FlowRig rig;
    rig.Config().ShowMenu = c.showMenu;
    // This content logs error lines on the test set, and the runtime fails a test on any error
    // that was not declared beforehand.
    if (c.firstContent && std::string(c.firstContent).find("ChoosePerson") != std::string::npos)
        rig.ExpectChoosePersonLevelErrors();
    if (c.firstContent) {
        // Level `levelIndex` is the one to show: each entry of the list uses that content.
        rig.AddContent("double_1", c.firstContent);
        // Every entry gets the same single sub-level, so the content is right whichever index the
        // case seeds.
        for (LevelEntry& entry : rig.Levels().Levels) entry.SubLevels = {"double_1"};
    }
    rig.Start([&c](UserModelT& p) { SeedLevel(p, c.levelIndex); });
    ASSERT_TRUE(rig.StepUntilState("CustomMenuState"));
    // A few frames let the state show its level and then decide. Checking right after the state
    // was entered would see neither the panel nor the move.
    rig.rt.Step(3);
    ASSERT_TRUE(rig.Loader().IsLevelShowed()) << "the level is shown first, whatever comes next";
    if (c.menuShown) {
        EXPECT_EQ(rig.State(), "CustomMenuState");
        EXPECT_TRUE(rig.PanelShown("CustomMenuPanel"));
        EXPECT_FALSE(MenuData(rig)->LevelCompleted) << "not after a completed level";
        // Staying in the menu sets the flag and passing through clears it, as the other branch
        // checks.
        EXPECT_TRUE(rig.GameData().IsFirstSublevelRun);
    } else {
        EXPECT_NE(rig.State(), "CustomMenuState");
        EXPECT_FALSE(rig.PanelShown("CustomMenuPanel"));
        EXPECT_FALSE(rig.GameData().IsFirstSublevelRun);
    }
}

// Three separate reasons send the flow past the menu: level index 0, the switch being off, and a
// choose-person level. LaterLevel and FightLevel are the counterparts, at the same index 1 and
// with the switch on, where the menu stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuAppearance,
    ::testing::Values(MenuCase{"FirstLevel", 0, true, nullptr, false}, MenuCase{"LaterLevel", 1, true, nullptr, true},
                      MenuCase{"MenuOff", 1, false, nullptr, false},
                      MenuCase{"ChoosePersonLevel", 1, true, "Doubles/ChoosePersonLevelWon", false},
                      MenuCase{"FightLevel", 1, true, "Doubles/FightLevel", true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Leaving a sub-level for the menu ----

struct ExitCase {
    const char* name;
    const char* content;
    bool interstitialShows;
    std::vector<std::string> asked;
};
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class ExitToMenu : public ::testing::TestWithParam<ExitCase> {};

// Leaves through the hub's return to the menu while the second sub-level runs. The hiding, the ad
// request and the skin reset are checked without stepping a frame, so they must happen inside the
// call itself; only the change to the menu may come later.
TEST_P(ExitToMenu, TheLevelIsHiddenAndTheMenuFollowsTheInterstitialOnce) {
    const ExitCase& c = GetParam();
    FlowRig rig;
    // The exit is taken on the second sub-level (past the first one): the first is always the fight double.
    rig.AddContent("fight_1", "Doubles/FightLevel");
    rig.AddContent("double_1", c.content);
    for (LevelEntry& entry : rig.Levels().Levels) entry.SubLevels = {"fight_1", "double_1"};
    rig.Start();
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    rig.Shown<Tests::GameCore::FightLevel>()->Win();
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelCompleteState"));
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    // The state can be active while the content is still loading, so the wait also asks for this
    // very level to be shown. An exit taken earlier would hide nothing.
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Loader().IsLevelShowed() && rig.Loader().IsLevel("double_1"); }, 240));
    rig.rt.Step(2);
    // The change from the first to the second sub-level has already asked for an interstitial, and
    // only the exit's own request is of interest here.
    rig.gameAds.asked.clear();
    // Switched on only now: an earlier true would have made the flow wait between the two
    // sub-levels for a close that nobody raises.
    rig.gameAds.answer = c.interstitialShows;
    // Any value other than -1 will do, so that the reset can be seen.
    rig.GameData().EnemyLastSkinIndex = 4;

    rig.Hub().OnReturnToMenu();
    EXPECT_FALSE(rig.Loader().IsLevelShowed());
    EXPECT_EQ(rig.gameAds.asked, c.asked);
    EXPECT_EQ(rig.GameData().EnemyLastSkinIndex, -1) << "left past the first sub-level";
    if (c.interstitialShows && !c.asked.empty()) {
        rig.rt.Step(3);
        EXPECT_EQ(rig.State(), "CustomSubLevelStartState") << "the menu waits for the interstitial";
        EXPECT_EQ(rig.volume.volume, 0.0f);
        // Reports both endings of one interstitial; the state must act on the first and ignore the
        // second.
        rig.gameAds.Fail();
        rig.gameAds.Close();
    }
    ASSERT_TRUE(rig.StepUntilState("CustomMenuState"));
    EXPECT_EQ(rig.volume.volume, 0.8f);
    // The full history of volume writes: one mute and one restore in every case, including the
    // ones without an interstitial.
    EXPECT_EQ(rig.volume.set, (std::vector<float>{0.0f, 0.8f}));
    EXPECT_FALSE(States(rig).GetBool(Names::ToMenu)) << "\"OnMenu\" was set once and taken";
}

INSTANTIATE_TEST_SUITE_P(Cases, ExitToMenu,
                         ::testing::Values(ExitCase{"FightLevel", "Doubles/FightLevel", false, {"exit_level"}},
                                           ExitCase{"FightLevelWithInterstitial", "Doubles/FightLevel", true,
                                                    {"exit_level"}},
                                           ExitCase{"BonusLevel", "Doubles/BonusLevel", true, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second return to the menu in one visit (a second tap on the exit button, the lose panel and the result
// screens both asking): the volume the first mute kept comes back once, whatever the number of calls, and with
// or without the interstitial showing.
enum class Visit { SubLevel, LevelComplete, LevelFail };
// Names the state from which the menu is asked for twice, and whether its interstitial shows. Each
// state is run both ways, since the restore comes from the ad's event in one and directly in the
// other.
struct ReturnCase {
    const char* name;
    Visit visit;
    bool interstitialShows;
};
void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

class SecondReturnToMenu : public ::testing::TestWithParam<ReturnCase> {};

// The danger is in the second call: if it stored the current volume again it would keep 0 in place
// of 0.8, and the restore would leave the game silent.
TEST_P(SecondReturnToMenu, GivesTheVolumeBackOnce) {
    const ReturnCase& c = GetParam();
    FlowRig rig;
    rig.Config().Restarts = 0;
    // The level-fail state asks the container's ads, the others the game's own.
    InterstitialAds& ads = c.visit == Visit::LevelFail ? rig.ads : rig.gameAds;
    ads.answer = c.interstitialShows;
    auto returnTwice = [&rig] {
        rig.Hub().OnReturnToMenu();
        rig.Hub().OnReturnToMenu();
    };
    rig.Start();
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    // During a sub-level the test calls the hub itself. After a win or a loss the two calls come
    // from the result hand-over, so the callback must be set before the level ends.
    switch (c.visit) {
        case Visit::SubLevel:
            returnTwice();
            break;
        case Visit::LevelComplete:
            rig.results.then = returnTwice;
            rig.Win();
            ASSERT_TRUE(rig.StepUntilState("CustomLevelCompleteState"));
            break;
        case Visit::LevelFail:
            rig.results.then = returnTwice;
            rig.Lose();
            ASSERT_TRUE(rig.StepUntilState("CustomLevelFailState"));
            break;
    }
    if (c.interstitialShows) {
        rig.rt.Step(3);
        EXPECT_EQ(rig.volume.volume, 0.0f) << "muted while the interstitial is up";
        ads.Close();
    }
    ASSERT_TRUE(rig.StepUntilState("CustomMenuState"));
    rig.rt.Step(3);
    EXPECT_EQ(rig.volume.volume, 0.8f);
    // Looks at the last write only, so a state may write the volume more than once as long as it
    // ends at the kept value.
    EXPECT_EQ(rig.volume.set.back(), 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SecondReturnToMenu,
                         ::testing::Values(ReturnCase{"SubLevel", Visit::SubLevel, true},
                                           ReturnCase{"SubLevelWithoutInterstitial", Visit::SubLevel, false},
                                           ReturnCase{"LevelComplete", Visit::LevelComplete, true},
                                           ReturnCase{"LevelCompleteWithoutInterstitial", Visit::LevelComplete, false},
                                           ReturnCase{"LevelFail", Visit::LevelFail, true},
                                           ReturnCase{"LevelFailWithoutInterstitial", Visit::LevelFail, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A restart raised while the give-up interstitial is up leaves the lost level without the menu: the sound comes
// back all the same.
TEST(GameFlow, ALevelFailLeftForARestartWhileMutedGivesTheVolumeBack) {
    FlowRig rig;
    rig.Config().Restarts = 0;
    rig.ads.answer = true;
    rig.results.then = [&rig] { rig.Hub().OnReturnToMenu(); };
    rig.Start();
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    rig.Lose();
    ASSERT_TRUE(rig.StepUntilState("CustomLevelFailState"));
    // Without the mute in place the final volume check would prove nothing, so the test stops here
    // if it is missing.
    ASSERT_EQ(rig.volume.volume, 0.0f);
    // Neither Close nor Fail is ever raised in this test. The volume can only come back because
    // the state is left, not through the ad's events.
    rig.Hub().OnLevelRestart();
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    EXPECT_EQ(rig.volume.volume, 0.8f);
}

// ---- Level kinds, analytics, replays ----

TEST(GameFlow, AFightLevelSendsTheLevelAndSubLevelEventsWithTheDefaultParameters) {
    FlowRig rig;
    rig.AddContent("fight_1", "Doubles/FightLevel");
    // Using the same content twice gives a level of two sub-levels in which both are fight levels,
    // so every sub-level event has its sender.
    rig.Levels().Levels = {LevelEntry{"fight", true, {"fight_1", "fight_1"}}};
    rig.Start();
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    rig.rt.Step(2);
    // The level registered when it was shown, after level start: the event followed a frame later.
    ASSERT_EQ(rig.analytics.Named("game_start_level").size(), 1u);
    EXPECT_EQ(rig.analytics.Named("game_start_level")[0].Param("sublevel_number"), "1");

    auto* level = rig.Shown<Tests::GameCore::FightLevel>();
    ASSERT_NE(level, nullptr);
    level->Win();
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelCompleteState"));
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    // The level has to be fetched again after the change of sub-level, and the coins set before
    // the win, because completing the level reports them.
    rig.Shown<Tests::GameCore::FightLevel>()->addedCoins = 35;  // the fight level reports them as earned
    rig.results.then = [&rig] { rig.Hub().OnReturnToMenu(); };
    rig.Shown<Tests::GameCore::FightLevel>()->Win();
    ASSERT_TRUE(rig.StepUntilState("CustomMenuState"));

    const auto sub = rig.analytics.Named("game_complete_sublevel");
    ASSERT_EQ(sub.size(), 2u);
    EXPECT_EQ(sub[0].Param("sublevel_number"), "1");
    EXPECT_EQ(sub[1].Param("sublevel_number"), "2");
    EXPECT_EQ(rig.analytics.Named("game_start_sublevel").size(), 2u);
    const auto complete = rig.analytics.Named("game_complete_level");
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(complete[0].Param("coins_earned"), "35");
    EXPECT_EQ(complete[0].Param("sublevel_number"), "2");
    EXPECT_EQ(complete[0].Param("attempts_count"), "1");
    // The parameter belongs to choose-person levels, where the test below expects it in both
    // outcomes.
    EXPECT_FALSE(complete[0].parameters.Contains("is_failed"));

    // The module's filler gives every event the level number, the sub-level id and the coins.
    AnalyticsParameters filled;
    // Each filler receives what the one before returned, so the result is what an event would
    // carry after passing through all of them.
    for (const auto& filler : rig.analytics.ParametersFiller()) filled = filler(filled);
    EXPECT_EQ(filled.Find("level_number")->ToString(), "1") << "the level just finished";
    EXPECT_EQ(filled.Find("sublevel_id")->ToString(), "fight_1");
    EXPECT_TRUE(filled.Contains("coins"));
}

TEST(GameFlow, ACompletedChoosePersonLevelSkipsTheResultScreensAndTellsWhetherTheAssessmentFailed) {
    // Each outcome gets a rig of its own, so events and saved progress from the first cannot count
    // towards the second.
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "assessment won" : "assessment lost");
        FlowRig rig;
        rig.ExpectChoosePersonLevelErrors();
        rig.AddContent("person_1", won ? "Doubles/ChoosePersonLevelWon" : "Doubles/ChoosePersonLevelLost");
        rig.Levels().Levels = {LevelEntry{"person", true, {"person_1"}}};
        rig.Start();
        ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
        rig.rt.Step(2);
        EXPECT_EQ(rig.analytics.Named("game_start_level").size(), 1u);
        // The assessment's result as the level hears it: the curtain closes and the level completes 1 s later.
        auto* level = rig.Shown<ProjectAssets::Scripts::Mono::CustomLevels::ChoosePersonLevelInfo>();
        ASSERT_NE(level, nullptr);
        // A lost assessment still completes the level: both outcomes reach level complete and
        // differ only in is_failed, which is the reverse of the value passed here.
        level->ApplyLevelResultResult(won);
        ASSERT_TRUE(rig.StepUntilState("CustomLevelCompleteState"));
        EXPECT_TRUE(rig.results.shown.empty());
        const auto complete = rig.analytics.Named("game_complete_level");
        ASSERT_EQ(complete.size(), 1u);
        EXPECT_EQ(complete[0].Param("is_failed"), won ? "False" : "True");
        // No answer to the result is set up, so the flow must find its way to the menu without
        // one.
        ASSERT_TRUE(rig.StepUntilState("CustomMenuState"));
    }
}

TEST(GameFlow, AReplayFromTheResultScreenPlaysTheSameLevelAgainFromItsFirstSubLevel) {
    FlowRig rig;
    rig.results.then = [&rig] { rig.Hub().OnLevelRestart(); };
    rig.Start([](UserModelT& p) { SeedLevel(p, 2); });
    ASSERT_TRUE(rig.StepUntilState("CustomMenuState"));
    rig.Hub().OnStateComplete();
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    rig.Win();
    ASSERT_TRUE(rig.StepUntilState("CustomLevelCompleteState"));
    ASSERT_TRUE(rig.StepUntilState("CustomLevelStartState"));
    // The win had raised the index from 2 to 3, and the replay takes it back, so the same level
    // runs and not the next one.
    EXPECT_EQ(rig.Profile().CurrentLevelIndex().Value(), 2);
    EXPECT_EQ(rig.Profile().AttemptsCount, 1) << "the replay starts the count afresh";
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    EXPECT_EQ(rig.Loader().CurrentLevelId(), "test_3_1");
    // The second start of the same level leaves this value at 2, equal to the level index; only
    // the attempts count tells tries apart.
    EXPECT_EQ(rig.Profile().AttemptsLevel, 2);
}

// Counts the hub's listeners as states come and go. A state that failed to unsubscribe would show
// as a count of 2 on its second visit and would handle one win or loss twice.
TEST(GameFlow, ALevelFailOutsideTheSubLevelStateIsDroppedAndEachStateListensOnce) {
    FlowRig rig;
    rig.gameAds.answer = true;
    rig.Start([](UserModelT& p) { SeedLevel(p, 1); });
    ASSERT_TRUE(rig.StepUntilState("CustomMenuState"));
    EXPECT_EQ(rig.Hub().OnLevelFailEvent().Count(), 0u) << "only the sub-level state listens to level fails";
    rig.Hub().OnStateComplete();
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    EXPECT_EQ(rig.Hub().OnLevelFailEvent().Count(), 1u);
    rig.Win();
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelCompleteState"));
    // Comes while the flow waits for the interstitial, when no state listens for a fail. It must
    // be dropped, not kept for the next sub-level.
    rig.Hub().OnLevelFail();
    rig.rt.Step(2);
    EXPECT_EQ(rig.State(), "CustomSubLevelCompleteState");
    EXPECT_TRUE(rig.analytics.Named("game_fail_sublevel").empty());

    // The sub-level state entered a second time listens once again, not twice.
    rig.gameAds.Close();
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    EXPECT_EQ(rig.Hub().OnLevelFailEvent().Count(), 1u);
    EXPECT_EQ(rig.Hub().OnLevelCompleteEvent().Count(), 1u);
    EXPECT_EQ(rig.Hub().OnStateCompleteEvent().Count(), 1u);
}

TEST(GameFlow, WithoutPreloadsTheLoadingStateMovesOnAtOnce) {
    FlowRig rig;
    rig.Config().LevelPreLoads = false;
    rig.Start();
    // Loaded in the frame the scene loads: the next step leaves it.
    EXPECT_EQ(rig.State(), "CustomLoadingState");
    EXPECT_TRUE(rig.Loader().Loaders().empty()) << "nothing preloaded";
    rig.rt.Step();
    // A single step is enough to make loading the previous state, so no wait for content is left
    // in it.
    EXPECT_EQ(StateName(rig.Hub().PreviewState()), "CustomLoadingState");
}

TEST(GameFlow, MissingLevelContentFallsBackToTheFirstSubLevelInsteadOfWaiting) {
    FlowRig rig;
    rig.ExpectError("LevelResourceLoader: no level content is named 'test_2_1'");
    // Only the name changes, so the content is still there but the id test_2_1 finds nothing.
    // Entry 1 is the one that level index 1 asks for.
    rig.Content().LevelInfos[1].Name = "renamed";
    rig.Start([](UserModelT& p) { SeedLevel(p, 1); });
    ASSERT_TRUE(rig.StepUntilState("CustomMenuState"));
    EXPECT_TRUE(rig.rt.Log().Contains("level 'test_2_1' cannot be loaded; the first sub-level 'test_1_1' is preloaded"));
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.PanelShown("CustomMenuPanel"); }, 60));
    EXPECT_EQ(rig.Loader().CurrentLevelId(), "test_1_1");
    // The fallback is taken twice, once when preloading and again when showing, and each logs its
    // own line. With only the first in place the menu would wait for a level that never appears.
    EXPECT_TRUE(rig.rt.Log().Contains("level 'test_2_1' cannot be shown; the first sub-level 'test_1_1' is shown instead"));
}

}  // namespace
}  // namespace gamecore_test

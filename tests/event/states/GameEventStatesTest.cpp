// The event's states in the running game on the event's test content set: each state's steps in their order,
// with the test levels, the ads, analytics and audio doubles; the module and its two level loaders.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameEventTestSupport.h"
#include "engine/ContentCheck.h"
#include "engine/LayerSettings.h"
#include "event/main/GameEventDebugGame.h"
#include "event/states/GameEventStates.h"
#include "gamecore/config/GameCoreConfig.h"
#include "modules/model/item/shop/WeaponSetItem.h"

namespace event_states_test {
namespace {

constexpr const char* kReward = "WeaponSetShopItemConfig_Nails_Mace-Pair";

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

TEST(EventContent, TheTestContentSetHasNoProblems) {
    // Runs before the content check, so the test classes are registered by the time the content is
    // examined.
    gamecore_test::RegisterTypes();
    const auto problems =
        engine::CheckContent(EventContent(), [](engine::Runtime& rt) { engine::LayerSettings::Apply(rt); });
    // Joins the problems one per line, so a single failed run names all of them.
    std::string listed;
    for (const auto& p : problems) listed += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << listed;
}

// googletest builds a new fixture for each test, so no event data, ads or analytics carry over.
// Start is left to the test, because several tests change the data between Start and Enter.
struct EventStates : ::testing::Test {
    EventRig rig;
};

TEST_F(EventStates, TheModuleHidesTheMainLevelAndShowsItsTargetSubLevelAgainWhenItHides) {
    rig.Start();
    auto& main = rig.flow.Loader();
    ASSERT_TRUE(main.IsLevelShowed());
    // Another module leaves the main level alone.
    ASSERT_TRUE(rig.Controller().TryShowModule("SettingsPanelModule"));
    // A few frames give a wrongly triggered hide time to show itself before the check.
    rig.flow.rt.Step(5);
    EXPECT_TRUE(main.IsLevelShowed());

    rig.Enter();
    EXPECT_FALSE(main.IsLevelShowed()) << "the event hides the main game's level";
    EXPECT_EQ(rig.EventLoader()->IsLevelShowed(), false);
    // The baseline for the zero counts at the end: it proves that subscriptions existed while the
    // module was up.
    EXPECT_GT(rig.Hub().StateEnterSubscribers().KeyCount(), 0u);
    rig.Controller().HideModule(GE::Main::GameEventModule::kModuleName);
    ASSERT_TRUE(rig.flow.rt.StepUntil([&] { return main.IsLevelShowed(); }, 60));
    EXPECT_EQ(main.CurrentLevelId(), "test_1_1") << "the main game's target sub-level";
    rig.flow.rt.Step(5);
    EXPECT_EQ(rig.EventLoader(), nullptr) << "the module's scene went with the module";
    // The module UI removed its six subscriptions from the hub, which stays for the run.
    EXPECT_EQ(rig.Hub().StateEnterSubscribers().Count(engine::TypeOf<GE::States::GameEventBaseGameState>()), 0u);
    EXPECT_EQ(rig.Hub().StateEnterSubscribers().Count(engine::TypeOf<GE::States::GameEventLevelStartState>()), 0u);
    EXPECT_EQ(rig.Hub().StateExitSubscribers().Count(engine::TypeOf<GE::States::GameEventBaseGameState>()), 0u);
}

// Entering the event has hidden the main level, so both loaders are told to show the same id here.
// That makes their contents overlap, and unloading through one must leave the other's instance
// shown and loaded.
TEST_F(EventStates, TwoLoadersShowTheSameIdWithoutLettingGoOfEachOthersContent) {
    rig.Start();
    rig.Enter();
    auto& main = rig.flow.Loader();
    main.Show("test_1_1");
    rig.flow.rt.Step();
    GE::Main::GameEventLevelLoader* event = rig.EventLoader();
    event->Show("test_1_1");
    rig.flow.rt.Step();
    ASSERT_TRUE(main.IsLevelShowed());
    ASSERT_TRUE(event->IsLevelShowed());
    EXPECT_NE(main.CurrentLevel(), event->CurrentLevel()) << "each loader has its own instance";
    event->TryUnload("test_1_1");
    rig.flow.rt.Step();
    EXPECT_FALSE(event->IsLevelShowed());
    EXPECT_TRUE(main.IsLevelShowed());
    // Asserted before the lookup below, since at() throws when the key is absent.
    ASSERT_EQ(main.Loaders().count("test_1_1"), 1u);
    EXPECT_TRUE(main.Loaders().at("test_1_1")->IsLoaded().Value()) << "the main loader's content stays loaded";
    main.TryHideCurrentLevel();
}

TEST_F(EventStates, LevelStartCountsTheAttemptSetsTheLevelAndMovesOnToTheFirstSubLevel) {
    rig.Start();
    rig.Enter();
    // Stale values from an earlier level, planted so that the checks after Play can see the level
    // start reset them.
    rig.flow.Session().IsWin = true;
    rig.flow.GameData().EnemyLastSkinIndex = 4;
    rig.Play();
    EXPECT_FALSE(rig.flow.Session().IsWin) << "the running level's arguments start afresh";
    EXPECT_EQ(rig.flow.GameData().EnemyLastSkinIndex, -1);
    // Holds the index of the level that AttemptsCount belongs to, not a number of attempts. Index
    // 0 is the first level, which is saved and reported as number 1 and whose first sub-level is
    // event_1_1.
    EXPECT_EQ(rig.Data().AttemptsLevel, 0);
    EXPECT_EQ(rig.Data().AttemptsCount, 1);
    EXPECT_EQ(rig.Saved()["CurrentLevelNumber"], 1);
    const auto started = rig.Sent("event_start_level");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].Param("event_level_number"), "1");
    EXPECT_EQ(rig.EventLoader()->CurrentLevelId(), "event_1_1");
    ASSERT_NE(rig.EventLevel(), nullptr);
}

TEST_F(EventStates, ASubLevelWonMidLevelAsksItsInterstitialAndTheLastGoesToLevelComplete) {
    rig.Start();
    rig.Data().CurrentLevelIndex().SetValue(1);  // two sub-levels
    rig.Enter();
    // Set before the win, because the sub-level complete state asks for the interstitial by itself
    // and the answer must be ready by then.
    rig.flow.gameAds.answer = true;  // the interstitial shows: the state waits for it
    rig.Play();
    rig.Win();
    ASSERT_TRUE(rig.StepUntilEventState("GameEventSubLevelCompleteState"));
    // Three frames in which a state that did not wait would have moved on.
    rig.flow.rt.Step(3);
    EXPECT_EQ(rig.EventState(), "GameEventSubLevelCompleteState") << "waits while the interstitial is up";
    EXPECT_EQ(rig.flow.gameAds.asked, (std::vector<std::string>{"after_event_sublevel_completed"}));
    rig.flow.gameAds.Close();
    ASSERT_TRUE(rig.StepUntilEventState("GameEventSubLevelStartState"));
    // Sub-levels count from zero: winning sub-level 0 of level index 1 gives 1, which is the id
    // event_2_2.
    EXPECT_EQ(rig.Data().CurrentSubLevel().Value(), 1);
    EXPECT_EQ(rig.EventLoader()->CurrentLevelId(), "event_2_2");
    // The finished state must take its listener off the ads, or a later close would reach a state
    // that is gone.
    EXPECT_EQ(rig.flow.gameAds.Listeners(), 0u);
    rig.Win();
    ASSERT_TRUE(rig.StepUntilEventState("GameEventLevelCompleteState"));
    EXPECT_EQ(rig.flow.gameAds.asked.size(), 1u) << "none after the last sub-level";
}

TEST_F(EventStates, LeavingFromTheSecondSubLevelUnloadsItSavesSubLevelZeroAndGoesToTheMapOnce) {
    rig.Start();
    rig.Data().CurrentLevelIndex().SetValue(1);
    rig.Enter();
    rig.Play();
    rig.Win();
    ASSERT_TRUE(rig.StepUntilEventState("GameEventSubLevelStartState", 120));
    // Both sub-level starts have the same state name, so the name alone cannot prove that the
    // second one was reached. The loader's id can.
    ASSERT_TRUE(rig.flow.rt.StepUntil([&] { return rig.EventLoader()->CurrentLevelId() == "event_2_2"; }, 30));
    // Set only now, so that the interstitial between the two sub-levels did not hold up the flow.
    rig.flow.gameAds.answer = true;
    rig.Hub().OnReturnToMap();
    EXPECT_FLOAT_EQ(rig.flow.volume.volume, 0.0f) << "silent while the exit interstitial may play";
    const auto left = rig.Sent("event_exit_level");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].Param("event_level_number"), "2");
    EXPECT_EQ(left[0].Param("attempts_count"), "1");
    // Checked while the interstitial is still up: the save and the unload do not wait for it to
    // close. The sub-level index was 1 before leaving, so 0 here is a real reset.
    EXPECT_EQ(rig.Saved()["CurrentSubLevel"]["Value"], 0);
    EXPECT_EQ(rig.EventLoader()->Loaders().count("event_2_2"), 0u) << "the shown sub-level was let go";
    EXPECT_FALSE(rig.EventLoader()->IsLevelShowed());
    rig.flow.gameAds.Close();
    EXPECT_FLOAT_EQ(rig.flow.volume.volume, 0.8f);
    rig.flow.gameAds.Close();  // a second close: nothing more
    ASSERT_TRUE(rig.StepUntilEventState("GameEventMapState"));
    // Counts the writes of the restored volume, not just its final value, so a second restore from
    // the repeated close would be caught.
    EXPECT_EQ(std::count(rig.flow.volume.set.begin(), rig.flow.volume.set.end(), 0.8f), 1);
}

TEST_F(EventStates, AWonLevelRecordsItsRewardSendsItsEventAndAReplayCountsTheAttemptAfresh) {
    rig.Start();
    rig.WinTheSecondLevel();
    EXPECT_TRUE(rig.flow.Session().IsWin);
    const auto completed = rig.Sent("event_complete_level");
    ASSERT_EQ(completed.size(), 1u);
    // The index has already moved on from 1 to 2 when this is checked. A number derived from the
    // new index would be 3, so the event must describe the level that was played, index 1 plus
    // one.
    EXPECT_EQ(completed[0].Param("event_level_number"), "2") << "the level just won";
    EXPECT_EQ(completed[0].Param("attempts_count"), "1");
    EXPECT_FALSE(completed[0].Param("coins_earned").empty());
    EXPECT_EQ(rig.Data().CurrentLevelIndex().Value(), 2);
    // The reward is saved as won but not yet applied, which is the list that the map consults
    // before it closes a finished event.
    EXPECT_TRUE(Contains(rig.Saved()["NoApplyedRewardIds"].get<std::vector<std::string>>(), kReward));
    EXPECT_EQ(rig.Saved()["CurrentLevelIndex"]["Value"], 2);

    rig.Hub().OnLevelRestart();  // the replay of the won level
    ASSERT_TRUE(rig.StepUntilEventState("GameEventSubLevelStartState"));
    // The win moved the index to 2, so the replay has to step it back to 1 to play the same level
    // again.
    EXPECT_EQ(rig.Data().CurrentLevelIndex().Value(), 1);
    EXPECT_EQ(rig.Data().AttemptsLevel, 1);
    // The count was already 1 from the first play. Had the replay carried on from there, it would
    // be 2.
    EXPECT_EQ(rig.Data().AttemptsCount, 1) << "the replay counts afresh";
    EXPECT_FALSE(rig.EventLoader()->CurrentLevelId().empty());
}

TEST_F(EventStates, ALossWithoutAnEventLevelObjectOffersTheLosePanelAndARestartCountsTheAttempt) {
    rig.Start();
    rig.Enter();
    rig.Play();
    rig.Lose();
    ASSERT_TRUE(rig.StepUntilEventState("GameEventLevelFailState"));
    EXPECT_FALSE(rig.flow.Session().IsWin);
    EXPECT_EQ(rig.flow.Session().RestartsCount, 1) << "the configuration's restarts";
    ASSERT_EQ(rig.Sent("event_fail_level").size(), 1u) << "sent at once with the lose panel";
    rig.Hub().OnLevelRestart();
    ASSERT_TRUE(rig.StepUntilEventState("GameEventSubLevelStartState"));
    // One start from entering the level and one from the restart. A restart after a loss therefore
    // counts as a new attempt, unlike the revive tested below.
    EXPECT_EQ(rig.Sent("event_start_level").size(), 2u);
    EXPECT_EQ(rig.Data().AttemptsCount, 2);
    ASSERT_NE(rig.EventLevel(), nullptr) << "the lost sub-level is shown again";
    // Lost again with no restart left: the int stays at 0.
    rig.Lose();
    ASSERT_TRUE(rig.StepUntilEventState("GameEventLevelFailState"));
    EXPECT_EQ(rig.flow.Session().RestartsCount, 0);
    rig.Hub().OnReturnToMap();
    ASSERT_TRUE(rig.StepUntilEventState("GameEventMapState"));
    // The first loss sends one, the second loss another, and returning to the map from the fail
    // state a third.
    EXPECT_EQ(rig.Sent("event_fail_level").size(), 3u) << "once per loss, and again when the player gives up";
    EXPECT_EQ(rig.flow.gameAds.asked.back(), "after_event_level_failed");
    EXPECT_EQ(rig.Saved()["CurrentSubLevel"]["Value"], 0);
}

TEST_F(EventStates, ATakenReviewKeepsTheLostLevelAndSendsNoNewStart) {
    rig.Start();
    rig.Enter();
    rig.Play();
    // Kept to compare instances later: a level that was reloaded under the same id would be a
    // different object.
    auto* shown = rig.EventLevel();
    rig.Lose();
    ASSERT_TRUE(rig.StepUntilEventState("GameEventLevelFailState"));
    // Must be set before the restart call, which takes the flag into account and leaves it
    // cleared, so that the next restart is an ordinary one.
    rig.Model().WasReviewReset = true;  // the review panel's revive
    rig.Hub().OnLevelRestart();
    ASSERT_TRUE(rig.StepUntilEventState("GameEventSubLevelStartState"));
    EXPECT_EQ(rig.Sent("event_start_level").size(), 1u) << "only the level start's";
    EXPECT_FALSE(rig.Model().WasReviewReset);
    EXPECT_EQ(rig.EventLevel(), shown) << "the level shown stays and goes on";
}

TEST_F(EventStates, TheRestartsCountDownToZeroAndStayThereThroughLosses) {
    rig.Start();
    rig.Enter();
    rig.Play();
    // Three losses are needed. With one restart configured the counts read 1, 0, 0: the second
    // loss reaches zero and the third shows that it does not go on to -1.
    for (int loss = 0; loss < 3; ++loss) {
        rig.Lose();
        ASSERT_TRUE(rig.StepUntilEventState("GameEventLevelFailState"));
        EXPECT_EQ(rig.flow.Session().RestartsCount, loss == 0 ? rig.Config().Restarts() : 0) << "loss " << loss;
        rig.Hub().OnLevelRestart();
        ASSERT_TRUE(rig.StepUntilEventState("GameEventSubLevelStartState"));
    }
}

TEST_F(EventStates, TheMapClosesAWindowThatIsOverAndStaysOpenWhileARewardIsPending) {
    rig.Start();
    // Every level played, one reward won but not owned: the map still shows.
    rig.Data().CurrentLevelIndex().SetValue(2);
    // The pending reward is what keeps the event open here: index 2 is past both levels, 0 and 1,
    // so no level is left to play.
    rig.Data().NoApplyedRewardIds = {kReward};
    rig.Enter();
    rig.flow.rt.Step(3);
    EXPECT_EQ(rig.EventState(), "GameEventMapState");

    // The player comes to own it: the next entry closes the event.
    auto item = std::make_shared<WeaponSetItem>();
    // The item carries the reward's own id, which is how the pending reward is matched with what
    // the player owns.
    item->SetId(std::string(kReward));
    item->SetValue(1.0);
    rig.flow.User().AddItem(item, false, false);
    rig.Hub().OnStateComplete();  // play: level start, then the map again from the sub-level
    ASSERT_TRUE(rig.StepUntilEventState("GameEventSubLevelStartState"));
    rig.Hub().OnReturnToMap();
    // The loader lives in the module's scene, so its absence shows that the module was closed and
    // not merely that the state changed.
    ASSERT_TRUE(rig.flow.rt.StepUntil([&] { return rig.EventLoader() == nullptr; }, 60)) << rig.EventState();
    EXPECT_TRUE(rig.Data().NoApplyedRewardIds.empty());
    EXPECT_TRUE(Contains(rig.Saved()["CompletedGameEventNames"].get<std::vector<std::string>>(), "test_cup"));
    EXPECT_TRUE(rig.flow.Loader().IsLevelShowed()) << "the main game's level is back";
}

// Does the entry by hand instead of calling Enter, which would set a new finish time and then wait
// for the map state. The level index is left at its start, so it is the finish time, five seconds
// past, that ends the event.
TEST_F(EventStates, EnteringTheMapAfterTheFinishWithLevelsLeftEndsTheWindow) {
    rig.Start();
    rig.Data().IsGameEventHasBegun = true;
    rig.Data().EventFinishDateTime = framework::DateTime::Now() - framework::TimeSpan::FromSeconds(5);
    ASSERT_TRUE(rig.Controller().TryShowModule(GE::Main::GameEventModule::kModuleName));
    ASSERT_TRUE(rig.flow.rt.StepUntil([&] { return Contains(rig.Data().CompletedGameEventNames, "test_cup"); }, 60));
    ASSERT_TRUE(rig.flow.rt.StepUntil([&] { return rig.EventLoader() == nullptr; }, 60));
    EXPECT_TRUE(Contains(rig.Saved()["CompletedGameEventNames"].get<std::vector<std::string>>(), "test_cup"));
    // The window ended on the map, before any level was started.
    EXPECT_EQ(rig.Sent("event_start_level").size(), 0u);
}

// ---- The listener's volume on every exit path ----

struct ExitCase {
    // Also becomes the suffix of the test's name, so it may hold only letters, digits and
    // underscores.
    std::string name;
    /// Leads the rig into the state whose return to the map is checked.
    std::function<void(EventRig&)> reach;
    /// What leaves that state while its exit interstitial is up.
    std::function<void(EventRig&)> leave;
    // The ad placement the state must ask for last when the player returns to the map.
    std::string placement;
    /// Where the flow settles once left.
    std::string settled;
};

// googletest finds this by argument type and prints the case by its name, as the functions in it
// have no readable form.
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class ExitVolume : public ::testing::TestWithParam<ExitCase> {};

// The volume normally comes back when the interstitial closes. Here the state is left first, so
// its exit has to restore the volume, and the close that follows must neither move the flow nor
// touch the volume again.
TEST_P(ExitVolume, AStateLeftWhileItsExitInterstitialIsUpGivesTheVolumeBackAndIgnoresTheLateClose) {
    EventRig rig;
    rig.Start();
    rig.Enter();
    rig.Play();
    GetParam().reach(rig);
    // Set after reaching the state, so that interstitials asked for on the way there do not hold
    // the flow.
    rig.flow.gameAds.answer = true;
    rig.Hub().OnReturnToMap();
    ASSERT_EQ(rig.flow.gameAds.asked.back(), GetParam().placement);
    EXPECT_FLOAT_EQ(rig.flow.volume.volume, 0.0f);
    GetParam().leave(rig);
    ASSERT_TRUE(rig.StepUntilEventState(GetParam().settled)) << rig.EventState();
    EXPECT_FLOAT_EQ(rig.flow.volume.volume, 0.8f) << "restored on the state's exit";
    // The settled state was entered by the restart or the loss. A close still heard by the old
    // state would send the flow to the map instead.
    rig.flow.gameAds.Close();  // the interstitial closes after the state was left
    rig.flow.rt.Step(3);
    EXPECT_EQ(rig.EventState(), GetParam().settled) << "no \"OnMap\" from a state that is gone";
    EXPECT_FLOAT_EQ(rig.flow.volume.volume, 0.8f);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ExitVolume,
    ::testing::Values(
        ExitCase{"SubLevelStart", [](EventRig&) {},
                 [](EventRig& r) { r.Hub().OnLevelFail(); }, "event_level_exit", "GameEventLevelFailState"},
        ExitCase{"LevelComplete",
                 [](EventRig& r) {
                     // The first level has a single sub-level, so one win leads straight to the
                     // level complete.
                     r.Win();
                     ASSERT_TRUE(r.StepUntilEventState("GameEventLevelCompleteState"));
                 },
                 [](EventRig& r) { r.Hub().OnLevelRestart(); }, "after_event_result_screen",
                 "GameEventSubLevelStartState"},
        ExitCase{"LevelFail",
                 [](EventRig& r) {
                     r.Lose();
                     ASSERT_TRUE(r.StepUntilEventState("GameEventLevelFailState"));
                 },
                 [](EventRig& r) { r.Hub().OnLevelRestart(); }, "after_event_level_failed",
                 "GameEventSubLevelStartState"}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

// ---- The debug options ----

struct DebugCase {
    // The number as typed, counted from one. The stored index is one less and never below zero: 2
    // gives 1, 1 gives 0, and both 0 and -3 give 0.
    int written;
    int storedIndex;
};

// Serves the failure output and the test's name alike. A minus sign is not allowed in a test name,
// so it is spelled out: -3 becomes NumberMinus3.
void PrintTo(const DebugCase& c, std::ostream* os) { *os << "Number" << (c.written < 0 ? "Minus" : "") << std::abs(c.written); }

class DebugLevelNumber : public ::testing::TestWithParam<DebugCase> {};

TEST_P(DebugLevelNumber, WritesTheIndexSavesItAndNamesTheLevelId) {
    EventRig rig;
    rig.Start();
    // The returned owner must outlive the reference taken from it below.
    auto owned = rig.flow.Project().Instantiate<GE::Main::GameEventDebugGame>();
    auto& debug = *owned;
    std::vector<std::string> changed;
    // Attached before the write, so that every notification the write causes is recorded, in
    // order.
    debug.PropertyChanged.AddListener([&changed](const std::string& name) { changed.push_back(name); });
    debug.SetLevelNumber(GetParam().written);
    EXPECT_EQ(rig.Data().CurrentLevelIndex().Value(), GetParam().storedIndex);
    EXPECT_EQ(rig.Saved()["CurrentLevelIndex"]["Value"], GetParam().storedIndex);
    // Reads back the number of the stored index, not what was written: after -3 it is 1.
    EXPECT_EQ(debug.LevelNumber(), GetParam().storedIndex + 1);
    // Just one notification, and it comes even for the cases where the index stays at 0.
    EXPECT_EQ(changed, (std::vector<std::string>{"LevelId"}));
    EXPECT_EQ(debug.LevelId(), GetParam().storedIndex == 0 ? "event_test_1" : "event_test_2");
}

INSTANTIATE_TEST_SUITE_P(Values, DebugLevelNumber,
                         ::testing::Values(DebugCase{2, 1}, DebugCase{1, 0}, DebugCase{0, 0}, DebugCase{-3, 0}),
                         [](const ::testing::TestParamInfo<DebugCase>& info) {
                             // Reuses the printed form, so the name in the test list and in a
                             // failure message agree.
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return name.str();
                         });

}  // namespace
}  // namespace event_states_test

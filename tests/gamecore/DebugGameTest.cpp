// The game-core module's debug options: each option reads and writes what it stands for (the coins save the
// profile, the level number does not), the actions reach the services, the level number's change is announced,
// and the content check of the level list names each bad sub-level.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "GameCoreTestSupport.h"
#include "engine/platform/DebugConsole.h"
#include "gamecore/debug/DebugGame.h"
#include "gamecore/main/CustomGameCoreModule.h"
#include "modules/controller/ModulesContainer.h"

namespace gamecore_test {
namespace {

using engine::ConsoleValue;

// The tests use the text stored under this preferences key to tell whether a write saved the user.
constexpr const char* kUserKey = "Modules.Core.Modules.Scripts.Model.User.User";

// Fetches the running module by name from the project's controller. The lookup gives a general
// module, so the cast is needed to reach DebugGame(). Callers start the rig first.
GC::Main::CustomGameCoreModule& Module(FlowRig& rig) {
    auto* controller = rig.Project().Resolve<::Modules::Core::Modules::Scripts::Controller::ModulesController>();
    return *dynamic_cast<GC::Main::CustomGameCoreModule*>(controller->Container().TryGetModule("CustomGameCoreModule"));
}

engine::DebugConsole& Console(FlowRig& rig) { return rig.rt.Rt().Get<engine::DebugConsole>(); }

// One row writes a value through the console and states two effects: what must hold in the game
// afterwards, and whether the saved user text must change.
struct OptionCase {
    const char* name;
    const char* option;
    ConsoleValue written;
    bool saves;
    std::function<bool(FlowRig&)> holds;  ///< what the write changed
};
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class DebugGameOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(DebugGameOptions, WriteWhatTheirRowSaysAndSaveOnlyTheCoins) {
    const OptionCase& c = GetParam();
    FlowRig rig;
    rig.Start();
    ASSERT_NE(Module(rig).DebugGame(), nullptr);
    // Taken after Start(), so anything saved during start-up isn't counted as the option's doing.
    const std::string before = rig.Prefs().GetString(kUserKey);
    ASSERT_TRUE(Console(rig).SetValue(c.option, c.written));
    // Looks at the game's own state, not the console. A getter that merely echoed the written
    // value would pass the read-back below but fail here.
    EXPECT_TRUE(c.holds(rig));
    ConsoleValue back;
    ASSERT_TRUE(Console(rig).GetValue(c.option, back));
    EXPECT_EQ(back, c.written) << "reads back what was written";
    // Checks both directions: a row with saves set needs a changed text, and a row without it
    // needs the text to stay identical.
    EXPECT_EQ(rig.Prefs().GetString(kUserKey) != before, c.saves);
}

// The level number counts from one while the profile's index counts from zero, so writing 5 must
// leave index 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, DebugGameOptions,
    ::testing::Values(
        OptionCase{"CoinsCount", "CoinsCount", ConsoleValue(100.0), true,
                   [](FlowRig& r) { return r.User().CoinsCount() == 100.0; }},
        OptionCase{"LevelNumber", "LevelNumber", ConsoleValue(5LL), false,
                   [](FlowRig& r) { return r.Profile().CurrentLevelIndex().Value() == 4; }},
        OptionCase{"IsSkipRewardedVideo", "IsSkipRewardedVideo", ConsoleValue(true), false,
                   [](FlowRig& r) { return r.ads.skipRewarded; }},
        OptionCase{"IsSkipInterstitial", "IsSkipInterstitial", ConsoleValue(true), false,
                   [](FlowRig& r) { return r.ads.skipInterstitial; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DebugGame, TheLevelIdsAreReadOnlyAndFollowTheLevelNumber) {
    FlowRig rig;
    // Two sub-levels are needed to make the separator between the ids visible in the last check.
    rig.Levels().Levels[1].SubLevels = {"test_2_1", "test_2_2"};
    rig.Start();
    ConsoleValue value;
    EXPECT_FALSE(Console(rig).SetValue("LevelId", ConsoleValue(std::string("x"))));
    // Level number 2 selects Levels[1], the entry given its sub-levels above.
    ASSERT_TRUE(Console(rig).SetValue("LevelNumber", ConsoleValue(2LL)));
    ASSERT_TRUE(Console(rig).GetValue("LevelId", value));
    EXPECT_EQ(value, ConsoleValue(rig.Levels().Levels[1].LevelId));
    ASSERT_TRUE(Console(rig).GetValue("SubLevelIds", value));
    // The ids are joined by a line feed and then a carriage return, in that order, with nothing
    // after the last one.
    EXPECT_EQ(value, ConsoleValue(std::string("test_2_1\n\rtest_2_2")));
}

TEST(DebugGame, AChangedLevelNumberIsAnnouncedAsLevelNumberThenLevelId) {
    FlowRig rig;
    rig.Start();
    std::vector<std::string> heard;
    // Added after Start(), so the list holds only notices caused by the changes below.
    Console(rig).AddChangedListener([&](const void*, const std::string& name) { heard.push_back(name); });
    // The change goes through the profile rather than the console, which shows that the notice
    // follows the value itself and not a console write.
    rig.Profile().CurrentLevelIndex().SetValue(6);
    EXPECT_EQ(heard, (std::vector<std::string>{"LevelNumber", "LevelId"}));
    heard.clear();
    rig.Profile().CurrentLevelIndex().SetValue(6);
    EXPECT_TRUE(heard.empty()) << "no change, no notice";
}

TEST(DebugGame, TheActionsReachTheAdsAndTheLevelResult) {
    FlowRig rig;
    rig.Start();
    engine::DebugConsole& console = Console(rig);
    for (const char* action : {"ShowRewardedVideo", "ShowInterstitial", "DisplayBanner", "ClearInterstitialTimer"})
        EXPECT_TRUE(console.Invoke(action)) << action;
    EXPECT_EQ(rig.ads.rewarded, (std::vector<std::string>{""}));
    EXPECT_EQ(rig.ads.asked.back(), "");
    EXPECT_EQ(rig.ads.banners, 1);
    // Only a lower bound, which leaves room for timer clears made elsewhere while the rig runs.
    EXPECT_GE(rig.ads.clearedTimers, 1);
    EXPECT_TRUE(console.Invoke("GiftsModule")) << "no module of that name: nothing shown, nothing thrown";

    // The level has to be in play before it can be completed, so the flow is stepped to the
    // sub-level's start first.
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    rig.GameData().IsFinalFailed = false;
    EXPECT_TRUE(console.Invoke("CompleteLevel"));
    // Invoking the action only sets completion going; the state is reached by stepping the runtime
    // further.
    EXPECT_TRUE(rig.StepUntilState("CustomLevelCompleteState"));
}

TEST(DebugGame, TheContentCheckNamesAMissingSubLevelOrSaysTheListIsGood) {
    FlowRig rig;
    rig.Start();
    // The rig's content table knows every sub-level of its list.
    EXPECT_EQ(GC::Debug::CheckLevelsResources(&rig.Config()), "");
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Info, "levels_config is GOOD!"));

    // Added after a good result on the same rig, so the second check must read the list afresh to
    // notice it.
    rig.Levels().Levels[0].SubLevels.push_back("test_missing");
    const std::string expected =
        "ERROR: CheckLevelsResources: errorLevels=<color=#ffff00>[<color=#ff00ff>test_missing</color>"
        "[ec:levels does not contain this sublevel!]]</color>";
    // The error is announced before the call that logs it. The action still returns true, since
    // the finding is reported through the log.
    rig.ExpectError(expected);
    EXPECT_TRUE(Console(rig).Invoke("CheckLevelsResources"));
    rig.ExpectError("ERROR: CustomDebugGame -> GameCoreConfig is NULL!");
    // A null config is reported and not dereferenced, and the returned text is the same as the
    // logged one.
    EXPECT_EQ(GC::Debug::CheckLevelsResources(nullptr), "ERROR: CustomDebugGame -> GameCoreConfig is NULL!");
}

}  // namespace
}  // namespace gamecore_test

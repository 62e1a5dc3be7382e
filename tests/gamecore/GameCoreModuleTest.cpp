// The game-core module: the sub-level id and the default parameters it gives every analytics event, and the
// hand-over to the result screens.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "GameCoreTestSupport.h"
#include "gamecore/main/CustomGameCoreModule.h"
#include "modules/controller/ModulesContainer.h"

namespace gamecore_test {
namespace {

// Checks the module's answers directly, without analytics traffic in between: each test starts a
// FlowRig, puts the profile or the user's coins into a known shape and asks the module reached
// through the modules controller. Profile values are written after Start, because Start loads the
// saved models. The last test instead plays a level to its end to see what the flow does when
// nothing takes the result.
GC::Main::CustomGameCoreModule& Module(FlowRig& rig) {
    auto* controller = rig.Project().Resolve<::Modules::Core::Modules::Scripts::Controller::ModulesController>();
    return *dynamic_cast<GC::Main::CustomGameCoreModule*>(controller->Container().TryGetModule("CustomGameCoreModule"));
}

struct SublevelCase {
    const char* name;
    int levelNumber, levelIndex, subLevel;
    const char* expected;
};
void PrintTo(const SublevelCase& c, std::ostream* os) { *os << c.name; }

class SublevelId : public ::testing::TestWithParam<SublevelCase> {};

TEST_P(SublevelId, NamesTheRunningSubLevelOrTheLastOneOfAFinishedLevel) {
    const SublevelCase& c = GetParam();
    FlowRig rig;
    // Three sub-levels make the first, middle and last ids differ, so a clamp to the wrong end
    // shows up as a wrong id.
    rig.Levels().Levels[2].SubLevels = {"test_3_1", "test_3_2", "test_3_3"};
    rig.Start();
    auto& p = rig.Profile();
    p.CurrentLevelNumber = c.levelNumber;
    p.CurrentLevelIndex().SetValue(c.levelIndex);
    p.CurrentSubLevel().SetValue(c.subLevel);
    EXPECT_EQ(Module(rig).GetSublevelId(), c.expected);
}

// LevelCompleted is the moment after a win: the index is already 3 while the number is still 3, so
// the id comes from the finished level's last entry. An index outside the running level's list is
// clamped: 7 gives the third id, -1 the first.
INSTANTIATE_TEST_SUITE_P(Cases, SublevelId,
                         ::testing::Values(SublevelCase{"Running", 3, 2, 1, "test_3_2"},
                                           SublevelCase{"LevelCompleted", 3, 3, 0, "test_3_3"},
                                           SublevelCase{"PastTheEntry", 3, 2, 7, "test_3_3"},
                                           SublevelCase{"BelowTheEntry", 3, 2, -1, "test_3_1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameCoreModule, TheDefaultParametersAreExactlyLevelNumberSubLevelIdAndCoins) {
    FlowRig rig;
    rig.Start();
    rig.User().SetCoinsCount(120);
    AnalyticsParameters given;
    // A caller's own level_number must be overwritten, not kept beside the default: 99 becomes 1
    // and the size stays 3.
    given.Add("level_number", 99);
    const AnalyticsParameters filled = Module(rig).DefaultParameters(given);
    EXPECT_EQ(filled.Size(), 3u);
    EXPECT_EQ(filled.Find("level_number")->ToString(), "1") << "replaced";
    EXPECT_EQ(filled.Find("sublevel_id")->ToString(), "test_1_1");
    EXPECT_EQ(filled.Find("coins")->Get(), AnalyticsValue(120.0).Get());
    EXPECT_EQ(Module(rig).DefaultParameters({}).Size(), 3u);
}

TEST(GameCoreModule, WithoutResultScreensAFinishedLevelGoesStraightBackToTheMenu) {
    FlowRig rig;
    rig.resultScreens = FlowRig::Results::None;
    rig.Start();
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    rig.Win();
    ASSERT_TRUE(rig.StepUntilState("CustomMenuState"));
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Warning, "no result screens are bound; back to the menu"));
    // The win is counted before the result hand-over, so the missing screens cost no progress.
    EXPECT_EQ(rig.Profile().CurrentLevelIndex().Value(), 1);
}

}  // namespace
}  // namespace gamecore_test

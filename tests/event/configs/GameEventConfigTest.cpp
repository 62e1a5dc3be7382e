// The event's windows and their show rule, the current window, the level rewards and the event's level look-up.
#include "event/configs/GameEventConfig.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/testing/TestRuntime.h"
#include "event/EventTypes.h"
#include "event/configs/GameEventLevelsConfig.h"
#include "event/data/GameEventData.h"
#include "event/data/GameEventDataExtension.h"

namespace {

using Korvo::Modules::GameEvent::Configs::GameEventConfig;
using Korvo::Modules::GameEvent::Configs::GameEventLevelsConfig;
using Korvo::Modules::GameEvent::Configs::TimeGameEvent;
using Korvo::Modules::GameEvent::Configs::TypeShowingGameEvent;
using Korvo::Modules::GameEvent::Data::GameEventData;
using Korvo::Modules::GameEvent::Data::GameEventDataExtension;

// ---- The show rule: host threshold x countdown ----

struct ShowCase {
    // Becomes part of the generated test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    std::string name;
    int threshold;
    int countdown;
    TypeShowingGameEvent expected;
};
// gtest finds this by argument-dependent lookup and prints the case's name in a failure message
// instead of its raw bytes.
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class ShowRule : public ::testing::TestWithParam<ShowCase> {};

// The rule is called in its static form with both numbers given, so neither a config nor a host is
// needed.
TEST_P(ShowRule, GivesTheKindOfShowForTheThresholdAndTheCountdown) {
    EXPECT_EQ(TimeGameEvent::GetTypeShowGameEvent(GetParam().threshold, GetParam().countdown), GetParam().expected);
}

// A threshold of zero or less disables the show whatever the countdown is, and a negative
// countdown disables it whatever the threshold is. With a positive threshold, a countdown of 0
// leaves only the level condition, and one second is enough to add the time condition: 5 and 0
// give AfterLevel, 5 and 1 give AfterLevel_or_ElapsedTime, 5 and -10 give Disabled.
INSTANTIATE_TEST_SUITE_P(
    TimeGameEvent, ShowRule,
    ::testing::Values(ShowCase{"ThresholdZeroNoCountdown", 0, 0, TypeShowingGameEvent::Disabled},
                      ShowCase{"ThresholdZeroWithCountdown", 0, 172800, TypeShowingGameEvent::Disabled},
                      ShowCase{"ThresholdZeroNegativeCountdown", 0, -1, TypeShowingGameEvent::Disabled},
                      ShowCase{"ThresholdOneNoCountdown", 1, 0, TypeShowingGameEvent::AfterLevel},
                      ShowCase{"ThresholdFiveNoCountdown", 5, 0, TypeShowingGameEvent::AfterLevel},
                      ShowCase{"ThresholdFiveOneSecond", 5, 1, TypeShowingGameEvent::AfterLevel_or_ElapsedTime},
                      ShowCase{"ThresholdFiveDefaultCountdown", 5, 172800,
                               TypeShowingGameEvent::AfterLevel_or_ElapsedTime},
                      ShowCase{"ThresholdFiveNegativeCountdown", 5, -10, TypeShowingGameEvent::Disabled},
                      ShowCase{"NegativeThresholdNoCountdown", -1, 0, TypeShowingGameEvent::Disabled},
                      ShowCase{"NegativeThresholdWithCountdown", -3, 172800, TypeShowingGameEvent::Disabled}),
    [](const auto& info) { return info.param.name; });

TEST(TimeGameEvent, WithoutAHostAnswerTheThresholdIsFiveAndTheDefaultWindowMayShowAfterALevelOrByTime) {
    GameEventConfig config;
    config.TimeGameEvents.push_back(TimeGameEvent{});
    // Called once the list is filled, and the window is then read from the list itself, because
    // push_back stored a copy.
    config.AttachWindows();
    const TimeGameEvent& window = config.TimeGameEvents.front();
    EXPECT_EQ(window.LevelForShowGameEvent(), 5);
    EXPECT_EQ(window.TimeForShowGameEventInSeconds, 172800);
    EXPECT_EQ(window.GetTypeShowGameEvent(), TypeShowingGameEvent::AfterLevel_or_ElapsedTime);
    // A window that belongs to no config still gets a positive threshold, so with the countdown at
    // 0 only the level condition is left.
    TimeGameEvent detached;
    detached.TimeForShowGameEventInSeconds = 0;
    EXPECT_EQ(detached.GetTypeShowGameEvent(), TypeShowingGameEvent::AfterLevel);
}

TEST(TimeGameEvent, ItsJsonFormLeavesOutTheCountdownAndTheThresholdWhenTheyAreNotPositive) {
    // The countdown is not set here, so the first text carries its default of 172800. The texts
    // are compared whole, which makes the order of the keys and the absence of spaces part of the
    // format.
    TimeGameEvent window;
    window.Name = "spring_cup";
    window.DurationGameEventInSeconds = 3600;
    EXPECT_EQ(window.ToJson(),
              R"({"name":"spring_cup","start_after_sec":172800,"duration_sec":3600,"notification_before_ending":0,)"
              R"("LevelForShowGameEvent":5})");
    // A countdown of 0 drops the start_after_sec key altogether instead of writing it with the
    // value 0.
    window.TimeForShowGameEventInSeconds = 0;
    EXPECT_EQ(window.ToJson(),
              R"({"name":"spring_cup","duration_sec":3600,"notification_before_ending":0,"LevelForShowGameEvent":5})");
}

// ---- The current window ----

struct WindowCase {
    std::string name;
    std::vector<std::string> windows;
    // Names as the saved record holds them; their order carries no meaning and they may name
    // windows the config does not have.
    std::vector<std::string> completed;
    std::string expected;  ///< empty: no current window
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class CurrentWindow : public ::testing::TestWithParam<WindowCase> {};

// The look-up keeps no position: it is worked out from the list of windows and the completed
// names, so reordering the windows in a config can change which one is current.
TEST_P(CurrentWindow, IsTheFirstWindowInListOrderWhoseNameIsNotCompleted) {
    GameEventConfig config;
    for (const std::string& name : GetParam().windows) {
        TimeGameEvent window;
        window.Name = name;
        config.TimeGameEvents.push_back(window);
    }
    GameEventData data;
    data.CompletedGameEventNames = GetParam().completed;
    const TimeGameEvent* current = GameEventDataExtension::GetCurrentTimeGameEvent(data, config);
    // An empty expected name stands for a null result, so this table cannot describe a window that
    // has an empty name.
    if (GetParam().expected.empty()) {
        EXPECT_EQ(current, nullptr);
    } else {
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->Name, GetParam().expected);
    }
}

// In CompletedOutOfOrder a and c are done, so b is current although a later window was finished
// before it. In MiddleCompletedOnly the finished b does not move the choice past a. In
// UnknownNamesIgnored the completed name A does not count for the window a, since names are
// compared with case.
INSTANTIATE_TEST_SUITE_P(
    GameEventDataExtension, CurrentWindow,
    ::testing::Values(WindowCase{"NoWindows", {}, {}, ""},
                      WindowCase{"FreshRecord", {"a", "b", "c"}, {}, "a"},
                      WindowCase{"FirstCompleted", {"a", "b", "c"}, {"a"}, "b"},
                      WindowCase{"MiddleCompletedOnly", {"a", "b", "c"}, {"b"}, "a"},
                      WindowCase{"CompletedOutOfOrder", {"a", "b", "c"}, {"c", "a"}, "b"},
                      WindowCase{"EveryWindowCompleted", {"a", "b"}, {"b", "a"}, ""},
                      WindowCase{"UnknownNamesIgnored", {"a", "b"}, {"old", "A"}, "a"}),
    [](const auto& info) { return info.param.name; });

// ---- Level rewards ----

TEST(GameEventConfig, TheRewardOfALevelIsTheFirstItemNamingItAndALevelWithoutOneHasNone) {
    GameEventConfig config;
    // An empty reward list is a valid state and answers null.
    EXPECT_EQ(config.GetLevelReward(0), nullptr);
    config.m_levelRewardItems.resize(3);
    config.m_levelRewardItems[0].LevelIndex = 2;
    config.m_levelRewardItems[1].LevelIndex = 2;
    config.m_levelRewardItems[2].LevelIndex = 4;
    // None of the items has a config set: a level with only such items has no reward either.
    EXPECT_EQ(config.GetLevelReward(2), nullptr);
    // No item names level 3, which is the other way to get null: callers can't tell it from a
    // level whose items lack a config set.
    EXPECT_EQ(config.GetLevelReward(3), nullptr);
    // From here on the values are those of a config nobody has filled in. LevelsConfig is null
    // among them, so it has to be checked before use.
    EXPECT_EQ(config.AdsMoneyCount(), 500);
    EXPECT_EQ(config.DefaultMoneyCount(), 100);
    EXPECT_FLOAT_EQ(config.ScaleFactorOnViewModel(), 1.5f);
    EXPECT_FLOAT_EQ(config.ViewModelHeightOffset(), -100.0f);
    EXPECT_EQ(config.Restarts(), 0);
    EXPECT_EQ(config.LevelsConfig(), nullptr);
}

// ---- The event's level look-up ----

GameEventLevelsConfig::LevelConfig Entry(std::string id, bool repeat, std::vector<std::string> subLevels = {"s"}) {
    GameEventLevelsConfig::LevelConfig entry;
    entry.LevelId = std::move(id);
    entry.RepeatLevel = repeat;
    entry.SubLevels = std::move(subLevels);
    return entry;
}

struct LookupCase {
    std::string name;
    std::vector<bool> repeatFlags;  ///< one entry per flag, named "e0", "e1", ...
    // May lie past the end of the list, where the repeat pick takes over, or be negative, which is
    // an error.
    int index;
    std::string expected;  ///< empty: no entry, with an error
    // Text of the error the look-up must report; empty when none is expected.
    std::string error;
};
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class EventLevelLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(EventLevelLookup, GivesTheListEntryOrTheBuiltInRepeatPick) {
    engine::TestRuntime rt;
    // Announced before the look-up runs, since the error is raised inside it.
    if (!GetParam().error.empty()) rt.ExpectError(GetParam().error);
    GameEventLevelsConfig levels;
    for (std::size_t i = 0; i < GetParam().repeatFlags.size(); ++i)
        levels.Levels.push_back(Entry("e" + std::to_string(i), GetParam().repeatFlags[i]));
    const GameEventLevelsConfig::LevelConfig* entry = levels.GetLevelConfig(GetParam().index);
    if (GetParam().expected.empty()) {
        EXPECT_EQ(entry, nullptr);
    } else {
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->LevelId, GetParam().expected);
    }
}

// Past the list the pick is the index minus the list's length, modulo the number of repeating
// entries. Four entries with e1 and e3 repeating give for index 5: 5 - 4 = 1, so e3; for 6: 2
// modulo 2 = 0, so e1; for 105: 101 modulo 2 = 1, so e3. Without a repeating entry the answer is
// null with an error, and in an empty list index 0 already counts as past the end. A negative
// index is refused even when every entry may repeat.
INSTANTIATE_TEST_SUITE_P(
    GameEventLevelsConfig, EventLevelLookup,
    ::testing::Values(
        LookupCase{"FirstEntry", {false, true, false, true}, 0, "e0", ""},
        LookupCase{"LastEntry", {false, true, false, true}, 3, "e3", ""},
        LookupCase{"JustPastTheListTakesTheFirstRepeating", {false, true, false, true}, 4, "e1", ""},
        LookupCase{"OnePastTakesTheSecondRepeating", {false, true, false, true}, 5, "e3", ""},
        LookupCase{"TwoPastWrapsToTheFirstRepeating", {false, true, false, true}, 6, "e1", ""},
        LookupCase{"FarPastWraps", {false, true, false, true}, 4 + 2 * 50 + 1, "e3", ""},
        LookupCase{"NoRepeatingEntryPastTheList", {false, false}, 2, "", "no event level may be repeated"},
        LookupCase{"EmptyListPastTheList", {}, 0, "", "no event level may be repeated"},
        LookupCase{"NegativeIndex", {true, true}, -1, "", "levelIndex(-1) is negative"}),
    [](const auto& info) { return info.param.name; });

TEST(GameEventLevelsConfig, TryGetAnswersOnlyInsideTheListAndTheBuiltInPickRefusesANegativeLevel) {
    engine::TestRuntime rt;
    rt.ExpectError("GetRepeatLevel: level(-2) is negative");
    GameEventLevelsConfig levels;
    levels.Levels = {Entry("a", true), Entry("b", false)};
    const GameEventLevelsConfig::LevelConfig* entry = nullptr;
    EXPECT_TRUE(levels.TryGetLevelConfig(entry, 1));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->LevelId, "b");
    // Cleared so that the null check below shows what the refused look-ups leave behind, not the
    // entry found before.
    entry = nullptr;
    // Index 2 is just past the list, where the repeat pick would give the repeating entry a;
    // TryGetLevelConfig does not fall back to it and answers false.
    EXPECT_FALSE(levels.TryGetLevelConfig(entry, 2));
    EXPECT_FALSE(levels.TryGetLevelConfig(entry, -1));
    EXPECT_EQ(entry, nullptr);
    EXPECT_EQ(levels.GetRepeatLevel(-2), nullptr);
}

}  // namespace

// The level list, the built-in repeat rule and the four repeat policies (with what the remembering ones keep in
// the preferences store), and the sub-level the game shows for the player's progress.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "GameCoreTestSupport.h"
#include "gamecore/config/RepeatLevelsConfig.h"
#include "gamecore/config/UserExtension.h"

namespace gamecore_test {
namespace {

using GC::Configs::LevelsConfig;
using GC::Configs::RepeatLevelsConfig;

/// Entries named by one letter each ("A" .. ); `repeat` lists the letters that may be repeated.
std::vector<LevelEntry> Entries(const std::string& letters, const std::string& repeat) {
    std::vector<LevelEntry> out;
    for (char c : letters) out.push_back(LevelEntry{std::string(1, c), repeat.find(c) != std::string::npos, {std::string(1, c) + "_1"}});
    return out;
}

/// A runtime whose project container injects the policies (random generator, preferences store).
struct PolicyRig {
    modules_test::TempFolder folder;
    engine::TestRuntime rt;
    PolicyRig() {
        RegisterTypes();
        rt.Rt().Get<engine::PreferencesService>().Open(folder.Path());
    }
    engine::Preferences& Prefs() { return rt.Rt().Get<engine::PreferencesService>().Store(); }
    template <class P>
    std::unique_ptr<P> Make() {
        auto policy = std::make_unique<P>();
        rt.Rt().Get<engine::ProjectContext>().GetContainer().Inject(*policy);
        return policy;
    }
    /// The four saved values under `prefix` as "rlll/rlli/rlpi/rlik"; empty when none is stored.
    std::string Saved(const std::string& prefix) {
        if (!Prefs().HasKey(prefix + ".rlll")) return {};
        return std::to_string(Prefs().GetInt(prefix + ".rlll")) + "/" + std::to_string(Prefs().GetInt(prefix + ".rlli")) +
               "/" + std::to_string(Prefs().GetInt(prefix + ".rlpi")) + "/" + Prefs().GetString(prefix + ".rlik");
    }
};

// ---- Inside the list and the built-in rule ----

TEST(LevelsConfig, InsideTheListTheEntryItselfPastItsEndTheRepeatablePoolInTurn) {
    LevelsConfig levels;
    levels.Levels = Entries("ABC", "ABC");
    const std::vector<std::pair<int, std::string>> all{{0, "A"}, {1, "B"}, {2, "C"}, {3, "A"}, {7, "B"}};
    for (const auto& [index, id] : all) EXPECT_EQ(levels.GetLevelConfig(index).LevelId, id) << index;
    levels.Levels = Entries("ABC", "BC");
    EXPECT_EQ(levels.GetLevelConfig(3).LevelId, "B");
    EXPECT_EQ(levels.GetLevelConfig(4).LevelId, "C");
    const LevelEntry* found = nullptr;
    EXPECT_FALSE(levels.TryGetLevelConfig(found, 3));
    EXPECT_TRUE(levels.TryGetLevelConfig(found, 2));
    EXPECT_EQ(found->LevelId, "C");
}

TEST(LevelsConfig, ToJsonWritesTheListWithItsRemoteMemberNames) {
    engine::TestRuntime rt;
    LevelsConfig levels;
    levels.Levels = {LevelEntry{"one", false, {"one_1", "one_2"}}};
    levels.ToJson();
    EXPECT_TRUE(rt.Log().Contains(R"([{"level_id":"one","repeat_level":false,"sublevel_ids":["one_1","one_2"]}])"));
}

TEST(LevelsConfig, BrokenListsAndIndexesFallBackWithALineInTheLog) {
    engine::TestRuntime rt;
    rt.ExpectError("LevelsConfig: level index -3 is negative; level 0 is used");
    rt.ExpectError("LevelsConfig: the level list is empty");
    LevelsConfig levels;
    levels.Levels = Entries("AB", "");
    EXPECT_EQ(levels.GetLevelConfig(5).LevelId, "A") << "no repeatable entry: the first one";
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Warning, "no level may be repeated"));
    EXPECT_EQ(levels.GetLevelConfig(-3).LevelId, "A");
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error, "level index -3 is negative; level 0 is used"));
    levels.Levels.clear();
    EXPECT_TRUE(levels.GetLevelConfig(0).SubLevels.empty());
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error, "LevelsConfig: the level list is empty"));
}

// ---- The repeat policies after the last level ----

enum class Policy { Queue, Random, Unique, Half };

struct RepeatCase {
    const char* name;
    Policy policy;
    std::vector<LevelEntry> levels;
    std::vector<std::pair<int, std::string>> picks;  ///< level index asked, entry expected, in order
    std::string saved;  ///< "rlll/rlli/rlpi/rlik" under the policy's prefix afterwards; empty: nothing saved
};
void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class RepeatPolicies : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatPolicies, PickTheEntriesAndKeepTheirCycle) {
    const RepeatCase& c = GetParam();
    PolicyRig rig;
    std::unique_ptr<RepeatLevelsConfig> policy;
    std::string prefix;
    switch (c.policy) {
        case Policy::Queue: policy = rig.Make<GC::Configs::RepeatQueueLevelsConfig>(); break;
        case Policy::Random: policy = rig.Make<GC::Configs::RepeatRandomLevelsConfig>(); break;
        case Policy::Unique:
            policy = rig.Make<GC::Configs::RepeatRandomUniqueLevelsConfig>();
            prefix = "rrulc";
            break;
        case Policy::Half:
            policy = rig.Make<GC::Configs::RepeatRandomHalfLevelsConfig>();
            prefix = "rrhlc";
            break;
    }
    std::string picked, expected;
    for (const auto& [level, id] : c.picks) {
        picked += policy->GetRepeatLevel(level, c.levels).LevelId;
        expected += id;
    }
    EXPECT_EQ(picked, expected);
    EXPECT_EQ(prefix.empty() ? std::string() : rig.Saved(prefix), c.saved);
    EXPECT_FALSE(rig.Prefs().HasKey(c.policy == Policy::Unique ? "rrhlc.rlll" : "rrulc.rlll"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatPolicies,
    ::testing::Values(
        // Queue: the pool in turn, but an entry sharing its LevelId with an earlier one gives the earlier one.
        RepeatCase{"QueueInTurn", Policy::Queue, Entries("ABC", "AC"), {{3, "A"}, {4, "C"}, {5, "A"}}, ""},
        RepeatCase{"QueueSharedId", Policy::Queue,
                   {LevelEntry{"x", true, {"a"}}, LevelEntry{"y", false, {"b"}}, LevelEntry{"x", true, {"c"}}},
                   {{3, "x"}, {4, "x"}}, ""},
        // Unique: cycle of level 3 is 1,2,0; of level 6 again 1,2,0; of level 9 0,2,1 whose 0 ended the last
        // cycle and goes to the back.
        RepeatCase{"UniqueCycles", Policy::Unique, Entries("ABC", "ABC"),
                   {{3, "B"}, {4, "C"}, {5, "A"}, {6, "B"}, {7, "C"}, {8, "A"}, {9, "C"}}, "9/2/0/1,0"},
        // The same level again and a lower one answer from what is saved, and write nothing.
        RepeatCase{"UniqueAskedAgain", Policy::Unique, Entries("ABC", "ABC"), {{3, "B"}, {4, "C"}, {4, "C"}, {3, "B"}},
                   "4/2/1/0"},
        // Nothing saved reads last index 0: the first cycle, 0,1,2 for level 4, plays 0 last.
        RepeatCase{"UniqueFirstPick", Policy::Unique, Entries("ABC", "ABC"), {{4, "B"}}, "4/1/0/2,0"},
        RepeatCase{"UniqueSingle", Policy::Unique, Entries("AB", "B"), {{2, "B"}, {3, "B"}}, "3/0/0/"},
        // Half: the first three of a pool of five (0,2,1 for level 5) before the last two (3,4).
        RepeatCase{"HalfInTwoParts", Policy::Half, Entries("ABCDE", "ABCDE"),
                   {{5, "A"}, {6, "C"}, {7, "B"}, {8, "D"}, {9, "E"}, {10, "C"}}, "10/2/4/0,1,3,4"},
        RepeatCase{"HalfPoolOfOne", Policy::Half, Entries("ABC", "B"), {{3, "B"}, {4, "B"}, {4, "B"}}, "4/0/0/"},
        RepeatCase{"HalfListOfOne", Policy::Half, Entries("A", ""), {{1, "A"}, {2, "A"}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RepeatPolicies, TheRandomPickDependsOnTheLevelOnlyAndLeavesTheGameSequenceAlone) {
    const auto levels = Entries("ABCDE", "ABCDE");
    std::vector<std::string> first;
    for (int run = 0; run < 2; ++run) {
        PolicyRig rig;
        auto policy = rig.Make<GC::Configs::RepeatRandomLevelsConfig>();
        std::vector<std::string> picks;
        auto& rng = rig.rt.Rt().Rng();
        const auto before = rng.GetState();
        for (int level = 5; level < 25; ++level) picks.push_back(policy->GetRepeatLevel(level, levels).LevelId);
        EXPECT_EQ(policy->GetRepeatLevel(7, levels).LevelId, picks[2]);
        EXPECT_EQ(rng.GetState(), before) << "the shared generator is as it was";
        if (run == 0) first = picks;
        else EXPECT_EQ(picks, first) << "the same on every run";
    }
    EXPECT_GT(std::set<std::string>(first.begin(), first.end()).size(), 1u);
}

TEST(RepeatPolicies, SavedIndexesOutsideAShorterPoolFallBackToAFreshCycleOrTheFirstEntry) {
    PolicyRig rig;
    auto unique = rig.Make<GC::Configs::RepeatRandomUniqueLevelsConfig>();
    auto half = rig.Make<GC::Configs::RepeatRandomHalfLevelsConfig>();
    const auto levels = Entries("AB", "AB");
    for (const char* prefix : {"rrulc", "rrhlc"}) {
        rig.Prefs().SetInt(std::string(prefix) + ".rlll", 9);
        rig.Prefs().SetInt(std::string(prefix) + ".rlli", 7);  // saved when the pool was longer
        rig.Prefs().SetString(std::string(prefix) + ".rlik", "5,x,6");
    }
    EXPECT_EQ(unique->GetRepeatLevel(9, levels).LevelId, "A");
    EXPECT_TRUE(rig.rt.Log().Contains("saved pool index 7 is outside the pool of 2; the first entry is played"));
    // A new pick throws the stale cycle away and starts one seeded with its level (0,1 for level 10).
    const std::string picked = unique->GetRepeatLevel(10, levels).LevelId;
    EXPECT_TRUE(rig.rt.Log().Contains("holds '5,x,6', which is not a list of numbers"));
    EXPECT_TRUE(rig.rt.Log().Contains("a fresh cycle starts"));
    EXPECT_EQ(picked, "A");
    EXPECT_EQ(rig.Saved("rrulc"), "10/0/7/1");
    // The half policy draws past the stale indexes (each draw is saved) until one lies in the pool.
    EXPECT_EQ(half->GetRepeatLevel(10, levels).LevelId, "A");
    EXPECT_EQ(rig.Saved("rrhlc"), "10/0/6/1");
}

TEST(RepeatPolicies, APolicyOfTheLevelListIsInjectedWithTheGameCoreConfig) {
    FlowRig rig;
    engine::Asset* policy = rig.Catalogue().LoadNow(*rig.Catalogue().Find("Doubles/UniquePolicy"));
    const auto& field = static_cast<const engine::AssetRefFieldType&>(
        engine::FieldTypeTrait<engine::AssetRef<RepeatLevelsConfig>>::Get());
    field.Set(&rig.Levels().m_repeatLevelsConfig, policy->Guid(), policy);
    rig.Start();
    rig.Levels().GetLevelConfig(3);
    EXPECT_EQ(rig.Prefs().GetInt("rrulc.rlll", -1), 3) << "the policy reached the preferences store";
}

// ---- The sub-level to show ----

TEST(UserExtension, TheTargetIsTheSubLevelOfTheProgressOrTheFirstOneWithALine) {
    FlowRig rig;
    rig.Start();
    const auto& config = rig.Config();
    auto& p = rig.Profile();
    using GC::Extensions::UserExtension;
    p.CurrentLevelIndex().SetValue(1);
    p.CurrentSubLevel().SetValue(1);
    EXPECT_EQ(UserExtension::GetTargetLevelId(rig.User(), config), "test_2_2");
    p.CurrentLevelIndex().SetValue(3);  // past the list: the queue policy of the test content starts over
    p.CurrentSubLevel().SetValue(0);
    EXPECT_EQ(UserExtension::GetTargetLevelId(rig.User(), config), "test_1_1");

    rig.ExpectError("Can't start levelIndex(1) with subLevelIndex(2), because total sublevels 2");
    p.CurrentLevelIndex().SetValue(1);
    p.CurrentSubLevel().SetValue(2);
    EXPECT_EQ(UserExtension::GetTargetLevelId(rig.User(), config), "test_2_1");

    rig.Levels().Levels[1].SubLevels.clear();
    p.CurrentSubLevel().SetValue(0);
    EXPECT_EQ(UserExtension::GetTargetLevelId(rig.User(), config), "test_1_1");
    EXPECT_TRUE(rig.rt.Log().Contains("the level entry of levelIndex(1) has no sub-levels"));
}

}  // namespace
}  // namespace gamecore_test

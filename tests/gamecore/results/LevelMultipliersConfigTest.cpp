// Which coin multiplier a level offers: the table of the rules, the random pick past the configured levels, and
// the game's own table, which must offer more than 1 on every level so that earned coins are always paid.
#include "gamecore/results/LevelMultipliersConfig.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Random.h"
#include "gamecore/GameCoreTestSupport.h"
#include "gamecore/results/ResultScreenSessionFiller.h"
#include "gamecore/results/widgets/MoneyProfitWidget.h"

namespace gamecore_test::results {
namespace {

using Korvo::ResultScreen::Configs::LevelMultipliersConfig;
using MultiplierItem = LevelMultipliersConfig::LevelMultipliersItem;

// Tests how a level's coin multiplier is chosen, first on small tables built in code and then on
// the game's own table loaded from its asset. A level listed in the table takes its own
// multipliers, with the number of declined offers as index. A level above the highest listed one
// draws a random item, and only on every period-th level. The result 1 means that no multiplier is
// offered. The last tests hold the shipped content to a stricter rule, with each offer above 1,
// and check that the running game supplies the random generator.
LevelMultipliersConfig Config(std::vector<MultiplierItem> items, int period = 1) {
    LevelMultipliersConfig config;
    config.m_levelMultipliersItems = std::move(items);
    config.m_showMultiplierEachLevel = period;
    return config;
}

struct MultiplierCase {
    const char* name;
    std::vector<MultiplierItem> items;
    int period;
    int level;
    // How many offers were declined so far; it indexes the multiplier list and stays at the last
    // entry once past the end.
    int tryIndex;
    int expected;
};
// Makes GoogleTest print the case's name instead of the raw bytes of the struct.
void PrintTo(const MultiplierCase& c, std::ostream* os) { *os << c.name; }

class Multipliers : public ::testing::TestWithParam<MultiplierCase> {};

TEST_P(Multipliers, FollowTheLevelsListAndTheDeclinedOffers) {
    const MultiplierCase& c = GetParam();
    // The seed does not affect the expected values: cases that reach the random pick use
    // kUpToNine, whose items share one list.
    engine::Random random(7);
    EXPECT_EQ(Config(c.items, c.period).GetLevelMultiplier(c.level, c.tryIndex, random), c.expected);
}

// Level 0 offers 3 first and 2 after one decline. Try 5 is past the two entries and still gives 2.
const std::vector<MultiplierItem> kOneLevel = {{0, {3, 2}}};
// Every item offers the same list, so the random pick past the last one is known: 5 then 4.
const std::vector<MultiplierItem> kUpToNine = {{0, {5, 4}}, {9, {5, 4}}};

// With period 3 and 9 as the highest listed level, levels 11 and 14 offer while 10 and 12 give 1;
// level 9 uses its own entry and ignores the period. Level 2 in a table of 0 and 4 gives 1, since
// a gap below the highest level is not filled by a random pick. Periods 0 and -4 act as 1, so
// level 13 offers.
INSTANTIATE_TEST_SUITE_P(
    Cases, Multipliers,
    ::testing::Values(MultiplierCase{"FirstOffer", kOneLevel, 1, 0, 0, 3},
                      MultiplierCase{"AfterOneDecline", kOneLevel, 1, 0, 1, 2},
                      MultiplierCase{"PastTheListTheLastStays", kOneLevel, 1, 0, 5, 2},
                      MultiplierCase{"EmptyList", {}, 1, 0, 0, 1},
                      MultiplierCase{"EmptyMultipliers", {{0, {}}, {2, {4}}}, 1, 0, 0, 1},
                      MultiplierCase{"BelowTheHighestWithoutItsOwn", {{0, {3}}, {4, {3}}}, 1, 2, 0, 1},
                      MultiplierCase{"TheEarlierOfTwoForOneLevel", {{1, {6}}, {1, {8}}}, 1, 1, 0, 6},
                      MultiplierCase{"TheHighestUsesItsOwn", kUpToNine, 3, 9, 0, 5},
                      MultiplierCase{"PastTheHighestOffTheBeat", kUpToNine, 3, 10, 0, 1},
                      MultiplierCase{"PastTheHighestOffTheBeatAgain", kUpToNine, 3, 12, 0, 1},
                      MultiplierCase{"PastTheHighestOnTheBeat", kUpToNine, 3, 11, 0, 5},
                      MultiplierCase{"PastTheHighestOnTheNextBeat", kUpToNine, 3, 14, 1, 4},
                      MultiplierCase{"DefaultPeriodEveryLevel", kUpToNine, 1, 10, 0, 5},
                      MultiplierCase{"PeriodZeroCountsAsOne", kUpToNine, 0, 13, 0, 5},
                      MultiplierCase{"NegativePeriodCountsAsOne", kUpToNine, -4, 13, 0, 5}));

TEST(LevelMultipliers, PastTheConfiguredLevelsEachItemCanBePicked) {
    const LevelMultipliersConfig config = Config({{0, {2}}, {1, {3}}, {2, {4}}});
    engine::Random random(11);
    std::set<int> seen;
    // Level 40 is above the highest entry, 2, and the default period is 1, so each call makes a
    // draw. Two hundred draws leave practically no chance of missing one of three items, and the
    // fixed seed makes each run repeat the same draws.
    for (int i = 0; i < 200; ++i) seen.insert(config.GetLevelMultiplier(40, 0, random));
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

TEST(LevelMultipliers, ACloneOwnsItsMultipliers) {
    MultiplierItem item{3, {4, 2}};
    MultiplierItem clone = item.GetClone();
    // Writing 9 into the clone must leave the original's 4 in place, which fails if the two share
    // one list.
    clone.m_multipliers[0] = 9;
    EXPECT_EQ(item.m_multipliers[0], 4);
    EXPECT_EQ(clone.m_level, 3);
}

TEST(LevelMultipliers, TheSharedGeneratorNeedsTheRuntimeInjected) {
    engine::TestRuntime rt;
    rt.ExpectError("ERROR: LevelMultipliersConfig: GetLevelMultiplier(level = 5) no random generator was injected; no multiplier is offered.");
    // Built by hand, so nothing has injected a generator into it. The calls below without a random
    // argument rely on the injected one.
    const LevelMultipliersConfig config = Config({{0, {2}}});
    EXPECT_EQ(config.GetLevelMultiplier(0, 0), 2) << "a configured level needs no random pick";
    // Level 5 is above the only entry, 0, so a draw is needed; without a generator the call logs
    // the error and falls back to 1.
    EXPECT_EQ(config.GetLevelMultiplier(5, 0), 1);
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error,
                                  "ERROR: LevelMultipliersConfig: GetLevelMultiplier(level = 5) no random generator"));
}

// The game's table: whatever the level and however many offers were declined, the offer is above 1, so the
// coin-profit widget always shows and pays the level's coins.
TEST(LevelMultipliersContent, TheGamesTableOffersMoreThanOneOnEveryLevel) {
    // Comes before the catalogue work, because the asset is loaded as a LevelMultipliersConfig and
    // its type has to be known by then.
    RegisterTypes();
    engine::TestRuntime rt;
    auto& catalogue = rt.Rt().Get<engine::AssetCatalogue>();
    ASSERT_TRUE(catalogue.Index(TestData("game")));
    const engine::AssetLocation* location = catalogue.Find("GameCore/LevelMultipliersConfig");
    ASSERT_NE(location, nullptr);
    auto* asset = dynamic_cast<engine::ConfigAsset*>(catalogue.LoadNow(*location));
    ASSERT_NE(asset, nullptr);
    const auto* config = asset->As<LevelMultipliersConfig>();
    ASSERT_NE(config, nullptr);
    ASSERT_FALSE(config->m_levelMultipliersItems.empty());
    EXPECT_EQ(config->ShowMultiplierEachLevel(), 1) << "a random offer past the table on every level";
    for (const MultiplierItem& item : config->m_levelMultipliersItems) {
        ASSERT_FALSE(item.m_multipliers.empty()) << "level " << item.m_level;
        // Each entry of each item has to pass, since above the table a random pick may land on any
        // item.
        for (int m : item.m_multipliers) EXPECT_GT(m, 1) << "level " << item.m_level;
    }
    engine::Random random(3);
    // Walks the levels without skipping, because a gap between listed levels would give 1. Six
    // tries per level also run past the end of lists shorter than six.
    for (int level = 0; level < 60; ++level)
        for (int tryIndex = 0; tryIndex < 6; ++tryIndex)
            EXPECT_GT(config->GetLevelMultiplier(level, tryIndex, random), 1) << "level " << level << " try " << tryIndex;
}

TEST(LevelMultipliersContent, PastTheTableTheGameDrawsItsOfferFromTheSharedGenerator) {
    FlowRig rig;
    // The start level is set high so that the offer comes from a random draw and not from a listed
    // level.
    rig.Start([](UserModelT& user) { user.CurrentLevelNumber = 80; });
    auto* filler = rig.Project().Resolve<Korvo::ResultScreen::ResultScreenSessionFiller>();
    ASSERT_NE(filler, nullptr);
    auto args = std::make_shared<GC::Gameplay::SessionArgs>();
    // Called directly with fresh args, so the multiplier read below can only come from this
    // filler.
    filler->OnSessionArgsFill(args);
    EXPECT_GT(args->GetWidgetArgs<Korvo::ResultScreen::UI::Widgets::MoneyProfitData>()->Multiplier, 1);
}  // FlowRig fails the test on any error line, such as a missing generator

}  // namespace
}  // namespace gamecore_test::results

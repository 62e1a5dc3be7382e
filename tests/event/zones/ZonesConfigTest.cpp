// The zones' look-ups (the endless zone's span from the asked index), the next zone, the label flags and the
// window rule of the two rows.
#include "event/zones/ZonesConfig.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/TestRuntime.h"
#include "event/EventTypes.h"
#include "event/zones/RowWindow.h"

namespace {

using Korvo::Modules::LevelsZone::Configs::ZonesConfig;
using Korvo::Modules::LevelsZone::UI::RowCell;
using Korvo::Modules::LevelsZone::UI::RowWindow;
using ZoneItem = ZonesConfig::ZoneItem;
using Flag = ZonesConfig::Flag;
using SpritesFlag = ZonesConfig::ZoneFlag::SpritesFlag;

// Exercises the zone configuration and the row window on small data built by hand, with no content
// loaded. The zone tests fill a config's lists directly, ask it by level index, zone pointer or
// zone index, and read the level range off the item that comes back; the helper below sets no
// range itself. The flag tests map a level id to an entry and then to a sprite list chosen by
// look. The row tests render a built window as one line of text. Where a look-up is meant to log,
// the error is announced to a TestRuntime before the call.
ZoneItem Zone(int levels, bool endless = false, std::string icon = {}) {
    ZoneItem zone;
    zone.LevelsCount = levels;
    zone.IsEndless = endless;
    zone.PrevIconSprite = std::move(icon);
    return zone;
}

/// Zones [5, 5, endless of 10], each named by its icon "z0", "z1", "z2".
ZonesConfig FiveFiveEndless() {
    ZonesConfig config;
    // The spans follow from the counts: indexes 0 to 4, 5 to 9, and from 10 on for the endless
    // zone.
    config.m_zoneItems = {Zone(5, false, "z0"), Zone(5, false, "z1"), Zone(10, true, "z2")};
    // Carries its own icon, so a look-up that gave this item while the list holds zones would fail
    // the icon checks.
    config.m_lastZoneItem = Zone(1, false, "last");
    return config;
}

// ---- GetZoneItem ----

struct ZoneCase {
    // Becomes the suffix of the generated test name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    std::string name;
    bool endless;  ///< the last zone of [5, 5, 10] is endless
    int levelIndex;
    std::string zone;  ///< empty: none, with an error
    // Both ends are inclusive level indexes; they are not read when no zone is expected.
    int min;
    int max;
};
// GoogleTest finds this overload by argument-dependent look-up and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }

class ZoneLookup : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneLookup, FindsTheZoneOfALevelIndexAndItsRange) {
    engine::TestRuntime rt;
    const ZoneCase& c = GetParam();
    // The message carries the asked index, so the error is tied to this very call.
    if (c.zone.empty()) rt.ExpectError("ZonesConfig: GetZoneItem: result is NULL! lvlIndex=" + std::to_string(c.levelIndex));
    ZonesConfig config = FiveFiveEndless();
    // The shared list ends in an endless zone; cases about a finite end switch that off here,
    // before the look-up.
    config.m_zoneItems.back().IsEndless = c.endless;
    const ZoneItem* zone = config.GetZoneItem(c.levelIndex);
    if (c.zone.empty()) {
        EXPECT_EQ(zone, nullptr);
        return;
    }
    // Stops the test here on null, as the lines below dereference the zone.
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->PrevIconSprite, c.zone);
    EXPECT_EQ(zone->MinLevelIndex(), c.min);
    EXPECT_EQ(zone->MaxLevelIndex(), c.max);
}

// For this ten-level endless zone the upper end is the asked index plus 19: index 10 gives 29, 25
// gives 44 and 100 gives 119, while the lower end stays 10. When the same zone is finite it ends
// at 19, so index 20 is the first with no zone. A negative index is not refused but lands in the
// first zone.
INSTANTIATE_TEST_SUITE_P(
    ZonesConfig, ZoneLookup,
    ::testing::Values(ZoneCase{"FirstLevel", true, 0, "z0", 0, 4},
                      ZoneCase{"LastOfTheFirstZone", true, 4, "z0", 0, 4},
                      ZoneCase{"NegativeIndexFallsIntoTheFirstZone", true, -3, "z0", 0, 4},
                      ZoneCase{"FirstOfTheSecondZone", true, 5, "z1", 5, 9},
                      ZoneCase{"MiddleOfTheSecondZone", true, 7, "z1", 5, 9},
                      ZoneCase{"FirstOfTheEndlessZone", true, 10, "z2", 10, 29},
                      ZoneCase{"EndlessStretchesFromTheAskedIndex", true, 25, "z2", 10, 44},
                      ZoneCase{"FarIntoTheEndlessZone", true, 100, "z2", 10, 119},
                      ZoneCase{"InsideAFiniteLastZone", false, 14, "z2", 10, 19},
                      ZoneCase{"PastTheFiniteZones", false, 20, "", 0, 0},
                      ZoneCase{"FarPastTheFiniteZones", false, 100, "", 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST(ZonesConfig, WithoutZonesTheLookUpLogsAndTheNextZoneIsTheLastZoneItem) {
    engine::TestRuntime rt;
    rt.ExpectError("ZonesConfig: GetZoneItem: m_zoneItems is NULL!");
    ZonesConfig config;
    config.m_lastZoneItem = Zone(3, false, "last");
    EXPECT_EQ(config.GetZoneItem(0), nullptr);
    // Compares addresses, not contents: the caller gets the config's own item, not a copy.
    EXPECT_EQ(config.GetNextZoneItem(0), &config.m_lastZoneItem);
    EXPECT_EQ(config.GetNextZoneItem(nullptr), &config.m_lastZoneItem);
    // The last zone item's three levels are not part of the sum, which covers the list only.
    EXPECT_EQ(config.SumLevels(), 0);
}

TEST(ZonesConfig, AfterTheLastZoneComesTheFirstAndWithOneZoneItIsThatZoneAgain) {
    ZonesConfig config = FiveFiveEndless();
    EXPECT_EQ(config.GetNextZoneItem(0)->PrevIconSprite, "z1");
    // Index 7 lies in the second zone (5 to 9), so the third one follows.
    EXPECT_EQ(config.GetNextZoneItem(7)->PrevIconSprite, "z2");
    // Index 50 lies in the endless zone, the last of the list; the next zone wraps round to the
    // first and not to m_lastZoneItem.
    const ZoneItem* afterEndless = config.GetNextZoneItem(50);
    EXPECT_EQ(afterEndless->PrevIconSprite, "z0");
    // The range of the next zone is filled in as well, though the index asked for lies in another
    // zone.
    EXPECT_EQ(afterEndless->MinLevelIndex(), 0);
    EXPECT_EQ(afterEndless->MaxLevelIndex(), 4);
    // A zone that is not one of the list (or none) counts as before the first.
    ZoneItem stranger = Zone(5);
    EXPECT_EQ(config.GetNextZoneItem(&stranger)->PrevIconSprite, "z0");

    ZonesConfig single;
    single.m_zoneItems = {Zone(4, false, "only")};
    EXPECT_EQ(single.GetNextZoneItem(2), &single.m_zoneItems.front());
    // 5 + 5 + 10: the endless zone counts with its LevelsCount, not with its stretched span.
    EXPECT_EQ(config.SumLevels(), 20);
}

TEST(ZonesConfig, ZoneByIndexCountsEveryZoneByItsLevelsCountAndRefusesIndexesOutsideTheZones) {
    engine::TestRuntime rt;
    // Index 3 is the first one past the list, as indexes count from 0; the message names both the
    // index and the number of zones.
    rt.ExpectError("ZonesConfig: GetZoneByIndex: zoneIndex=3 is past the 3 zones");
    ZonesConfig config = FiveFiveEndless();
    const ZoneItem* endless = config.GetZoneByIndex(2);
    ASSERT_NE(endless, nullptr);
    // Two zones of five levels come before it, so it starts at 10, and its own ten levels end it
    // at 19.
    EXPECT_EQ(endless->MinLevelIndex(), 10);
    EXPECT_EQ(endless->MaxLevelIndex(), 19);
    // The level look-up gives the same zone its span from the asked index.
    EXPECT_EQ(config.GetZoneItem(30)->MaxLevelIndex(), 49);
    EXPECT_EQ(config.GetZoneByIndex(1)->MinLevelIndex(), 5);
    EXPECT_EQ(config.GetZoneByIndex(-1), nullptr);
    EXPECT_EQ(config.GetZoneByIndex(3), nullptr);
}

TEST(ZonesConfig, ZoneItemToStringColoursTenLettersWithTheGradient) {
    ZoneItem zone = Zone(5);
    // No look-up runs here, so the range that the text prints has to be set by hand.
    zone.SetLevelRange(0, 4);
    // With a single key the gradient has one colour everywhere, so all ten letters carry the same
    // tag.
    zone.CellBgGradient.colorKeys = {{engine::Color(1.0f, 0.0f, 0.0f, 1.0f), 0.0f}};
    std::string letters;
    for (int k = 0; k < 10; ++k) letters += "<color=#FF0000FF>i</color>";
    EXPECT_EQ(zone.ToString(), "[ZoneItem LevelsCount=5 MinLevelIndex=0 MaxLevelIndex=4 CellBgGradient=" + letters + "]");
}

// ---- GetFlag ----

ZonesConfig Flagged() {
    ZonesConfig config;
    // level_3 stands here twice with different flags; the first entry, the party one, must win.
    config.m_zoneFlag = {{"level_3", SpritesFlag::Task_Party}, {"level_5", SpritesFlag::Bonus},
                         {"level_3", SpritesFlag::Task_Office}, {"level_9", SpritesFlag::Task_Office}};
    // Each list is indexed by the flag's number: bonus 0, party 1, date 2, office 3.
    config.m_prevFlags = {"bonus-prev", "party-prev", "date-prev", "office-prev"};
    config.m_currentFlags = {"bonus-current", "party-current", "date-current", "office-current"};
    config.m_nextFlags = {"bonus-next", "party-next"};  // too short for the office flag
    return config;
}

TEST(ZonesConfig, FlagsComeFromTheFirstEntryOfALevelInTheLooksList) {
    const ZonesConfig config = Flagged();
    ASSERT_NE(config.GetFlag("level_3", Flag::Prev), nullptr);
    EXPECT_EQ(*config.GetFlag("level_3", Flag::Prev), "party-prev");
    EXPECT_EQ(*config.GetFlag("level_3", Flag::Current), "party-current");
    // The short list still serves this flag, because the bonus sprite sits at index 0.
    EXPECT_EQ(*config.GetFlag("level_5", Flag::Next), "bonus-next");
    EXPECT_EQ(config.GetFlag("level_4", Flag::Current), nullptr) << "an unlabelled level shows no flag";
    EXPECT_EQ(config.GetFlag("Level_3", Flag::Current), nullptr) << "ids compare exactly";
    // A look outside the enum throws, unlike an unknown level, which gives null.
    EXPECT_THROW(config.GetFlag("level_3", static_cast<Flag>(7)), std::out_of_range);
}

TEST(ZonesConfig, AFlagPastAShortSpriteListIsNoneWithAnError) {
    engine::TestRuntime rt;
    rt.ExpectError("ZonesConfig: GetFlag: the sprite list of look 2 holds 2 sprites, none for flag 3 of level 'level_9'");
    const ZonesConfig config = Flagged();
    EXPECT_EQ(config.GetFlag("level_9", Flag::Next), nullptr);
    // The same level still has its sprite in a look whose list is long enough, so a short list
    // affects only its own look.
    EXPECT_EQ(*config.GetFlag("level_9", Flag::Prev), "office-prev");
}

// ---- The window rule of the rows ----

std::string Render(const std::vector<RowCell>& cells) {
    std::ostringstream text;
    // The space goes before each cell but the first, so no cells give an empty string.
    for (std::size_t i = 0; i < cells.size(); ++i) text << (i ? " " : "") << cells[i];
    return text.str();
}

struct WindowCase {
    std::string name;
    int cells;
    int span;
    // Zero-based place of the player inside the span, while `first` is the number shown for place
    // 0.
    int position;
    int first;
    std::string expected;  ///< numbers, "...N" for a dots cell standing for N, "-" for a cell switched off
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class RowWindowRule : public ::testing::TestWithParam<WindowCase> {};

TEST_P(RowWindowRule, SetsEachCellWithANumberDotsOrNothing) {
    const WindowCase& c = GetParam();
    EXPECT_EQ(Render(RowWindow::Build(c.cells, c.span, c.position, c.first)), c.expected);
}

// The window starts at the position less half the cells, held between 0 and span minus cells. With
// 7 cells over 12 levels, position 4 starts at 1 and covers numbers 2 to 8; position 8 starts at 5
// and covers 6 to 12. An edge cell turns to dots when levels lie beyond it, and the dots keep the
// number of the level whose place they take.
INSTANTIATE_TEST_SUITE_P(
    RowWindow, RowWindowRule,
    ::testing::Values(
        // Seven cells over a zone of twelve levels starting at level 1.
        WindowCase{"TwelveAtLevel1", 7, 12, 0, 1, "1 2 3 4 5 6 ...7"},
        WindowCase{"TwelveAtLevel4LastOfTheStart", 7, 12, 3, 1, "1 2 3 4 5 6 ...7"},
        WindowCase{"TwelveAtLevel5Slides", 7, 12, 4, 1, "...2 3 4 5 6 7 ...8"},
        WindowCase{"TwelveAtLevel6", 7, 12, 5, 1, "...3 4 5 6 7 8 ...9"},
        WindowCase{"TwelveAtLevel8LastSlide", 7, 12, 7, 1, "...5 6 7 8 9 10 ...11"},
        WindowCase{"TwelveAtLevel9FirstOfTheEnd", 7, 12, 8, 1, "...6 7 8 9 10 11 12"},
        WindowCase{"TwelveAtLevel12", 7, 12, 11, 1, "...6 7 8 9 10 11 12"},
        // A zone that fits: every level shows, the rest of the cells are off.
        WindowCase{"FiveLevelsSevenCells", 7, 5, 2, 6, "6 7 8 9 10 - -"},
        WindowCase{"SevenLevelsSevenCells", 7, 7, 6, 1, "1 2 3 4 5 6 7"},
        WindowCase{"EightLevelsSevenCellsAtTheEnd", 7, 8, 7, 1, "...2 3 4 5 6 7 8"},
        // The endless zone from index 20 with the player at index 25: 35 levels, numbers 21 to 55.
        WindowCase{"EndlessZone", 7, 35, 5, 21, "...23 24 25 26 27 28 ...29"},
        WindowCase{"EndlessZoneAtItsFirstLevel", 7, 30, 0, 21, "21 22 23 24 25 26 ...27"},
        // The sub-level row: four sub-levels on three cells, and a level of one sub-level.
        WindowCase{"FourSubLevelsThreeCellsAtTheFirst", 3, 4, 0, 1, "1 2 ...3"},
        WindowCase{"FourSubLevelsThreeCellsAtTheSecond", 3, 4, 1, 1, "1 2 ...3"},
        WindowCase{"FourSubLevelsThreeCellsAtTheThird", 3, 4, 2, 1, "...2 3 4"},
        WindowCase{"OneSubLevel", 5, 1, 0, 1, "1 - - - -"},
        WindowCase{"NoLevels", 3, 0, 0, 1, "- - -"},
        WindowCase{"NoCells", 0, 5, 0, 1, ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace

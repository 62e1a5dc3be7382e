// The zone row and the sub-level row from their templates, injected with the test screen's zones and level
// list (tests/data/zones: zones of 5, 5 and 5 levels and an endless one; level k has ((k - 1) mod 6) + 1
// sub-levels).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "event/EventTypes.h"
#include "event/zones/ZonesConfig.h"
#include "framework/FrameworkTypes.h"
#include "gamecore/GameCoreTypes.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/gameplay/StateManagerProxy.h"
#include "gamecore/states/CustomSubLevelStartState.h"
#include "meta/shop/items/ShopItemTypes.h"
#include "modules/ModulesTestSupport.h"
#include "publisher/PublisherTypes.h"
#include "game/GameTypes.h"
#include "screens/zones/GradientMaterialImage.h"
#include "screens/zones/SublevelsWidget.h"
#include "screens/zones/ZonesWidget.h"
#include "screens/zones/ZonesWidgetLevelCell.h"
#include "screens/zones/ZonesWidgetTypes.h"

namespace {

using Korvo::GameCore::Gameplay::StateManagerProxy;
using Korvo::GameCore::Gameplay::States::CustomSubLevelStartState;
using Korvo::GameCore::Model::GameCoreConfig;
using Korvo::Modules::LevelsZone::Configs::ZonesConfig;
using Korvo::Modules::LevelsZone::UI::GradientMaterialImage;
using Korvo::Modules::LevelsZone::UI::SubLevelCell;
using Korvo::Modules::LevelsZone::UI::SublevelsWidget;
using Korvo::Modules::LevelsZone::UI::ZonesWidget;
using Korvo::Modules::LevelsZone::UI::ZonesWidgetLevelCell;

// Checks what the two rows display by turning a row into a string and comparing it with an
// expected one. The fixture binds the loaded configs, the user model and the state proxy in one
// container, and a row is instantiated through that container, so it works on the same objects the
// test holds and changes. A test writes the player's level into the model, refreshes the row
// through ShowWidget, SetupWidget or the proxy's OnStateEnter, and reads the cells back. Level
// indexes in the model start at 0 while the cells show numbers from 1, so index 7 appears as 8.
constexpr const char* kZonesConfig = "9ff3d4d7c050470182699603baec5719";
constexpr const char* kGameCoreConfig = "9ea5551293c642468ddfc88672c05f37";
constexpr const char* kZonesWidget = "3d1f0c5e9a7b4e2c8f6a1b2c3d4e5f60";
constexpr const char* kSublevelsWidget = "8a2e4c6b1d3f4a5b9c7e0f1a2b3c4d5e";

// Runs from the fixture's constructor, so once per test, and has to come before the first asset
// load because the configs refer to types registered here.
void RegisterTypes() {
    engine::RegisterEngineTypes();
    Korvo::Core::RegisterFrameworkTypes();
    Modules::Core::RegisterModulesTypes();
    Publisher::RegisterPublisherTypes();
    Korvo::GameCore::RegisterGameCoreTypes();
    Korvo::Modules::Shop::RegisterShopItemTypes();
    Korvo::Modules::GameEvent::RegisterEventTypes();
    Korvo::Modules::LevelsZone::RegisterZonesWidgetTypes();
    // The game-core config's result screens name the game's own panels (the stars-bag gift's among them).
    Game::RegisterGameTypes();
}

/// The rows' collaborators bound as the game binds them, over the test screen's content.
class RowsFixture : public ::testing::Test {
protected:
    // The order matters: types are registered, then the folder is indexed, then the configs are
    // looked up by guid. A config that did not load stays unbound. The bindings hold the addresses
    // of fixture members, and these are all constructed by the time this body runs.
    RowsFixture() {
        RegisterTypes();
        m_catalogue.Index(POSEFIGHT_TEST_DATA "/zones");
        m_zones = Load<ZonesConfig>(kZonesConfig);
        m_gameCore = Load<GameCoreConfig>(kGameCoreConfig);
        m_container.BindInstance<modules_test::UserT>(&m_models.User());
        if (m_zones) m_container.BindInstance<ZonesConfig>(m_zones);
        if (m_gameCore) m_container.BindInstance<GameCoreConfig>(m_gameCore);
        m_container.BindInstance<StateManagerProxy>(&m_proxy);
        m_models.User().Load();
    }

    template <class T>
    T* Load(const char* guid) {
        // A guid the catalogue does not know gives null here instead of a load attempt.
        const engine::AssetLocation* location = m_catalogue.FindByGuid(guid);
        return location ? engine::AssetTraits<T>::Cast(m_catalogue.LoadNow(*location)) : nullptr;
    }

    /// A copy of the template `guid` with its component T, injected through the fixture's container.
    template <class T>
    T* Make(const char* guid) {
        // Null comes back when the template does not load or no copy is made, which is why the
        // tests assert on the result before using it. Two calls with one guid make two separate
        // copies.
        auto* asset = Load<engine::TemplateAsset>(guid);
        if (!asset) return nullptr;
        engine::SceneObject* copy = engine::Instantiate(*asset, nullptr, &m_container);
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    // Both values count from 0: SetLevel(3, 2) puts the player on level 4, sub-level 3. Leaving
    // out the second argument resets the sub-level to the first.
    void SetLevel(int levelIndex, int subLevel = 0) {
        m_models.User().Data()->CurrentLevelIndex().SetValue(levelIndex);
        m_models.User().Data()->CurrentSubLevel().SetValue(subLevel);
    }

    // Members are constructed in the order written: m_models takes the runtime and the folder's
    // path, and m_catalogue is a reference into the runtime, so m_rt and m_folder must stay above
    // them.
    engine::TestRuntime m_rt;
    modules_test::TempFolder m_folder;
    modules_test::Models m_models{m_rt.Rt(), m_folder.Path()};
    engine::AssetCatalogue& m_catalogue = m_rt.Rt().Get<engine::AssetCatalogue>();
    engine::Container m_container;
    StateManagerProxy m_proxy;
    ZonesConfig* m_zones = nullptr;
    GameCoreConfig* m_gameCore = nullptr;
};

// ---- The zone row ----

/// What a level cell shows: "-" when off, else its text with "<" (passed), "*" (current) or ">" (coming), and
/// the sprite of the flag it shows, if any.
std::string Describe(const ZonesWidgetLevelCell& cell) {
    if (!cell.Object().ActiveSelf()) return "-";
    std::string look = cell.m_levelText.Get()->GetText();
    // The three marks are tested independently, so a cell with two backgrounds on at once would
    // read like "8<*" and fail the comparison instead of hiding the mistake.
    if (cell.m_prevLevelBgImage.Get()->Object().ActiveSelf()) look += "<";
    if (cell.m_currentLevelBgImage.Get()->Object().ActiveSelf()) look += "*";
    if (cell.m_nextLevelBgImage.Get()->Object().ActiveSelf()) look += ">";
    for (const auto* flag : {cell.m_flag.Get(), cell.m_currentFlag.Get()})
        if (flag->Object().ActiveSelf()) look += "[" + flag->Sprite() + "]";
    return look;
}

// One player position and the row expected for it. The cells string must match to the character:
// descriptions in cell order, joined by single spaces, with a "-" for a cell that is off.
struct ZoneRowCase {
    std::string name;
    int levelIndex;
    std::string cells;
    std::string currentIcon;
    std::string nextIcon;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages; without it the struct would be dumped as raw bytes.
void PrintTo(const ZoneRowCase& c, std::ostream* os) { *os << c.name; }

// RowsFixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ZoneRow : public RowsFixture, public ::testing::WithParamInterface<ZoneRowCase> {};

TEST_P(ZoneRow, ShowsTheZoneCellsAndTheLevelsAroundThePlayersLevel) {
    const ZoneRowCase& c = GetParam();
    ZonesWidget* row = Make<ZonesWidget>(kZonesWidget);
    ASSERT_NE(row, nullptr);
    SetLevel(c.levelIndex);
    row->ShowWidget();
    std::string cells;
    for (const auto& handle : row->LevelCells()) cells += (cells.empty() ? "" : " ") + Describe(*handle.Get());
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(row->m_zonesWidgetZoneCellCurrent.Get()->m_iconImage.Get()->Sprite(), c.currentIcon);
    EXPECT_EQ(row->m_zonesWidgetZoneCellNext.Get()->m_iconImage.Get()->Sprite(), c.nextIcon);
    // The current level's cell bounces (a cell once current keeps bouncing its hidden background until it goes).
    int current = 0;
    for (const auto& handle : row->LevelCells()) {
        const ZonesWidgetLevelCell& cell = *handle.Get();
        // Inactive cells are passed over first, so a background left on inside a cell that is off
        // does not count as current.
        if (!cell.Object().ActiveSelf() || !cell.m_currentLevelBgImage.Get()->Object().ActiveSelf()) continue;
        ++current;
        EXPECT_TRUE(cell.BounceTween().IsActive()) << Describe(cell);
    }
    EXPECT_EQ(current, 1);
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits. Traced for index 7: it lies in the second zone, indexes 5 to 9, so the cells read 6 to
// 10 with 8 current, and the last two of the seven cells are off. In the endless zone, which is
// the last, the next icon is the first zone's again.
INSTANTIATE_TEST_SUITE_P(
    ZonesWidget, ZoneRow,
    ::testing::Values(
        ZoneRowCase{"FirstLevelOfTheFirstZone", 0, "1* 2> 3>[flag-party-next] 4> 5>[flag-bonus-next] - -", "zone-park",
                    "zone-city-next"},
        ZoneRowCase{"MiddleZone", 7, "6< 7< 8*[flag-date-current] 9> 10>[flag-bonus-next] - -", "zone-city",
                    "zone-office-next"},
        ZoneRowCase{"LastLevelOfTheLastFiniteZone", 14,
                    "11< 12<[flag-office-prev] 13< 14< 15*[flag-bonus-current] - -", "zone-office",
                    "zone-endless-next"},
        // The endless zone starts at index 15; at index 19 it reaches 29 levels (numbers 16 to 44), so the
        // window slides with the player on its middle cell.
        ZoneRowCase{"EndlessZone", 19, "...< 18< 19< 20* 21> 22> ...>", "zone-endless", "zone-park-next"},
        ZoneRowCase{"FirstLevelOfTheEndlessZone", 15, "16* 17> 18> 19> 20> 21> ...>", "zone-endless",
                    "zone-park-next"}),
    [](const auto& info) { return info.param.name; });

TEST_F(RowsFixture, ShowingTheZoneRowAgainReusesEachZoneCellsOwnMaterial) {
    ZonesWidget* row = Make<ZonesWidget>(kZonesWidget);
    ASSERT_NE(row, nullptr);
    GradientMaterialImage* bg = row->m_zonesWidgetZoneCellCurrent.Get()->m_bgImage.Get();
    SetLevel(0);
    row->ShowWidget();
    ASSERT_TRUE(bg->HasOwnMaterial());
    const engine::Material* first = bg->GetMaterial();
    // Taken by value, so the second show cannot change the gradient it is later compared with.
    const engine::Gradient park = bg->MaterialGradient();
    SetLevel(6);
    row->ShowWidget();
    EXPECT_EQ(bg->GetMaterial(), first) << "no new material per show";
    // The pointer kept in `first` is a raw one and adds nothing to this count.
    EXPECT_EQ(bg->SharedMaterial().use_count(), 1) << "the graphic alone holds it, so it goes with the graphic";
    const engine::Gradient city = bg->MaterialGradient();
    ASSERT_EQ(city.colorKeys.size(), 2u);
    EXPECT_NE(city.colorKeys.front().color, park.colorKeys.front().color) << "the second zone's gradient";
    // Index 6 falls in the second zone, indexes 5 to 9, hence item 1 of the config.
    EXPECT_EQ(city.colorKeys.front().color, m_zones->m_zoneItems[1].CellBgGradient.colorKeys.front().color);
}

TEST_F(RowsFixture, TheZoneRowHidesItselfWithAnErrorWhenNoZoneHoldsTheLevelAndShowsAgainWhenOneDoes) {
    // The expected errors are announced before the call that logs them: the config reports the
    // failed lookup first, then the widget reports that it hides.
    m_rt.ExpectError("ZonesConfig: GetZoneItem: result is NULL! lvlIndex=40");
    m_rt.ExpectError("ZonesWidget -> ShowWidget: no zone holds level index 40. The zone row hides itself.");
    ZonesWidget* row = Make<ZonesWidget>(kZonesWidget);
    ASSERT_NE(row, nullptr);
    m_zones->m_zoneItems.back().IsEndless = false;  // zones of 5, 5, 5 and 10 levels: indexes 0 to 24
    SetLevel(40);
    row->ShowWidget();
    EXPECT_FALSE(row->Object().ActiveSelf());
    SetLevel(20);
    row->ShowWidget();
    EXPECT_TRUE(row->Object().ActiveSelf());
    // The zone now holds numbers 16 to 25, more than the seven cells can show, so the window
    // slides and 21 sits on the middle cell, index 3. A window fixed at the zone's start would
    // have 19 there.
    EXPECT_EQ(Describe(*row->LevelCells()[3].Get()), "21*");
}

TEST_F(RowsFixture, TheZoneRowWithoutZonesHidesItselfWithAnError) {
    m_rt.ExpectError("ZonesConfig: GetZoneItem: m_zoneItems is NULL!");
    m_rt.ExpectError("ZonesWidget -> ShowWidget: no zone holds level index 0. The zone row hides itself.");
    // The list is emptied before Make, since the row already looks up its zone while it is being
    // made. m_zones is the instance bound in the container, so the row sees the change.
    m_zones->m_zoneItems.clear();
    ZonesWidget* row = Make<ZonesWidget>(kZonesWidget);  // shows itself when made
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->Object().ActiveSelf());
}

// ---- The sub-level row ----

std::string Describe(const SublevelsWidget& row) {
    std::string cells;
    for (const auto& handle : row.SubLevelCells()) {
        const SubLevelCell& cell = *handle.Get();
        std::string look = "-";
        if (cell.Object().ActiveSelf()) {
            look = cell.m_levelText.Get()->GetText();
            // Despite the names, getprevFinish marks a passed sub-level and getFinish the current
            // one, as the expected rows below show.
            if (cell.getprevFinish()) look += "<";
            if (cell.getFinish()) look += "*";
            if (cell.m_nextLevelBgImage.Get()->Object().ActiveSelf()) look += ">";
        }
        cells += (cells.empty() ? "" : " ") + look;
    }
    return row.m_currentLevelText.Get()->GetText() + " | " + cells + " | " + row.m_nextLevelText.Get()->GetText();
}

TEST_F(RowsFixture, TheSubLevelRowShowsTheLevelNumbersAndOneCellPerSubLevel) {
    SetLevel(3, 2);  // level 4, four sub-levels
    SublevelsWidget* row = Make<SublevelsWidget>(kSublevelsWidget);
    ASSERT_NE(row, nullptr);
    row->ShowWidget();
    EXPECT_EQ(Describe(*row), "4 | 1< 2< 3* 4> - | 5");
    EXPECT_EQ(row->GetCurrentNum(), 3);
    SetLevel(5, 4);  // level 6, six sub-levels on five cells
    row->SetupWidget();
    // Six sub-levels do not fit on five cells, so the window covers 2 to 6 and its first cell
    // shows dots in place of 2. The cells for 2, 3, 4 and 5 make the count of 4 checked next.
    EXPECT_EQ(Describe(*row), "6 | ...< 3< 4< 5* 6> | 7");
    EXPECT_EQ(row->GetCurrentNum(), 4) << "the visible cells of passed sub-levels and the current one";
}

TEST_F(RowsFixture, TheFinishedSubLevelsCellPlaysItsCompletionOnlyWhenTheSubLevelGrows) {
    SetLevel(2, 0);  // level 3, three sub-levels
    SublevelsWidget* row = Make<SublevelsWidget>(kSublevelsWidget);
    ASSERT_NE(row, nullptr);
    row->ShowWidget();
    // Joins the texts of the cells whose completion is still waiting, so an empty string means
    // none is.
    auto pending = [&] {
        std::string cells;
        for (const auto& handle : row->SubLevelCells())
            if (handle.Get()->HasPendingCompleteAnimation()) cells += handle.Get()->m_levelText.Get()->GetText();
        return cells;
    };
    EXPECT_EQ(pending(), "") << "the first set-up never plays it";

    // Entering sub-level 2: the game flow's sub-level start state sets the row up again.
    SetLevel(2, 1);
    CustomSubLevelStartState state;
    // The row is not called directly here: it hears of the state through the proxy bound in the
    // container. The sub-level has grown from 1 to 2, so the cell of sub-level 1 is the one left
    // waiting.
    m_proxy.OnStateEnter(state);
    EXPECT_EQ(Describe(*row), "3 | 1< 2* 3> - - | 4");
    EXPECT_EQ(pending(), "1");
    // The step is a little longer than the 0.5 s delay, so the animation has started by the next
    // check.
    m_rt.StepSeconds(0.6);
    EXPECT_EQ(pending(), "") << "played after 0.5 s";

    // The same sub-level again plays nothing, and neither does a lower one.
    row->ShowWidget();
    EXPECT_EQ(pending(), "");
    SetLevel(2, 0);
    row->SetupWidget();
    EXPECT_EQ(pending(), "");

    // A hidden row no longer follows the state.
    row->HideWidget();
    SetLevel(2, 2);
    m_proxy.OnStateEnter(state);
    // Had the row still followed the state, sub-level 3 would be current and the cells would read
    // "1< 2< 3*". They keep what SetupWidget last wrote for sub-level 1.
    EXPECT_EQ(Describe(*row), "3 | 1* 2> 3> - - | 4");
}

}  // namespace

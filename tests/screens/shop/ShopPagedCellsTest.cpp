// The paged shop screen's page, cell and page dot on the shipped shop content: a page of six cells filled from a
// tab longer than a page, the cell's look on a plain and on an album tab, owned or not, and the dot's look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "meta/shop/configs/ShopConfig.h"
#include "meta/shop/items/AbstractShopItemConfig.h"
#include "screens/ScreensTestSupport.h"
#include "screens/shop/framework/ShopElement.h"
#include "screens/shop/framework/ShopGridElement.h"
#include "screens/shop/framework/ShopPageMapElement.h"

namespace {

using Korvo::Modules::Shop::Configs::ShopConfig;
using Korvo::Modules::Shop::Ui::ShopElement;
using Korvo::Modules::Shop::Ui::ShopGridElement;
using Korvo::Modules::Shop::Ui::ShopPageMapElement;
using Config = Korvo::Modules::Shop::Configs::Items::AbstractShopItemConfig;
using screens_test::ScreensRig;

// The editor's fields are private: the test wires them by their stored names, as a template would.
template <class Field, class T>
Field& FieldOf(T& object, const char* name) {
    // The cast is unchecked, so `Field` must be exactly the member's declared type, and `name`
    // must be one the type registers. The result refers to the live member, so assigning to it
    // changes the object itself.
    const engine::FieldInfo* field = engine::TypeOf<T>().FindField(name);
    EXPECT_TRUE(field) << name;
    return *static_cast<Field*>(field->Address(&object));
}

class ShopPagedCellsTest : public ::testing::Test {
protected:
    // The element alone has a default; SetUp assigns the other pointers before the cell is stored.
    // They point at scene objects that the cell does not own.
    struct Cell {
        ShopElement* element = nullptr;
        engine::SceneObject *view, *locked, *background, *hideIcon, *price, *equiped;
    };

    // The rig starts before the config is resolved from its project. If that fails, the fatal
    // assertion ends SetUp and the test body is not run.
    void SetUp() override {
        rig.Start();
        m_config = rig.Project().Resolve<ShopConfig>();
        ASSERT_TRUE(m_config);
        engine::SceneObject* page = rig.rt.Create("Page");
        m_grid = page->AddComponent<ShopGridElement>();
        // This is a reference to the grid's own list, so the emplace_back below wires the cells
        // straight into the page, in page order.
        auto& cells = FieldOf<std::vector<engine::Handle<ShopElement>>>(*m_grid, "m_items");
        for (int i = 0; i < 6; ++i) {
            engine::SceneObject* object = rig.rt.Create("Cell" + std::to_string(i), &page->GetTransform());
            Cell cell;
            cell.element = object->AddComponent<ShopElement>();
            // One string serves as both the child's name and the field to wire, so a part cannot
            // end up under a different field than its name says.
            auto part = [&](const char* field) {
                engine::SceneObject* o = rig.rt.Create(field, &object->GetTransform());
                FieldOf<engine::Handle<engine::SceneObject>>(*cell.element, field) = engine::Handle<engine::SceneObject>(o);
                return o;
            };
            cell.view = part("m_view");
            cell.locked = part("m_lockedBackground");
            cell.background = part("m_background");
            cell.hideIcon = part("m_hideIcon");
            cell.price = part("m_priceDummy");
            cell.equiped = part("m_equiped");
            cells.emplace_back(cell.element);
            m_cells.push_back(cell);
        }
        // Injection comes last so that it walks a finished tree, with the cells and their parts
        // already under the page.
        rig.Project().InjectTree(*page);
    }

    /// The tab's configs, repeated to `count` entries.
    std::vector<const Config*> Configs(int tab, std::size_t count) {
        // The list wraps round when the tab is shorter than `count`: five items and a count of 7
        // give items 0 to 4, then 0 and 1 again. An entry of another type stays in as null, which
        // keeps the positions unchanged.
        std::vector<const Config*> out;
        const auto items = m_config->GetTabConfig(tab)->Items();
        EXPECT_FALSE(items.empty());
        while (out.size() < count)
            for (const auto* entry : items)
                if (out.size() < count) out.push_back(dynamic_cast<const Config*>(entry));
        return out;
    }

    ScreensRig rig;
    ShopConfig* m_config = nullptr;
    ShopGridElement* m_grid = nullptr;
    std::vector<Cell> m_cells;
};

TEST_F(ShopPagedCellsTest, APageFillsItsCellsInOrderAndHidesTheRest) {
    // ItemsCount gives the page's capacity of six before anything is filled, while Items below
    // lists the cells in use.
    EXPECT_EQ(m_grid->ItemsCount(), 6);
    // The second page of a tab of 7 items: one cell shows, five stay hidden.
    const auto configs = Configs(0, 7);
    // With six cells to a page, index 6 is the first entry of the second page, and it must land in
    // cell 0.
    m_grid->CreateItems({configs[6]}, false);
    ASSERT_EQ(m_grid->Items().size(), 1u);
    EXPECT_EQ(m_grid->Items()[0], m_cells[0].element);
    EXPECT_EQ(m_cells[0].element->GetConfig(), configs[6]);
    EXPECT_TRUE(m_cells[0].view->ActiveSelf());
    // A cell without an item must be both disabled as a component and hidden as a view, so the two
    // are checked apart.
    for (int i = 1; i < 6; ++i) {
        EXPECT_FALSE(m_cells[i].element->IsEnabled()) << i;
        EXPECT_FALSE(m_cells[i].view->ActiveSelf()) << i;
    }
    m_grid->ClearItems();
    EXPECT_TRUE(m_grid->Items().empty());
    EXPECT_FALSE(m_cells[0].element->IsEnabled());
}

TEST_F(ShopPagedCellsTest, ACellShowsLockedOnAPlainTabAndCoveredOnAnAlbumUntilOwned) {
    const Config* config = nullptr;
    // The count passed is the tab's own size, so nothing repeats. The loop does not stop at a
    // match, so the last unowned item is used; null entries are skipped.
    for (const Config* c : Configs(0, m_config->GetTabConfig(0)->Items().size()))
        if (c && !rig.User().GetItem(c->Id())) config = c;
    ASSERT_TRUE(config) << "the tab holds an item the new player does not own";
    const Cell& cell = m_cells[0];
    // The expected price look is read from the chosen item, so the test holds whether or not the
    // shipped content sells it for coins.
    const bool coins = config->PriceType == Korvo::Modules::Shop::Configs::ShopPriceType::Coins;

    cell.element->Initialize(config, false);
    EXPECT_TRUE(cell.locked->ActiveSelf());
    EXPECT_FALSE(cell.background->ActiveSelf());
    EXPECT_FALSE(cell.hideIcon->ActiveSelf());
    EXPECT_EQ(cell.price->ActiveSelf(), coins);
    EXPECT_FALSE(cell.equiped->ActiveSelf());

    // The same cell is set up again without being cleared, so the album look must also switch off
    // the lock that the plain look turned on.
    cell.element->Initialize(config, true);
    EXPECT_FALSE(cell.locked->ActiveSelf());
    EXPECT_TRUE(cell.background->ActiveSelf());
    EXPECT_TRUE(cell.hideIcon->ActiveSelf());

    // Ownership changes after the cell was set up. UpdateItem gets no arguments, so it has to work
    // from the config and album flag of the last Initialize: the background stays while the hide
    // icon and price go.
    rig.User().AddItem(config->GetRewardItem(), false, false);
    cell.element->UpdateItem();
    EXPECT_FALSE(cell.locked->ActiveSelf());
    EXPECT_TRUE(cell.background->ActiveSelf());
    EXPECT_FALSE(cell.hideIcon->ActiveSelf());
    EXPECT_FALSE(cell.price->ActiveSelf()) << "an owned item shows no price";
}

TEST_F(ShopPagedCellsTest, APageDotShowsItsSelectedLookOnlyWhenActive) {
    engine::SceneObject* object = rig.rt.Create("Dot");
    auto* dot = object->AddComponent<ShopPageMapElement>();
    engine::SceneObject* on = rig.rt.Create("On", &object->GetTransform());
    engine::SceneObject* off = rig.rt.Create("Off", &object->GetTransform());
    // Both looks are wired before the first SetActive, which switches between them.
    FieldOf<engine::Handle<engine::SceneObject>>(*dot, "m_select") = engine::Handle<engine::SceneObject>(on);
    FieldOf<engine::Handle<engine::SceneObject>>(*dot, "m_unselect") = engine::Handle<engine::SceneObject>(off);
    dot->SetActive(true);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    // Switching back shows that SetActive sets both objects every time; after one call alone, a
    // look might merely be in its starting state.
    dot->SetActive(false);
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
}

}  // namespace

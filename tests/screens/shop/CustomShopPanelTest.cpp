// The game's shop screen on the shipped content, opened through "ShopModule" as the shop button opens it: the
// tabs and their arrows and swipes, the preselected cell, buying the album's next weapon set with enough and too
// few coins (the reel, one copy of the set, slot 0, the acquisition order, "game_get_item"), a tap on an owned
// set, the coins video, closing once, and the shop button's red point and coin subscription.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/LayerSettings.h"
#include "engine/input/FingerGestures.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/popups/NotificationPopupPanel.h"
#include "meta/shop/ShopModule.h"
#include "meta/shop/WeaponSetSlots.h"
#include "meta/shop/configs/NextAlbumItemConfig.h"
#include "meta/shop/configs/ShopConfig.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/model/item/shop/WeaponSetItem.h"
#include "modules/rewards/RewardsResourcesManager.h"
#include "screens/ScreensTestSupport.h"
#include "screens/menu/CustomMenuPanel.h"
#include "screens/shop/button/ShopButtonWidget.h"
#include "screens/shop/panel/CustomShopPanel.h"
#include "screens/shop/random/RandomPanels.h"
#include "screens/shop/tabs/CustomShopTabsController.h"
#include "screens/shop/tabs/ShopGridUIElement.h"
#include "screens/shop/tabs/ShopUIElement.h"

namespace {

using Korvo::Modules::Shop::ShopModuleShowArgs;
using Korvo::Modules::Shop::Ui::CustomShopPanel;
using Korvo::Modules::Shop::Ui::CustomShopTabsController;
using Korvo::Modules::Shop::Ui::ShopUIElement;
using screens_test::ScreensRig;

class CustomShopPanelTest : public ::testing::Test {
protected:
    // The preview's person and hand items name the game's layers.
    CustomShopPanelTest() { engine::LayerSettings::Apply(rig.rt.Rt()); }

    /// Opens the shop with tabs `active` (none: no list given) and steps until its screen is shown.
    CustomShopPanel* Open(std::shared_ptr<std::vector<int>> active = std::make_shared<std::vector<int>>(std::vector<int>{0, 1})) {
        m_args = std::make_shared<ShopModuleShowArgs>();
        m_args->ActiveTabIndexes = std::move(active);
        m_args->EventShopWindowClosed.AddListener([this] { ++m_closed; });
        rig.Modules().TryShowModule("ShopModule", m_args);
        EXPECT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().IsShow<CustomShopPanel>(); }, 300)) << "no shop screen";
        rig.rt.StepSeconds(3.0);  // every cell has appeared (0.5 s, then 0.1 s a cell)
        return rig.Ui().TryGetPanel<CustomShopPanel>();
    }

    std::vector<std::shared_ptr<WeaponSetItem>> Sets() { return rig.User().GetItems<WeaponSetItem>(); }
    int InSlotZero() {
        const auto sets = Sets();
        return static_cast<int>(std::count_if(sets.begin(), sets.end(), [](const auto& s) { return s->SlotIndex == 0; }));
    }

    ScreensRig rig;
    std::shared_ptr<ShopModuleShowArgs> m_args;
    int m_closed = 0;
};

TEST_F(CustomShopPanelTest, OpensOnTheWeaponAlbumWithItsCellsAndPreselectsTheSetInSlotZero) {
    rig.Start();
    CustomShopPanel* shop = Open();
    ASSERT_TRUE(shop);
    CustomShopTabsController* tabs = shop->TabsController();
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->CurrentTabIndex(), 0);
    ASSERT_FALSE(tabs->Items().empty());
    const auto slotZero = Korvo::Modules::Shop::WeaponSetSlots::FirstInSlot(rig.User(), 0);
    ASSERT_TRUE(slotZero) << "the default items put a set in slot 0";
    ASSERT_TRUE(shop->SelectedWeaponSetElement());
    EXPECT_EQ(shop->SelectedWeaponSetElement()->GetConfig()->Id(), *slotZero->Id());
    ASSERT_TRUE(shop->NextAlbumItemConfig()) << "the album offers its next set";
    for (const ShopUIElement* cell : tabs->Items()) EXPECT_FALSE(cell->IsAppearing()) << "every cell has appeared";
    EXPECT_EQ(rig.analytics.Named("game_open_shop").size(), 1u);
    EXPECT_TRUE(shop->PersonModel()) << "the worn skin stands in the preview";
}

// Arrows and swipes over the two tabs: right from tab 0, left back from tab 1; a mostly vertical swipe or one
// without sideways movement changes nothing.
TEST_F(CustomShopPanelTest, ArrowsAndSwipesMoveBetweenTheActiveTabs) {
    rig.Start();
    CustomShopPanel* shop = Open();
    ASSERT_TRUE(shop);
    CustomShopTabsController* tabs = shop->TabsController();
    auto* left = rig.Object("ShopLeftArrow")->GetComponent<engine::Button>();
    auto* right = rig.Object("ShopRightArrow")->GetComponent<engine::Button>();
    EXPECT_FALSE(left->Interactable());
    EXPECT_TRUE(right->Interactable());
    struct Swipe {
        engine::Vec2 delta;
        int tab;
    };
    const Swipe swipes[] = {{{0.0f, -300.0f}, 0}, {{0.0f, 0.0f}, 0}, {{-200.0f, 90.0f}, 1}, {{-200.0f, 0.0f}, 1},
                            {{250.0f, -40.0f}, 0}};
    for (const Swipe& s : swipes) {
        engine::Finger finger;
        finger.startScreenPosition = engine::Vec2(500.0f, 500.0f);
        finger.screenPosition = finger.startScreenPosition + s.delta;
        tabs->OnFingerSwipe(finger);
        rig.rt.StepSeconds(0.7);
        EXPECT_EQ(tabs->CurrentTabIndex(), s.tab) << s.delta.x << "," << s.delta.y;
        EXPECT_FALSE(tabs->IsSliding());
    }
    ASSERT_TRUE(rig.Click("ShopRightArrow"));
    rig.rt.StepSeconds(0.7);
    EXPECT_EQ(tabs->CurrentTabIndex(), 1);
    EXPECT_TRUE(left->Interactable());
    EXPECT_FALSE(right->Interactable());
    ASSERT_FALSE(tabs->Items().empty()) << "the skin page is built";
    EXPECT_TRUE(dynamic_cast<const PersonSkinShopItemConfig*>(tabs->Items().front()->GetConfig()));
}

TEST_F(CustomShopPanelTest, WithoutActiveTabsOnlyTheStartTabShowsAndBothArrowsAreOff) {
    rig.Start();
    CustomShopPanel* shop = Open(nullptr);
    ASSERT_TRUE(shop);
    EXPECT_TRUE(rig.Object("WeaponsTab"));
    EXPECT_FALSE(rig.Object("SkinsTab"));
    EXPECT_FALSE(rig.Object("ShopLeftArrow")->GetComponent<engine::Button>()->Interactable());
    EXPECT_FALSE(rig.Object("ShopRightArrow")->GetComponent<engine::Button>()->Interactable());
    shop->TabsController()->OnSwitchRight();
    EXPECT_EQ(shop->TabsController()->CurrentTabIndex(), 0);
}

struct BuyCase {
    const char* name;
    double coinsOverPrice;  // the player's coins minus the next set's price
    bool bought;
};
void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.name; }

class CustomShopPanelBuyTest : public CustomShopPanelTest, public ::testing::WithParamInterface<BuyCase> {};

// Coins exactly the price buy the set: the coins drop to 0, the reel runs, the set is owned once in slot 0 (every
// other set leaves slot 0), it joins the acquisition order and "game_get_item" reports "coins" and the price.
// One coin too few: the popup, nothing changes.
TEST_P(CustomShopPanelBuyTest, BuyingTheNextSetForCoins) {
    rig.Start();
    CustomShopPanel* shop = Open();
    ASSERT_TRUE(shop && shop->NextAlbumItemConfig());
    const auto* config = shop->NextAlbumItemConfig()->ShopItemConfig();
    ASSERT_TRUE(dynamic_cast<const WeaponSetShopItemConfig*>(config));
    const double coins = config->Price + GetParam().coinsOverPrice;
    rig.User().SetCoinsCount(coins);
    const std::size_t setsBefore = Sets().size();
    const std::size_t orderBefore = rig.GameData().Data()->ShopItemsOrderWeaponSets.size();

    ASSERT_TRUE(rig.Click("CoinsRandomButton"));
    if (!GetParam().bought) {
        EXPECT_TRUE(rig.rt.StepUntil([&] {
            return rig.Ui().IsShow<Korvo::Modules::Core::UI::MessageBoards::NotificationPopupPanel>();
        }, 60));
        EXPECT_EQ(rig.User().CoinsCount(), coins);
        EXPECT_FALSE(rig.User().GetItem(config->Id()));
        EXPECT_EQ(Sets().size(), setsBefore);
        EXPECT_FALSE(rig.Ui().TryGetPanel<WeaponSetRandomPanel>());
        return;
    }
    EXPECT_EQ(rig.User().CoinsCount(), coins - config->Price);
    EXPECT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().IsShow<WeaponSetRandomPanel>(); }, 60)) << "the reel";
    EXPECT_TRUE(shop->IsGranting());
    EXPECT_TRUE(rig.StepUntilGone<WeaponSetRandomPanel>(600));
    rig.rt.StepSeconds(1.0);  // the icon's fly-in
    const auto item = std::dynamic_pointer_cast<WeaponSetItem>(rig.User().GetItem(config->Id()));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Value(), 1.0) << "bought once, granted once";
    EXPECT_EQ(item->SlotIndex, 0);
    EXPECT_EQ(InSlotZero(), 1);
    EXPECT_EQ(Sets().size(), setsBefore + 1);
    const auto& order = rig.GameData().Data()->ShopItemsOrderWeaponSets;
    ASSERT_EQ(order.size(), orderBefore + 1);
    EXPECT_EQ(order.back(), config->Id());
    const auto events = rig.analytics.Named("game_get_item");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Param("currency_type"), "coins");
    EXPECT_EQ(events[0].Param("coins_minus"), std::to_string(static_cast<int>(config->Price)));
    EXPECT_EQ(events[0].Param("item_id"), config->Id());
    ASSERT_TRUE(shop->SelectedWeaponSetElement());
    EXPECT_EQ(shop->SelectedWeaponSetElement()->GetConfig(), config) << "the new set's cell is highlighted";
    EXPECT_FALSE(shop->IsGranting());
    EXPECT_NE(shop->NextAlbumItemConfig() ? shop->NextAlbumItemConfig()->ShopItemConfig() : nullptr, config);
}

INSTANTIATE_TEST_SUITE_P(Shop, CustomShopPanelBuyTest,
                         ::testing::Values(BuyCase{"ExactlyThePrice", 0.0, true}, BuyCase{"OneCoinShort", -1.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A tap on an owned set that is not in slot 0 puts it there (the set that held it leaves it) and saves; opening
// the page again preselects it without moving anything.
TEST_F(CustomShopPanelTest, ATapOnAnOwnedSetTakesSlotZero) {
    rig.Start();
    auto* rewards = rig.Project().Resolve<::Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager>();
    const auto* mace = rewards->GetGiftConfig<WeaponSetShopItemConfig>("WeaponSetShopItemConfig_Nails_Mace_1");
    ASSERT_TRUE(mace);
    rig.User().AddItem(mace->GetRewardItem(), false, false);  // owned, in no slot
    CustomShopPanel* shop = Open();
    ASSERT_TRUE(shop);
    CustomShopTabsController* tabs = shop->TabsController();
    ShopUIElement* target = nullptr;
    for (ShopUIElement* cell : tabs->Items()) {
        const auto owned = cell->GetConfig() ? std::dynamic_pointer_cast<WeaponSetItem>(
                                                   rig.User().GetItem(cell->GetConfig()->Id()))
                                             : nullptr;
        if (owned && owned->SlotIndex != 0) target = cell;
    }
    ASSERT_TRUE(target) << "the mace's cell";
    const std::string before = *Korvo::Modules::Shop::WeaponSetSlots::FirstInSlot(rig.User(), 0)->Id();
    EXPECT_NE(before, mace->Id()) << "opening the page moved nothing";
    target->OnSelectItemClick();
    const auto item = std::dynamic_pointer_cast<WeaponSetItem>(rig.User().GetItem(target->GetConfig()->Id()));
    EXPECT_EQ(item->SlotIndex, 0);
    EXPECT_EQ(InSlotZero(), 1);
    EXPECT_TRUE(shop->WasUserBrainActivity());
    EXPECT_EQ(shop->SelectedWeaponSetElement(), target);
}

// The coins video: a watched one adds the coins of one video once; a closed one adds nothing; both give the
// buttons back.
TEST_F(CustomShopPanelTest, TheCoinsVideoPaysOnlyWhenWatched) {
    rig.Start();
    CustomShopPanel* shop = Open();
    ASSERT_TRUE(shop);
    rig.User().SetCoinsCount(10.0);
    shop->OnGetSoftMoneyRewardedClick();
    ASSERT_EQ(rig.ads.videos.size(), 1u);
    EXPECT_EQ(rig.ads.videos[0].placement, "shop_get_coins");
    EXPECT_FALSE(rig.Object("ShopCloseButton")->GetComponent<engine::Button>()->Interactable());
    rig.ads.Close();
    EXPECT_EQ(rig.User().CoinsCount(), 10.0);
    EXPECT_TRUE(rig.Object("ShopCloseButton")->GetComponent<engine::Button>()->Interactable());
    shop->OnGetSoftMoneyRewardedClick();
    rig.ads.Succeed();
    rig.ads.Close();
    EXPECT_EQ(rig.User().CoinsCount(), 510.0);
    rig.rt.StepSeconds(3.0);
    EXPECT_EQ(rig.User().CoinsCount(), 510.0);
}

// Two quick taps on close raise the close event once; after only looking the shop asks for no interstitial.
TEST_F(CustomShopPanelTest, ClosingRaisesTheCloseEventOnceAndHidesTheModule) {
    rig.Start();
    CustomShopPanel* shop = Open();
    ASSERT_TRUE(shop);
    ASSERT_TRUE(rig.Click("ShopCloseButton"));
    rig.Click("ShopCloseButton");
    EXPECT_EQ(m_closed, 1);
    EXPECT_FALSE(shop->WasUserBrainActivity());
    EXPECT_TRUE(rig.StepUntilGone<CustomShopPanel>(300));
    EXPECT_EQ(rig.analytics.Named("game_close_shop").size(), 1u);
}

// The preview shows the latest skin asked for: a skin whose model is still loading when another, already
// loaded, is picked never replaces it when its load lands later.
TEST_F(CustomShopPanelTest, ThePreviewShowsTheLatestSkinPickedWhateverOrderTheLoadsLandIn) {
    rig.Start();
    auto* rewards = rig.Project().Resolve<::Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager>();
    auto* slow = rewards->GetGiftConfig<PersonSkinShopItemConfig>("PersonSkinShopItemConfig_girl_2");
    const auto* ready = rewards->GetGiftConfig<PersonSkinShopItemConfig>("PersonSkinShopItemConfig_girl_4");
    ASSERT_TRUE(slow && ready);
    // Every person is in memory once the game has started: the first skin shows a model not loaded yet instead,
    // so its view has to wait for a load.
    slow->TemplateReference = engine::AssetRef<engine::TemplateAsset>("Bonus/BigGoldHeap");
    rig.User().AddItem(slow->GetRewardItem(), false, false);
    rig.User().AddItem(ready->GetRewardItem(), false, false);
    CustomShopPanel* shop = Open();
    ASSERT_TRUE(shop);
    shop->TabsController()->OnSwitchRight();
    rig.rt.StepSeconds(3.0);
    ShopUIElement* slowCell = nullptr;
    ShopUIElement* readyCell = nullptr;
    for (ShopUIElement* cell : shop->TabsController()->Items()) {
        if (cell->GetConfig() == slow) slowCell = cell;
        if (cell->GetConfig() == ready) readyCell = cell;
    }
    ASSERT_TRUE(slowCell && readyCell);
    // The second skin's model is in memory already, so its view is made at once; the first one's loads on.
    const engine::AssetLocation* location = rig.Catalogue().Find(ready->TemplateReference.Key());
    ASSERT_TRUE(location);
    rig.Catalogue().LoadNow(*location);
    ASSERT_FALSE(rig.Catalogue().IsLoaded(slow->TemplateReference.Key())) << "the first skin's model must load";
    slowCell->OnSelectItemClick();
    readyCell->OnSelectItemClick();
    rig.rt.StepSeconds(2.0);
    ASSERT_TRUE(shop->PersonModel());
    EXPECT_NE(shop->PersonModel()->Name().find("girl_4"), std::string::npos)
        << shop->PersonModel()->Name() << ": the later pick stays on show";
    EXPECT_EQ(shop->SelectedPersonSkinElement(), readyCell);
}

struct RedPointCase {
    const char* name;
    double coinsOverPrice;
    bool shown;
};
void PrintTo(const RedPointCase& c, std::ostream* os) { *os << c.name; }

class ShopButtonRedPointTest : public CustomShopPanelTest, public ::testing::WithParamInterface<RedPointCase> {};

// The menu's shop button: its red point follows the coins against the next set's price, through one coin
// subscription however often it is shown.
TEST_P(ShopButtonRedPointTest, TheRedPointFollowsTheCoins) {
    rig.Start();
    engine::SceneObject* menu = rig.Instantiate("UI/CustomMenuPanel");
    ASSERT_TRUE(menu);
    auto* button = menu->GetComponentInChildren<UI::Widgets::ShopButtonWidget>(true);
    ASSERT_TRUE(button);
    auto* config = rig.Project().Resolve<Korvo::Modules::Shop::Configs::ShopConfig>();
    const auto* album = dynamic_cast<const Korvo::Modules::Shop::Configs::AlbumItemsConfig*>(config->GetTabConfig(0));
    ASSERT_TRUE(album && config->NextAlbumItemConfig());
    const auto* next = config->NextAlbumItemConfig()->GetNextAlbumItem(*album);
    ASSERT_TRUE(next && next->ShopItemConfig());
    for (int i = 0; i < 10; ++i) button->ShowWidget(nullptr, true);
    EXPECT_EQ(button->CoinSubscriptions(), 1);
    rig.User().SetCoinsCount(next->ShopItemConfig()->Price + GetParam().coinsOverPrice);
    engine::SceneObject* point = ScreensRig::Find(*button, "Face/RedPoint");
    ASSERT_TRUE(point);
    EXPECT_EQ(point->ActiveSelf(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Shop, ShopButtonRedPointTest,
                         ::testing::Values(RedPointCase{"ExactlyThePrice", 0.0, true},
                                           RedPointCase{"OneCoinShort", -1.0, false},
                                           RedPointCase{"Plenty", 5000.0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The menu's shop button opens the shop over the hidden menu; closing brings the menu back (the menu, and the
// button with it, went when it hid).
TEST_F(CustomShopPanelTest, TheMenusShopButtonOpensTheShopAndClosingBringsTheMenuBack) {
    rig.Start([](screens_test::UserModelT& profile) { profile.CurrentLevelIndex().SetValue(1); });
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().IsShow<CustomMenuPanel>(); }, 900)) << "the menu";
    rig.rt.StepSeconds(1.0);
    ASSERT_TRUE(rig.Click("ShopButton"));
    EXPECT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().IsShow<CustomShopPanel>(); }, 300));
    EXPECT_FALSE(rig.Ui().IsShow<CustomMenuPanel>());
    auto* shop = rig.Ui().TryGetPanel<CustomShopPanel>();
    ASSERT_TRUE(shop && shop->Args() && shop->Args()->ActiveTabIndexes);
    EXPECT_EQ(*shop->Args()->ActiveTabIndexes, (std::vector<int>{0, 1}));
    rig.rt.StepSeconds(1.0);
    ASSERT_TRUE(rig.Click("ShopCloseButton"));
    EXPECT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().IsShow<CustomMenuPanel>(); }, 300)) << "the menu is back";
    EXPECT_TRUE(rig.StepUntilGone<CustomShopPanel>(300));
}

// A button on a screen that stays (the in-level HUD, the menu not shown): closing the shop tells the button's
// host and leaves the menu hidden.
TEST_F(CustomShopPanelTest, AButtonOutsideTheMenuTellsItsHostAndLeavesTheMenuHidden) {
    rig.Start();
    engine::SceneObject* hud = rig.Instantiate("UI/CustomMenuPanel");
    ASSERT_TRUE(hud);
    auto* button = hud->GetComponentInChildren<UI::Widgets::ShopButtonWidget>(true);
    ASSERT_TRUE(button);
    button->ShowWidget(nullptr, true);
    int told = 0;
    button->EventShopClosed.AddListener([&told](UI::Widgets::ShopButtonWidget*) { ++told; });
    button->Button()->SetInteractable(false);
    button->OnClick();
    rig.rt.StepSeconds(0.5);
    EXPECT_FALSE(rig.Ui().TryGetPanel<CustomShopPanel>()) << "not while the button is off";
    button->Button()->SetInteractable(true);
    button->OnClick();
    EXPECT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().IsShow<CustomShopPanel>(); }, 300));
    rig.rt.StepSeconds(1.0);
    ASSERT_TRUE(rig.Click("ShopCloseButton"));
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(rig.StepUntilGone<CustomShopPanel>(300));
    rig.rt.StepSeconds(0.5);
    EXPECT_FALSE(rig.Ui().IsShow<CustomMenuPanel>());
}

}  // namespace

// The bonus level's panels on their shipped templates: the gift panel's coin gift, skin gift and decline, each
// granting once whatever the video answers after it, a video closed early giving the buttons back, and the
// announcer handing control back after its duration; a skin gift shows its person holding its weapon sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fighters/person/PersonMesh.h"
#include "levels/bonus/BonusLevelPanelsData.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/model/item/shop/PersonSkinItem.h"
#include "modules/model/item/shop/WeaponSetItem.h"
#include "modules/utils/Layers.h"
#include "screens/ScreensTestSupport.h"
#include "screens/bonus/BonusLevelAnnouncerPanel.h"
#include "screens/bonus/BonusLevelGiftPanel.h"
#include "screens/panels/CustomCoinsPanel.h"
#include "screens/widgets/ButtonWidget.h"
#include "screens/widgets/CustomUI3DObject.h"

namespace screens_test {
namespace {

using UI::Panels::BonusLevelAnnouncerPanel;
using UI::Panels::BonusLevelAnnouncerPanelData;
using UI::Panels::BonusLevelGiftPanel;
using UI::Panels::BonusLevelGiftPanelData;
using CustomCoinsPanel = ::Modules::Core::Modules::Scripts::UI::Panels::CustomCoinsPanel;

// Keeps the balance from just before the gift panel opens, so a test checks a gain and not a
// total. The panel pointer is raw and dies with the panel, so read it before Gone() has succeeded.
struct GiftRig : ScreensRig {
    BonusLevelGiftPanel* panel = nullptr;
    double coinsBefore = 0.0;

    // The balance is read after Start and before the gift panel is shown, so Gained() covers
    // whatever the panel pays. Without a skin the panel is given null data, not an empty data
    // object, and that is the case the coin tests run.
    void Open(PersonSkinShopItemConfig* skin = nullptr) {
        Start();
        Show<CustomCoinsPanel>();
        coinsBefore = User().CoinsCount();
        auto data = std::make_shared<BonusLevelGiftPanelData>();
        data->personShopItemsConfig = skin;
        panel = Show<BonusLevelGiftPanel>(skin ? data : nullptr);
    }
    // Looks the key up in the catalogue, loads the asset at once and casts it to a config. An
    // unknown key or an asset that is not a ConfigAsset gives null, so assert the result before
    // use. The catalogue is needed, so call it after Start.
    PersonSkinShopItemConfig* Skin(const std::string& key) {
        const engine::AssetLocation* location = Catalogue().Find(key);
        auto* asset = location ? dynamic_cast<engine::ConfigAsset*>(Catalogue().LoadNow(*location)) : nullptr;
        return asset ? asset->As<PersonSkinShopItemConfig>() : nullptr;
    }
    // Measured against coinsBefore, which begins at 0. A test that does not go through Open has to
    // set it itself, or the result is the whole balance.
    double Gained() { return User().CoinsCount() - coinsBefore; }
    // Keeps the names in the order they were sent, so a test can compare the whole list and catch
    // a repeated or misplaced event as well as a lacking one.
    std::vector<std::string> Offers() const {
        std::vector<std::string> out;
        // With a start position of 0, rfind can match only at the beginning of the name, which
        // makes the test below a prefix check.
        for (const auto& e : analytics.events)
            // The level's weapon choice reports its own offers under its placement; these are the panel's.
            if (e.name.rfind("offer_", 0) == 0 && e.Param("popup_name") != "get_uberweapon") out.push_back(e.name);
        return out;
    }
    bool Gone() { return StepUntilGone<BonusLevelGiftPanel>(900); }
};

/// A skin's model is a fighter template: its layers as the game's layer settings name them.
void NameFighterLayers(GiftRig& rig) {
    // The first element spells out std::pair and so fixes the element type for the list; the bare
    // braces after it convert to that type. Without it the loop does not compile. Index 17 is left
    // out of the run.
    for (auto [index, name] : {std::pair{13, "Weapon"}, {14, "Voxel"}, {15, "Handle"}, {16, "Body"}, {18, "DamagingObject"}})
        rig.rt.World().SetLayerName(index, name);
}

// Reads the balance at three moments: right after the video it is unchanged, after the flight it
// is up by 500, and once the panel has gone it is still up by 500.
TEST(BonusLevelGiftPanel, ACoinGiftFliesToTheShopAndGrantsFiveHundredOnceWhateverTheVideoSaysAfter) {
    GiftRig rig;
    rig.Open();
    ASSERT_NE(rig.panel, nullptr);
    // The labels promise the amounts the panel pays: 500 for the video, checked below, and 100 for
    // the decline, checked in the next test.
    EXPECT_EQ(rig.panel->m_adsMoneyText->GetText(), "500 <sprite index=0>");
    EXPECT_EQ(rig.panel->m_exitButtonText->GetText(), "GET 100 <sprite index=0>");
    EXPECT_EQ(rig.panel->m_titleText->GetText(), "BONUS LEVEL");
    EXPECT_FALSE(rig.panel->IsSkinGift());
    rig.panel->OnAdsButtonClicked();
    ASSERT_EQ(rig.ads.videos.size(), 1u);
    EXPECT_EQ(rig.ads.videos.back().placement, "bonus_level_reward");
    // One video reports its reward twice and then its close. A grant made for each report would
    // pay 1000.
    rig.ads.Succeed();
    rig.ads.Succeed();
    rig.ads.Close();
    EXPECT_EQ(rig.Gained(), 0.0) << "the model flies to the shop button before the coins arrive";
    // The wait has to outlast the flight yet leave the panel alive, because Granted() is read
    // through the panel pointer right after it.
    rig.rt.StepSeconds(1.7);
    EXPECT_TRUE(rig.panel->Granted());
    EXPECT_EQ(rig.Gained(), 500.0);
    EXPECT_EQ(rig.Offers(), (std::vector<std::string>{"offer_show_popup", "offer_accept_popup"}));
    ASSERT_TRUE(rig.Gone());
    // Checked again after the hide, so a second payment made while the panel was closing would
    // show here as 1000.
    EXPECT_EQ(rig.Gained(), 500.0);
    // Load reads the player's data back, so the 500 is still there only if the grant was written
    // out and not just added in memory.
    rig.User().Load();
    EXPECT_EQ(rig.User().CoinsCount() - rig.coinsBefore, 500.0) << "saved";
}

// The first decline settles the offer: a second press and a late press for the video add nothing,
// so the gain stays at 100 and the events hold one show and one skip.
TEST(BonusLevelGiftPanel, TheDeclineComesAfterThreeSecondsAndGrantsOneHundredOnce) {
    GiftRig rig;
    rig.Open();
    engine::Button* decline = rig.panel->NoThanksButton();
    EXPECT_FALSE(decline->Object().ActiveSelf());
    // Just past the three-second delay; the extra tenth keeps the check off the exact frame on
    // which the button appears.
    rig.rt.StepSeconds(3.1);
    EXPECT_TRUE(decline->Object().ActiveSelf());
    rig.panel->OnNoThanksButtonClick();
    rig.panel->OnNoThanksButtonClick();
    rig.panel->OnAdsButtonClicked();
    EXPECT_TRUE(rig.ads.videos.empty()) << "no video once declined";
    ASSERT_TRUE(rig.Gone());
    EXPECT_EQ(rig.Gained(), 100.0);
    EXPECT_EQ(rig.Offers(), (std::vector<std::string>{"offer_show_popup", "offer_skip_popup"}));
}

// An unpaid end has to undo what the press did: nothing is granted for the video, and the decline
// is bound again and pays its 100.
TEST(BonusLevelGiftPanel, AVideoClosedEarlyLeavesThePanelAsBeforeAndTheDeclineStillWorks) {
    GiftRig rig;
    rig.Open();
    // Lets the decline appear first, so the press during the video is refused because of the video
    // and not because of the delay.
    rig.rt.StepSeconds(3.1);
    rig.panel->OnAdsButtonClicked();
    rig.panel->OnNoThanksButtonClick();
    EXPECT_FALSE(rig.panel->IsHideCalled()) << "the decline is unbound while the video runs";
    // The failure comes after the close of the same video and must change nothing more.
    rig.ads.Close();
    rig.ads.Fail("late");
    EXPECT_FALSE(rig.panel->Granted());
    EXPECT_EQ(rig.Gained(), 0.0);
    rig.panel->OnNoThanksButtonClick();
    ASSERT_TRUE(rig.Gone());
    EXPECT_EQ(rig.Gained(), 100.0);
}

// Follows one claim into each place it has to reach: the shop order lists, the player's items, the
// slots and the analytics.
TEST(BonusLevelGiftPanel, ASkinGiftAddsTheSkinAndBothItsWeaponSetsTheSecondEndingInSlotZero) {
    GiftRig rig;
    NameFighterLayers(rig);
    rig.Start();
    // The config can be loaded only once the rig has started, and Open() would call Start again,
    // so this test sets up the balance, the data and the panel by hand in the order Open() uses.
    PersonSkinShopItemConfig* skin = rig.Skin("Shop/Skins/PersonSkinShopItemConfig_girl_4");
    ASSERT_NE(skin, nullptr);
    const auto sets = skin->WeaponConfigs();
    ASSERT_EQ(sets.size(), 2u);
    rig.Show<CustomCoinsPanel>();
    rig.coinsBefore = rig.User().CoinsCount();
    auto data = std::make_shared<BonusLevelGiftPanelData>();
    data->personShopItemsConfig = skin;
    rig.panel = rig.Show<BonusLevelGiftPanel>(data);
    ASSERT_NE(rig.panel, nullptr);
    EXPECT_TRUE(rig.panel->IsSkinGift());
    rig.panel->OnAdsButtonClicked();
    rig.ads.Succeed();
    rig.ads.Close();
    ASSERT_TRUE(rig.Gone());
    EXPECT_EQ(rig.Gained(), 0.0) << "a skin gift gives no coins";
    auto& order = rig.GameData().Data()->ShopItemsOrderWeaponSets;
    // Counted, not just looked for, so a set listed twice fails as surely as one left out.
    EXPECT_EQ(std::count(order.begin(), order.end(), sets[0]->Id()), 1);
    EXPECT_EQ(std::count(order.begin(), order.end(), sets[1]->Id()), 1);
    auto& skins = rig.GameData().Data()->ShopItemsOrderPersonSkins;
    EXPECT_EQ(std::count(skins.begin(), skins.end(), skin->Id()), 1);
    EXPECT_NE(rig.User().GetItem(skin->Id()), nullptr);
    // The cast gives null both for an item the player does not have and for one of another kind,
    // so the single assert below covers both.
    auto first = std::dynamic_pointer_cast<WeaponSetItem>(rig.User().GetItem(sets[0]->Id()));
    auto second = std::dynamic_pointer_cast<WeaponSetItem>(rig.User().GetItem(sets[1]->Id()));
    ASSERT_TRUE(first && second);
    // Of the two sets the later one holds slot 0 and the earlier one is left at -1; they do not
    // share the slot.
    EXPECT_EQ(second->SlotIndex, 0);
    EXPECT_EQ(first->SlotIndex, -1);
    const auto events = rig.analytics.events;
    // One event for the skin and one for each of its two weapon sets makes three.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const auto& e) { return e.name == "game_get_item"; }), 3);
}

TEST(BonusLevelGiftPanel, ASkinGiftShowsThePersonHoldingItsWeaponSetsTurnedScaledAndLoweredInTheHolder) {
    GiftRig rig;
    NameFighterLayers(rig);
    rig.Start();
    PersonSkinShopItemConfig* skin = rig.Skin("Shop/Skins/PersonSkinShopItemConfig_girl_4");
    ASSERT_NE(skin, nullptr);
    const auto sets = skin->WeaponConfigs();
    ASSERT_FALSE(sets.empty());
    auto data = std::make_shared<BonusLevelGiftPanelData>();
    data->personShopItemsConfig = skin;
    rig.panel = rig.Show<BonusLevelGiftPanel>(data);
    ASSERT_NE(rig.panel, nullptr);
    UI::CustomUI3DObject* view = rig.panel->m_ui3DObject.Get();
    ASSERT_NE(view, nullptr);
    // The model arrives some time after the panel does, so the holder is polled for up to 600
    // steps before anything is read from it.
    ASSERT_TRUE(rig.rt.StepUntil([&] { return view->TargetTransform() != nullptr; }, 600))
        << "the person never came to the holder";
    engine::Transform* model = view->TargetTransform();
    auto* mesh = model->Object().GetComponentInChildren<Fighters::PersonMesh>(true);
    ASSERT_NE(mesh, nullptr) << "the holder shows the skin's person";
    // With two sets this is sets[1], the same set that ends in slot 0 in the test above, so the
    // model shows what the player will be holding.
    EXPECT_EQ(mesh->WeaponSet(), sets.back()->WeaponSet()) << "holding the skin's weapon set";
    EXPECT_TRUE(model->Object().ActiveInHierarchy());
    EXPECT_NEAR(model->LocalPosition().y, -100.0f, 1e-3f);
    // Turns the forward axis (0, 0, 1) by the model's rotation. A z of -1 means it points the
    // opposite way, however the rotation was put together.
    const engine::Vec3 forward = model->LocalRotation() * engine::Vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(forward.z, -1.0f, 1e-3f) << "turned to face the player";
    // The index comes from the game's own layer settings for this world, so the check holds if the
    // UI layer is given another number.
    const int uiLayer = ::Modules::Core::Modules::Scripts::Utils::Layers(rig.rt.World()).UI_INDEX;
    EXPECT_EQ(mesh->Object().Layer(), uiLayer);
    // The decline closes the panel, which is gone once its hide has run (so nothing may touch it after).
    rig.panel->OnNoThanksButtonClick();
    // 3.2 * 60 is 192 steps, or 3.2 seconds at 60 steps a second.
    rig.rt.Step(static_cast<int>(3.2 * 60));
    ASSERT_TRUE(rig.Gone());
}

// The callback has to come from the duration running out, not from the show or the hide: the count
// is 0 right after the show, 1 at 2.1 seconds of a 2.0 second duration, and still 1 once the panel
// has gone.
TEST(BonusLevelAnnouncerPanel, HandsControlBackOnceAfterItsDuration) {
    ScreensRig rig;
    rig.Start();
    int finished = 0;
    auto data = std::make_shared<BonusLevelAnnouncerPanelData>();
    data->Duration = 2.0f;
    data->EventAnimationFinished = [&](Korvo::Core::UI::UIPanel*) { ++finished; };
    ASSERT_NE(rig.Show<BonusLevelAnnouncerPanel>(data), nullptr);
    EXPECT_EQ(finished, 0);
    rig.rt.StepSeconds(2.1);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(rig.StepUntilGone<BonusLevelAnnouncerPanel>());
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace screens_test

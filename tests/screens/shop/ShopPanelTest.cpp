// The shop module's own paged screen on the shipped content, opened through "ShopModule" with the module's start
// panel switched to it: an item above the player's level is locked with its text, the album's pages come with a
// dot each, and the rewarded videos of a plain item and of the album's next entry grant only when watched, once
// whatever the answers, and nothing when the video is closed or fails.
#include "screens/shop/panel/ShopPanel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/LayerSettings.h"
#include "engine/scene/SceneWorld.h"
#include "engine/ui/Text.h"
#include "meta/shop/configs/NextAlbumItemConfig.h"
#include "meta/shop/items/AbstractShopItemConfig.h"
#include "modules/references/ModuleReferences.h"
#include "screens/ScreensTestSupport.h"
#include "screens/menu/CustomMenuPanel.h"
#include "screens/shop/framework/ShopElement.h"
#include "screens/shop/framework/ShopPageMapElement.h"
#include "screens/shop/framework/ShopTabsController.h"

namespace {

using Korvo::Modules::Shop::ShopModuleShowArgs;
using Korvo::Modules::Shop::Ui::ShopElement;
using Korvo::Modules::Shop::Ui::ShopPanel;
using screens_test::ScreensRig;

// Runs the shop screen inside a started game and checks what a player would end up with. The rig
// prepares the profile, puts the recording ads double in place and patches the module's start
// panel, all in its constructor, so Open finds everything ready. The tests then click cells or
// call the panel's click handlers directly, and a requested video waits in the double until the
// test answers it. Results are read from the profile, the recorded analytics, the scene and the
// panel's selection, so a grant has to show up in several places at once.
constexpr const char* kShopPanelGuid = "07cf057e41584a778e21a1617a5e1015";
constexpr const char* kLockedSkin = "PersonSkinShopItemConfig_girl_5";  // unlocked at level 5, sold for a video

class ShopPanelRig {
public:
    /// A profile at level index `levelIndex` with 3000 coins; the paged screen is the module's start panel, and
    /// the screen's ads contract is the recording double.
    explicit ShopPanelRig(int levelIndex = 1) {
        engine::LayerSettings::Apply(rig.rt.Rt());
        // The index counts from 0, so index 1 is level number 2 and index 5 is level number 6.
        rig.Start([levelIndex](screens_test::UserModelT& profile) { profile.CurrentLevelIndex().SetValue(levelIndex); });
        rig.User().SetCoinsCount(3000.0);
        rig.User().Save();
        // The binding holds a pointer to the rig's own double, which lives as long as the game
        // does. It is made before Open, so the screen meets the double and not the real ads.
        rig.Project().Rebind<Korvo::Core::Platform::Interfaces::IAds>().FromInstance(&rig.ads);
        auto* ui = rig.rt.Rt().Get<engine::SceneWorld>().FindObjectOfType<Korvo::Modules::Shop::Ui::ShopModuleUi>(true);
        EXPECT_TRUE(ui) << "the shop module is loaded at start";
        // The field is looked up by its name in the type data of the base class and written at its
        // address inside the module's UI, so the cast has to match the field's declared type. If
        // the name is not found, the write is skipped and the test fails later, in Open, with no
        // paged shop.
        const engine::FieldInfo* field =
            engine::TypeOf<Modules::Core::Modules::Scripts::UI::DependedUiBase>().FindField("m_startPanelRef");
        if (ui && field)
            *static_cast<Modules::Core::Modules::Scripts::References::PanelAssetReference*>(field->Address(ui)) =
                Modules::Core::Modules::Scripts::References::PanelAssetReference(kShopPanelGuid);
    }

    // Shows the module on the given tab and steps the game until the panel is shown, for at most
    // 300 steps. A timeout is reported but does not stop the test, so callers assert the returned
    // pointer before they use it. The tests use tab 0 for the album and tab 1 for the skins.
    ShopPanel* Open(int tab) {
        auto args = std::make_shared<ShopModuleShowArgs>();
        args->StartTab = tab;
        // The listener captures the rig, which therefore has to outlive the shown module.
        args->EventShopWindowClosed.AddListener([this] { ++closed; });
        rig.Modules().TryShowModule("ShopModule", args);
        EXPECT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().IsShow(kShopPanelGuid); }, 300)) << "no paged shop";
        // Being shown is not yet the end of opening, so the panel gets one more second before a
        // test touches it.
        rig.rt.StepSeconds(1.0);
        return rig.Ui().TryGetPanel<ShopPanel>(kShopPanelGuid);
    }

    // Searches the cells the tabs controller holds now and skips those without a config. An id
    // that is not among them gives null.
    ShopElement* Cell(ShopPanel& shop, const std::string& id) {
        for (ShopElement* cell : shop.TabsController()->Items())
            if (cell->GetConfig() && cell->GetConfig()->Id() == id) return cell;
        return nullptr;
    }
    // Needs the whole chain of parents to be active. A name with no object also gives false, so an
    // expected false does not prove that the object exists.
    bool Shown(const std::string& name) {
        engine::SceneObject* o = rig.Object(name);
        return o && o->ActiveInHierarchy();
    }
    // Adds 1 for each matching event, as the comparison turns into 0 or 1. An item granted twice
    // therefore gives 2, even if the profile shows one copy.
    int Grants(const std::string& id) {
        int n = 0;
        for (const auto& e : rig.analytics.Named("game_get_skin")) n += e.Param("skin_id") == id;
        return n;
    }

    ScreensRig rig;
    int closed = 0;
};

TEST(ShopPanel, AnItemAboveThePlayersLevelIsLockedWithTheLevelToComplete) {
    ShopPanelRig shop(1);  // level number 2
    ShopPanel* panel = shop.Open(1);
    ASSERT_TRUE(panel);
    ShopElement* cell = shop.Cell(*panel, kLockedSkin);
    ASSERT_TRUE(cell);
    cell->OnSelectItemClick();
    // A locked item can still be selected; only its buttons are withheld.
    EXPECT_EQ(panel->SelectedElement(), cell);
    EXPECT_TRUE(shop.Shown("LockedMark"));
    ASSERT_TRUE(shop.rig.Object("UnlockLevel"));
    auto* text = shop.rig.Object("UnlockLevel")->GetComponent<engine::Text>();
    ASSERT_TRUE(text);
    // The text names the last level to finish, one below the unlock level: 5 - 1 = 4.
    EXPECT_EQ(text->GetText(), "Complete level 4");
    for (const char* button : {"BuyButtonHolder", "AdsButtonHolder", "FreeButtonHolder", "EquipButtonHolder"})
        EXPECT_FALSE(shop.Shown(button)) << button;

    // The cross closes it once; the module hides and the menu comes back.
    panel->ClosePanel();
    panel->ClosePanel();
    // Read without stepping the game, so the event has to be raised within ClosePanel itself, and
    // the second call must not raise it again.
    EXPECT_EQ(shop.closed, 1);
}

TEST(ShopPanel, TheAlbumsPagesComeWithADotEachAndTheFirstIsCurrent) {
    ShopPanelRig shop;
    ShopPanel* panel = shop.Open(0);
    ASSERT_TRUE(panel);
    auto* tabs = panel->TabsController();
    // With a single page the checks on the dots would say little, so the content has to fill at
    // least two.
    ASSERT_GT(tabs->PagesCount(), 1);
    // An assertion and not an expectation, because the loop below indexes the dots by page number.
    ASSERT_EQ(static_cast<int>(tabs->PageMapElements().size()), tabs->PagesCount());
    for (int i = 0; i < tabs->PagesCount(); ++i)
        EXPECT_TRUE(tabs->PageMapElements()[static_cast<std::size_t>(i)]->Object().ActiveInHierarchy()) << "dot " << i;
    EXPECT_TRUE(panel->NextAlbumItemConfig()) << "the album offers its next entry";
}

enum class Answer { Success, SuccessTwice, Closed, Error };
// The name is also the suffix of the generated test, so it has to be unique and made of letters,
// digits or underscores.
struct VideoCase {
    std::string name;
    bool album;
    Answer answer;
};
// Googletest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

class ShopPanelVideoTest : public ::testing::TestWithParam<VideoCase> {};

TEST_P(ShopPanelVideoTest, AVideoGrantsOnlyWhenWatchedAndAtMostOnce) {
    const VideoCase& c = GetParam();
    ShopPanelRig shop(5);  // level number 6: every skin is open
    ShopPanel* panel = shop.Open(c.album ? 0 : 1);
    ASSERT_TRUE(panel);
    std::string id;
    if (c.album) {
        ASSERT_TRUE(panel->NextAlbumItemConfig());
        // Kept before the click, so the later checks are about the entry that was on offer when
        // the video was asked for.
        id = panel->NextAlbumItemConfig()->ShopItemConfig()->Id();
        panel->OnGetRandomItemRewardedClick();
    } else {
        ShopElement* cell = shop.Cell(*panel, kLockedSkin);
        ASSERT_TRUE(cell);
        cell->OnSelectItemClick();
        EXPECT_TRUE(shop.Shown("AdsButtonHolder")) << "an item sold for a video offers the video";
        id = kLockedSkin;
        panel->OnGetItemRewardedClick();
    }
    // One click asks for exactly one video. The next line reads the first entry, so the test stops
    // here if there is none.
    ASSERT_EQ(shop.rig.ads.videos.size(), 1u);
    EXPECT_EQ(shop.rig.ads.videos[0].placement, c.album ? "random_shop_item" : "new_shop_item");
    // Taken before the answer, so a charge made by the reward would show as a difference.
    const double coins = shop.rig.User().CoinsCount();
    switch (c.answer) {
        case Answer::Success: shop.rig.ads.Succeed(); break;
        case Answer::SuccessTwice:
            shop.rig.ads.Succeed();
            shop.rig.ads.Succeed();
            break;
        case Answer::Closed: shop.rig.ads.Close(); break;
        case Answer::Error: shop.rig.ads.Fail("no fill"); break;
    }
    // A close follows each answer, also the first close. In the case answered twice the panel gets
    // success, success, close and still has to grant once.
    shop.rig.ads.Close();
    shop.rig.rt.StepSeconds(3.0);  // the highlight has landed

    // Both success cases expect the same: one copy in the profile and one event. After a close or
    // an error the item has to be absent and the count 0.
    const bool watched = c.answer == Answer::Success || c.answer == Answer::SuccessTwice;
    const auto item = shop.rig.User().GetItem(id);
    EXPECT_EQ(static_cast<bool>(item), watched);
    if (item) {
        EXPECT_DOUBLE_EQ(item->Value(), 1.0) << "one copy";
    }
    EXPECT_EQ(shop.Grants(id), watched ? 1 : 0);
    EXPECT_DOUBLE_EQ(shop.rig.User().CoinsCount(), coins) << "a video costs no coins";
    // Checked for each answer, since a closed or failed video must not leave the panel in its
    // animation either.
    EXPECT_FALSE(panel->IsRandomAnimation());
    if (watched) {
        ASSERT_TRUE(panel->SelectedElement());
        EXPECT_EQ(panel->SelectedElement()->GetConfig()->Id(), id) << "the granted item is selected";
    }
}

// Two kinds of item times four answers give eight tests, named after their case.
INSTANTIATE_TEST_SUITE_P(Shop, ShopPanelVideoTest,
                         ::testing::Values(VideoCase{"ItemWatched", false, Answer::Success},
                                           VideoCase{"ItemAnsweredTwice", false, Answer::SuccessTwice},
                                           VideoCase{"ItemClosed", false, Answer::Closed},
                                           VideoCase{"ItemFailed", false, Answer::Error},
                                           VideoCase{"AlbumWatched", true, Answer::Success},
                                           VideoCase{"AlbumAnsweredTwice", true, Answer::SuccessTwice},
                                           VideoCase{"AlbumClosed", true, Answer::Closed},
                                           VideoCase{"AlbumFailed", true, Answer::Error}),
                         [](const ::testing::TestParamInfo<VideoCase>& info) { return info.param.name; });

}  // namespace

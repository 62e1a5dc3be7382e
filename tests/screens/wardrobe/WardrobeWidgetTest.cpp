// The wardrobe widget's roulettes and buttons: the free spin starts every roulette in turn, continue comes only
// once the last one has stopped, and after a granted video spin the buttons wait for the new spin's end.
#include "screens/wardrobe/WardrobeWidget.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "screens/ScreensTestSupport.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/FieldType.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "gameconfig/GameSignals.h"
#include "levels/fight/WardrobeLevelInfo.h"
#include "meta/shop/ShopTestSupport.h"
#include "publisher/PublisherServices.h"
#include "screens/ScreensTypes.h"
#include "screens/widgets/ButtonWidget.h"

namespace {

using Item = UI::Widgets::AnimationSelectRandomShopItem::RandomProbabilityItem;
using Config = Korvo::Modules::Shop::Configs::Items::AbstractShopItemConfig;
using shop_test::Json;

// Builds a wardrobe screen from a template written as JSON, shows it for a level with three
// one-piece sets, and follows its buttons and roulettes over simulated time. The two builders
// describe a button and a roulette, and the fixture links them to the widget by id. The tests call
// the widget's click handlers directly, answer the recorded video themselves and step the clock
// past each stop. The content has to be written before it is indexed, and the level set before the
// widget is shown.
Json Button(const std::string& name, int id) {
    return {{"name", name}, {"id", id}, {"layer", "UI"},
            {"components", {{{"class", "Engine.UI.RectTransform"}}, {{"class", "Engine.UI.Image"}},
                            {{"class", "Engine.UI.Button"}, {"id", id + 1}},
                            {{"class", "ButtonWidget"}, {"fields", {{"m_button", {{"ref", id + 1}}}}}}}}};
}

// Takes two ids, its own and the next one for its content, so 40 uses 40 and 41. Ids in a template
// must not overlap, which is why the callers leave gaps of ten.
Json Roulette(int id) {
    return {{"name", "Roulette" + std::to_string(id)}, {"id", id}, {"layer", "UI"},
            {"components", {{{"class", "Engine.UI.RectTransform"}},
                            {{"class", "UI.Widgets.AnimationSelectRandomShopItem.AnimationSelectRandomShopItem"},
                             {"fields", {{"m_rouletteContent", {{"ref", id + 1}}}, {"m_startYPosition", 900},
                                         {"m_endYPosition", 100}}}}}},
            {"children", {{{"name", "Content"}, {"id", id + 1}, {"layer", "UI"},
                           {"components", {{{"class", "Engine.UI.RectTransform"}}}}}}}};
}

// Leaves each test with the widget shown and stepped once, before any spin. The ads double is
// empty at that point, so the videos it holds later come from the test's own clicks.
class WardrobeWidgetTest : public ::testing::Test {
protected:
    WardrobeWidgetTest() {
        Screens::RegisterScreensTypes();
        engine::TypeOf<Mono::CustomLevels::WardrobeLevelInfo>();
        // The bus has to be installed before the next line resolves it to declare the game's
        // signals.
        engine::SignalBusInstaller::Install(m_rig.Container());
        Levels::Signals::DeclareGameSignals(*m_rig.Container().Resolve<engine::SignalBus>());
        // Bound under an id, so it answers only those who ask for the ads contract with that same
        // id.
        m_rig.Container().Bind<Korvo::Core::Platform::Interfaces::IAds>().WithId(Publisher::kCallBackAdsId).FromInstance(&m_ads);
        std::vector<std::string> guids;
        // The stars are 1, 2 and 3, so a full outfit counts 6 in the tests below.
        for (const auto& [name, stars] : std::vector<std::pair<std::string, int>>{{"Cap", 1}, {"Shirt", 2}, {"Boots", 3}})
            guids.push_back(m_rig.write.Config(name, "ClothShopItemConfig", {{"Icon", "icn-" + name}, {"m_starsRaiting", stars}}));
        // Each reference gives the id of an object and the component wanted on it. The roulettes
        // are listed as 40, 50, 60, the order in which they start.
        const Json root = {
            {"name", "Wardrobe"}, {"id", 1}, {"layer", "UI"},
            {"components", {{{"class", "Engine.UI.RectTransform"}},
                            {{"class", "WardrobeWidget"},
                             {"fields", {{"m_spinFreeButtonWidget", {{"ref", 10}, {"component", "ButtonWidget"}}},
                                         {"m_spinAdButtonWidget", {{"ref", 20}, {"component", "ButtonWidget"}}},
                                         {"m_continueButtonWidget", {{"ref", 30}, {"component", "ButtonWidget"}}},
                                         {"m_animationSelectRandomShopItems",
                                          {{{"ref", 40}, {"component", "UI.Widgets.AnimationSelectRandomShopItem.AnimationSelectRandomShopItem"}},
                                           {{"ref", 50}, {"component", "UI.Widgets.AnimationSelectRandomShopItem.AnimationSelectRandomShopItem"}},
                                           {{"ref", 60}, {"component", "UI.Widgets.AnimationSelectRandomShopItem.AnimationSelectRandomShopItem"}}}}}}}}},
            {"children", {Button("SpinFree", 10), Button("SpinAd", 20), Button("Continue", 30), Roulette(40), Roulette(50),
                          Roulette(60)}}};
        const std::string guid = shop_test::ContentWriter::GuidOf(999);
        // The temporary stream closes with the statement, so the template is on disk when the
        // folder is indexed.
        std::ofstream(m_rig.ContentFolder() / "Wardrobe.template.json")
            << Json({{"guid", guid}, {"name", "Wardrobe"}, {"type", "template"}, {"root", root}}).dump(1);
        m_rig.IndexContent();
        auto& catalogue = m_rt.Rt().Get<engine::AssetCatalogue>();

        // The level: three sets of one piece each (1, 2 and 3 stars), without the stars bag.
        m_level = m_rt.Create("Level")->AddComponent<Mono::CustomLevels::WardrobeLevelInfo>();
        // With the stars bag off the widget can offer the free spin as soon as it is shown, so no
        // test has to go through the bag first.
        m_level->m_isDisableStars = true;
        for (const std::string& g : guids) {
            Item item;
            engine::Asset* asset = catalogue.LoadNow(*catalogue.FindByGuid(g));
            static_cast<const engine::AssetRefFieldType&>(engine::FieldTypeOf<engine::AssetRef<Config>>())
                .Set(&item.ShopItemConfig, g, asset);
            // One set for each roulette, in the same order. A set with a single piece leaves
            // nothing to chance, so each full spin ends with the same outfit and 6 stars.
            m_level->m_randomProbabilityItemSets.push_back({{item}});
        }
        // The widget takes its sets from the current level, so the level is in place before
        // ShowWidget.
        m_rig.Game().SetAbstractCustomLevelInfo(static_cast<Mono::CustomLevels::AbstractCustomLevelInfo*>(m_level));
        auto* tpl = engine::AssetTraits<engine::TemplateAsset>::Cast(catalogue.LoadNow(*catalogue.FindByGuid(guid)));
        m_widget = engine::Instantiate(*tpl, nullptr, &m_rig.Container())->GetComponent<WardrobeWidget>();
        m_free = m_widget->m_spinFreeButtonWidget.Get();
        m_ad = m_widget->m_spinAdButtonWidget.Get();
        m_continue = m_widget->m_continueButtonWidget.Get();
        m_widget->ShowWidget();
        m_rt.Step();
    }

    // A button counts as offered only when it is both shown and open to clicks. A false result can
    // mean either is missing, so a test that cares about one of them asks for it directly.
    static bool Shown(ButtonWidget* b) { return b->IsShowed().Value() && b->IsInteractable(); }

    engine::TestRuntime m_rt;
    shop_test::ShopRig m_rig{m_rt.Rt()};
    screens_test::VideoAds m_ads;
    Mono::CustomLevels::WardrobeLevelInfo* m_level = nullptr;
    WardrobeWidget* m_widget = nullptr;
    ButtonWidget* m_free = nullptr;
    ButtonWidget* m_ad = nullptr;
    ButtonWidget* m_continue = nullptr;
};

// Each reel turns 3.7 s; the second starts 0.2 s and the third 0.4 s after the first, so they stop in turn, and
// continue comes 2 s after the last one with the outfit's stars counted.
TEST_F(WardrobeWidgetTest, TheFreeSpinStartsTheRoulettesInTurnAndContinueComesAfterTheLast) {
    ASSERT_TRUE(Shown(m_free)) << "without the stars bag the free spin is offered at once";
    EXPECT_FALSE(Shown(m_continue));
    m_widget->OnSpinFreeClicked();
    EXPECT_FALSE(Shown(m_free));
    EXPECT_EQ(m_widget->AnimatedSlotsCount(), 3u);
    // The stops come at 3.7, 3.9 and 4.1 s. At 3.8 s only the first has stopped, at 4.0 s two
    // have, and at 4.2 s all three.
    m_rt.StepSeconds(3.8);
    EXPECT_EQ(m_widget->AnimatedSlotsCount(), 2u) << "the first stopped at 3.7 s";
    // The handler is called past the button, so the widget itself has to refuse it. Were it
    // accepted, the counts below would no longer follow the spin.
    m_widget->OnContinueClicked();  // not offered yet: nothing happens
    m_rt.StepSeconds(0.2);
    EXPECT_EQ(m_widget->AnimatedSlotsCount(), 1u);
    m_rt.StepSeconds(0.2);
    EXPECT_EQ(m_widget->AnimatedSlotsCount(), 0u);
    EXPECT_EQ(m_widget->TotalStarsCount(), 6);
    EXPECT_FALSE(m_continue->IsShowed().Value());
    // The last reel stops at 4.1 s and continue is due 2 s later, at 6.1 s. This step ends at 6.3
    // s.
    m_rt.StepSeconds(2.1);
    EXPECT_TRUE(Shown(m_continue));
    EXPECT_TRUE(Shown(m_ad));
}

// A granted video spin is answered with success and then close: the buttons stay away until the new spin has
// ended, whose end brings them back; the stars start again from 0.
TEST_F(WardrobeWidgetTest, AfterAGrantedVideoSpinTheButtonsWaitForItsEnd) {
    m_widget->OnSpinFreeClicked();
    // Beyond the 6.1 s at which continue appears, so the free spin is over and both buttons are on
    // offer.
    m_rt.StepSeconds(6.5);
    ASSERT_TRUE(Shown(m_ad));
    m_widget->OnSpinAdClicked();
    ASSERT_EQ(m_ads.videos.size(), 1u);
    EXPECT_EQ(m_ads.videos.back().placement, "spin_final");
    m_ads.Succeed();
    m_ads.Close();
    // Read without a step: the reward starts the new spin and clears the stars at once, and the
    // close that follows must not bring the buttons back.
    EXPECT_EQ(m_widget->TotalStarsCount(), 0);
    EXPECT_EQ(m_widget->AnimatedSlotsCount(), 3u);
    EXPECT_FALSE(Shown(m_ad));
    EXPECT_FALSE(Shown(m_continue)) << "continue cannot be pressed while the roulettes turn";
    m_widget->OnContinueClicked();
    // The last reel stops at 4.1 s of the new spin. The video button returns then, while continue
    // still waits its 2 s.
    m_rt.StepSeconds(4.2);
    EXPECT_EQ(m_widget->AnimatedSlotsCount(), 0u);
    EXPECT_TRUE(Shown(m_ad)) << "the end of the spin offers the video spin again";
    // 4.2 + 2.1 = 6.3 s, past the 6.1 s at which continue is due.
    m_rt.StepSeconds(2.1);
    EXPECT_TRUE(Shown(m_continue));
    EXPECT_EQ(m_widget->TotalStarsCount(), 6);
}

// Both buttons go away as soon as the video is asked for, and a close with no success before it
// restores them at once, without a step. No new spin starts, so the stars are not cleared as they
// are after a reward.
TEST_F(WardrobeWidgetTest, AVideoClosedWithoutRewardGivesTheButtonsBack) {
    m_widget->OnSpinFreeClicked();
    m_rt.StepSeconds(6.5);
    m_widget->OnSpinAdClicked();
    EXPECT_FALSE(Shown(m_ad));
    EXPECT_FALSE(Shown(m_continue));
    m_ads.Close();
    EXPECT_TRUE(Shown(m_ad));
    EXPECT_TRUE(Shown(m_continue));
    EXPECT_EQ(m_widget->TotalStarsCount(), 6) << "the outfit stays";
}

}  // namespace

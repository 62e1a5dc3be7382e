// The shop's reel inside its random panel, from the game's content: it spins the icons of the item's shop tab,
// shows the granted item's icon in the result cell and hands the result over once, a second after it settles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Image.h"
#include "fighters/FightersTypes.h"
#include "fighters/pose/PoseTypes.h"
#include "gameconfig/GameConfig.h"
#include "meta/shop/ShopTestSupport.h"
#include "meta/shop/configs/ShopConfig.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "screens/ScreensTypes.h"
#include "screens/shop/random/ShopAnimationSelectRandomItem.h"

namespace {

using UI::Widgets::SelectedRandomRewardItem;

class ShopReelTest : public ::testing::Test {
protected:
    ShopReelTest() {
        // The shop's items reach the fighters' templates (weapon models, persons).
        Fighters::RegisterPoseTypes();
        Fighters::RegisterFightersTypes();
        Screens::RegisterScreensTypes();
        auto& catalogue = m_rt.Rt().Get<engine::AssetCatalogue>();
        catalogue.Index(std::filesystem::path(POSEFIGHT_TEST_DATA "/../../content").lexically_normal());
        m_shopConfig = Load<Korvo::Modules::Shop::Configs::ShopConfig>("Configs/ShopConfig");
        m_set = Load<WeaponSetShopItemConfig>("Shop/WeaponSets/WeaponSetShopItemConfig_Nails_Mace_1");
        m_skin = Load<PersonSkinShopItemConfig>("Shop/Skins/PersonSkinShopItemConfig_girl_3");
        engine::Container& c = m_rig.Container();
        c.BindInstance<::Configs::GameConfig>(&m_gameConfig);
        c.BindInstance<Korvo::Modules::Shop::Configs::ShopConfig>(m_shopConfig);
    }

    template <class T>
    T* Load(const std::string& address) {
        auto& catalogue = m_rt.Rt().Get<engine::AssetCatalogue>();
        const engine::AssetLocation* location = catalogue.FindByAddress(address);
        return location ? engine::AssetTraits<T>::Cast(catalogue.LoadNow(*location)) : nullptr;
    }

    // The reel of the panel template with that guid, injected by the test's container (the panel itself, which
    // the panel manager would show, is left as it is).
    template <class Reel>
    Reel* MakeReel(const std::string& panelGuid) {
        auto& catalogue = m_rt.Rt().Get<engine::AssetCatalogue>();
        const engine::AssetLocation* location = catalogue.FindByGuid(panelGuid);
        auto* asset = location ? engine::AssetTraits<engine::TemplateAsset>::Cast(catalogue.LoadNow(*location)) : nullptr;
        if (!asset) return nullptr;
        engine::SceneObject* panel = engine::Instantiate(*asset, nullptr);
        Reel* reel = panel ? panel->GetComponentInChildren<Reel>(true) : nullptr;
        if (reel) m_rig.Container().Inject(*reel);
        return reel;
    }

    engine::TestRuntime m_rt;
    shop_test::ShopRig m_rig{m_rt.Rt()};
    ::Configs::GameConfig m_gameConfig;
    Korvo::Modules::Shop::Configs::ShopConfig* m_shopConfig = nullptr;
    WeaponSetShopItemConfig* m_set = nullptr;
    PersonSkinShopItemConfig* m_skin = nullptr;
};

// Reel 1.5 s, return 0.7 s, then one more second before the result is handed over, once; the cells show icons
// of the weapon tab, the result cell the granted set's icon with its effects on.
TEST_F(ShopReelTest, TheWeaponReelSpinsTheTabsIconsAndHandsTheResultOverOnceASecondAfterItSettles) {
    ASSERT_TRUE(m_shopConfig && m_set);
    auto* reel = MakeReel<UI::Widgets::ShopAnimationSelectRandomWeaponItem>("17dfc491a5f5a414ebc30f6ba6f5f7ee");
    ASSERT_TRUE(reel);
    std::vector<SelectedRandomRewardItem*> results;
    reel->StartAnimation(*m_set, [&results](SelectedRandomRewardItem* result) { results.push_back(result); });

    std::vector<std::string> tabIcons;
    for (auto* reward : m_shopConfig->GetTabConfig(0)->Items())
        tabIcons.push_back(static_cast<Korvo::Modules::Shop::Configs::Items::AbstractShopItemConfig*>(reward)->Icon);
    EXPECT_EQ(reel->ItemSprites(), tabIcons);
    for (engine::Image* cell : reel->Object().GetComponentsInChildren<engine::Image>(true)) {
        if (cell->Object().Name() != "Icon") continue;
        EXPECT_NE(std::find(tabIcons.begin(), tabIcons.end(), cell->Sprite()), tabIcons.end()) << cell->Sprite();
    }
    SelectedRandomRewardItem* result = reel->CurrentItemIconImage();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->RewardImage()->Sprite(), m_set->Icon);

    m_rt.StepSeconds(2.25);
    EXPECT_TRUE(results.empty()) << "not when the return tween ends";
    m_rt.StepSeconds(0.9);
    EXPECT_TRUE(results.empty());
    m_rt.StepSeconds(0.2);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], result);
    m_rt.StepSeconds(2.0);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(ShopReelTest, TheSkinReelSpinsTheSkinTab) {
    ASSERT_TRUE(m_shopConfig && m_skin);
    auto* reel = MakeReel<UI::Widgets::ShopAnimationSelectRandomPersonSkinItem>("c12e3e8c3f43c493784ac576ec65bbf8");
    ASSERT_TRUE(reel);
    int finished = 0;
    reel->StartAnimation(*m_skin, [&finished](SelectedRandomRewardItem*) { ++finished; });
    EXPECT_EQ(reel->ItemSprites().size(), m_shopConfig->GetTabConfig(1)->Items().size());
    m_rt.StepSeconds(3.5);
    EXPECT_EQ(finished, 1);
}

}  // namespace

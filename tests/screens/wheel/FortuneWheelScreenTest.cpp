// The game's fortune wheel on the shipped content, opened from the main menu's button: the first spin wins the
// forced sector and grants its weapon set once into slot 0; the presentation and the flight to the shop button
// grant nothing more; a skin prize is granted and worn once; coins land once; the free-spin wait is saved at the
// spin, read back after a restart, saved when the app pauses (not again when it quits while paused), kept
// within one period when the clock moves back, and a rewarded video ends it. The menu's button counts down the
// same wait.
#include "screens/wheel/CustomFortuneWheelPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>

#include "engine/LayerSettings.h"
#include "engine/platform/ApplicationState.h"
#include "engine/render/Renderer.h"
#include "framework/utils/HierarchyTools.h"
#include "framework/storage/DateTime.h"
#include "meta/shop/random/RandomSource.h"
#include "meta/wheel/FortuneWheelModule.h"
#include "modules/model/item/shop/WeaponSetItem.h"
#include "modules/rewards/RewardConfig.h"
#include "screens/ScreensTestSupport.h"
#include "screens/menu/CustomMenuPanel.h"
#include "screens/wheel/FortuneWheelButtonWidget.h"

namespace screens_test {
namespace {

using Panel = ProjectAssets::Scripts::Mono::FortuneWheel::CustomFortuneWheelPanel;
using Button = ProjectAssets::Scripts::UI::Widgets::FortuneWheelButtonWidget;
using framework::DateTime;
using framework::TimeSpan;

TimeSpan Hours(double h) { return TimeSpan::FromHours(h); }

/// Draws from scripted queues; an empty queue answers the lowest value.
class WheelRandom final : public Korvo::Modules::Shop::Random::IRandomSource {
public:
    int Range(int min, int) override {
        if (ints.empty()) return min;
        const int v = ints.front();
        ints.pop_front();
        return v;
    }
    float Value() override {
        if (floats.empty()) return 0.0f;
        const float v = floats.front();
        floats.pop_front();
        return v;
    }
    std::deque<int> ints;
    std::deque<float> floats;
};

const DateTime kStart = *DateTime::FromParts(2026, 3, 5, 12, 0, 0, 0, framework::DateTimeKind::Local, 60);

struct WheelRig : ScreensRig {
    using ScreensRig::ScreensRig;
    WheelRandom random;

    /// Starts on a profile at `levelIndex` (the menu shows from the second level on), the wheel clock frozen at
    /// `now`, and steps until the menu shows.
    void Begin(int levelIndex = 1, DateTime now = kStart) {
        engine::LayerSettings::Apply(rt.Rt());  // the prizes' models are on the game's layers
        Project().Bind<Korvo::Modules::Shop::Random::IRandomSource>().FromInstance(&random);
        Start([levelIndex](UserModelT& profile) { profile.CurrentLevelIndex().SetValue(levelIndex); });
        Clock().Freeze(now);
        EXPECT_TRUE(rt.StepUntil([&] { return Ui().IsShow<CustomMenuPanel>(); }, 600)) << "the menu did not show";
        rt.Step(5);
    }
    Korvo::Modules::FortuneWheel::WheelClock& Clock() { return *Project().Resolve<Korvo::Modules::FortuneWheel::WheelClock>(); }
    Button* MenuButton() { return rt.Rt().Get<engine::SceneWorld>().FindObjectOfType<Button>(); }
    Panel* Open() {
        EXPECT_TRUE(Click("FortuneWheelButton"));
        EXPECT_TRUE(rt.StepUntil([&] { return Ui().IsShow<Panel>(); }, 240)) << "the wheel did not show";
        rt.Step(2);
        return Ui().TryGetPanel<Panel>();
    }
    /// Taps the roll button and steps until the disc has stopped.
    void Spin(Panel& panel) {
        EXPECT_TRUE(Click("RollButton"));
        EXPECT_TRUE(panel.IsTurning());
        EXPECT_TRUE(rt.StepUntil([&] { return !panel.IsTurning(); }, 400)) << "the disc did not stop";
    }
    /// Once the claim button is up, the prize's model stands in the holder named `holder` in front of the player:
    /// every renderer on the UI camera's layer, at a finite place, with a box of some size on the canvas.
    void ExpectPrizeShown(const std::string& holder) {
        ASSERT_TRUE(rt.StepUntil([&] { return Object("ClaimButton") != nullptr; }, 300)) << "no claim button";
        rt.Step(60);  // the pop-in has ended
        engine::SceneObject* root = Object(holder);
        ASSERT_NE(root, nullptr);
        const int ui = rt.Rt().Get<engine::SceneWorld>().LayerFromName("UI");
        const auto renderers = root->GetComponentsInChildren<engine::Renderer>(false);
        ASSERT_FALSE(renderers.empty()) << holder << " shows no model";
        for (engine::Renderer* r : renderers) {
            EXPECT_EQ(r->Object().Layer(), ui) << r->Object().Name() << " is not on the UI layer";
            const engine::Bounds box = r->WorldBounds();
            for (int axis = 0; axis < 3; ++axis) EXPECT_TRUE(std::isfinite(box.center[axis])) << r->Object().Name();
        }
        const auto box = Korvo::Core::Utils::HierarchyTools::GetHierarchyBounds(*root);
        EXPECT_GT(box.size.x, 20.0f) << holder << ": the model is too small to see, in canvas units";
        EXPECT_GT(box.size.y, 20.0f) << holder << ": the model is too small to see, in canvas units";
    }
    /// Claims a presented prize and steps until its flight has ended.
    void Claim(Panel& panel) {
        EXPECT_TRUE(rt.StepUntil([&] { return Object("ClaimButton") != nullptr; }, 300)) << "no claim button";
        EXPECT_TRUE(Click("ClaimButton"));
        EXPECT_TRUE(rt.StepUntil([&] { return !panel.IsShowingReward(); }, 300)) << "the prize did not fly away";
    }
    void Close() {
        rt.Step(static_cast<int>(2.2 * 60));
        EXPECT_TRUE(Click("WheelCloseButton"));
        EXPECT_TRUE(StepUntilGone<Panel>(300)) << "the wheel did not close";
        EXPECT_TRUE(rt.StepUntil([&] { return Ui().IsShow<CustomMenuPanel>(); }, 120)) << "the menu did not come back";
        rt.Step(2);
    }
    auto& Data() { return *GameData().Data(); }
    double Owned(const std::string& id) {
        const auto item = User().GetItem(id);
        return item ? item->Value() : 0.0;
    }
    int GetItemEvents(const std::string& id) {
        int n = 0;
        for (const auto& e : analytics.Named("game_get_item")) n += e.Param("item_id") == id;
        return n;
    }
};

TEST(FortuneWheelScreen, TheFirstSpinWinsTheForcedWeaponSetOnceIntoSlotZeroAndStartsTheWait) {
    WheelRig rig;
    rig.Begin();
    ASSERT_NE(rig.MenuButton(), nullptr);
    EXPECT_FALSE(rig.MenuButton()->IsTimerActive()) << "a new profile has its free spin due";
    Panel* panel = rig.Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->CurrentWheel(), nullptr);
    EXPECT_EQ(panel->CurrentWheel()->level_number, 2);
    ASSERT_EQ(panel->WheelItemsList().size(), 8u);
    const std::string reserved = rig.Data().CurrentWeaponOnFortuneWheel.value_or("");
    ASSERT_FALSE(reserved.empty()) << "the Weapon sector reserves the next weapon set";

    rig.Spin(*panel);
    ASSERT_NE(panel->TargetItem(), nullptr);
    EXPECT_EQ(panel->TargetItem()->GiftConfig()->Id(), reserved) << "step 1 wins the first spin";
    // Where the disc stopped, the won sector points up under the pointer.
    float up = std::fmod(panel->DiscAngle() - panel->TargetAngle(), 360.0f);
    if (up < 0) up += 360.0f;
    EXPECT_NEAR(std::min(up, 360.0f - up), 0.0f, 0.05f);

    EXPECT_EQ(rig.Owned(reserved), 1.0);
    const auto set = std::dynamic_pointer_cast<WeaponSetItem>(rig.User().GetItem(reserved));
    ASSERT_TRUE(set);
    EXPECT_EQ(set->SlotIndex, 0);
    EXPECT_FALSE(rig.Data().CurrentWeaponOnFortuneWheel) << "a won reservation is cleared";
    EXPECT_EQ(std::count(rig.Data().ShopItemsOrderWeaponSets.begin(), rig.Data().ShopItemsOrderWeaponSets.end(), reserved), 1);
    EXPECT_EQ(rig.Data().CurrentSpinsCount, 1);
    EXPECT_EQ(rig.Data().LastCurrentTime, Hours(8)) << "the spin saved a full wait";
    EXPECT_EQ(rig.Data().LastGameTime, kStart);
    EXPECT_TRUE(panel->IsTimerActive());
    EXPECT_EQ(rig.analytics.Named("extra_launch_wheel").size(), 1u);

    rig.ExpectPrizeShown("WeaponPrize");
    rig.Claim(*panel);
    EXPECT_EQ(rig.Owned(reserved), 1.0) << "the presentation and the flight grant nothing more";
    ASSERT_EQ(rig.GetItemEvents(reserved), 1);
    EXPECT_EQ(rig.analytics.Named("game_get_item")[0].Param("currency_type"), "free");
    EXPECT_EQ(rig.analytics.Named("game_get_item")[0].Param("placement"), "wheel");

    rig.Clock().Advance(Hours(1));
    rig.Close();
    ASSERT_NE(rig.MenuButton(), nullptr);
    EXPECT_TRUE(rig.MenuButton()->IsTimerActive());
    rig.rt.Step(2);
    EXPECT_EQ(rig.MenuButton()->FireTimeSpan(), Hours(7)) << "the menu counts down the same wait";
}

TEST(FortuneWheelScreen, TheWaitSurvivesARestartAndAPauseAndAClockMovedBackKeepsItWithinAPeriod) {
    modules_test::TempFolder data;
    {
        WheelRig rig(data.Path());
        rig.Begin();
        Panel* panel = rig.Open();
        rig.Spin(*panel);
        rig.Claim(*panel);
        // Paused two hours later: the wait left is saved; quitting while paused saves nothing more.
        rig.Clock().Advance(Hours(2));
        rig.rt.Step();
        rig.rt.Rt().Get<engine::ApplicationState>().SetPaused(true);
        EXPECT_EQ(rig.Data().LastCurrentTime, Hours(6));
        EXPECT_EQ(rig.Data().LastGameTime, kStart + Hours(2));
        rig.Clock().Advance(Hours(1));
        rig.rt.Rt().Get<engine::ApplicationState>().Quit();
        EXPECT_EQ(rig.Data().LastGameTime, kStart + Hours(2)) << "a quit while paused does not save again";
    }
    {
        // Restarted three hours after the pause: three of the six hours are left.
        WheelRig rig(data.Path());
        rig.Begin(1, kStart + Hours(5));
        ASSERT_NE(rig.MenuButton(), nullptr);
        EXPECT_TRUE(rig.MenuButton()->IsTimerActive());
        Panel* panel = rig.Open();
        EXPECT_TRUE(panel->IsTimerActive());
        EXPECT_EQ(panel->FireTimeSpan(), Hours(3));
        // A hide right after the show saves the real wait, not a free spin.
        panel->Hide(false);
        EXPECT_EQ(rig.Data().LastCurrentTime, Hours(3));
    }
    {
        // The clock moved back ten hours: the wait is one full period, never more.
        WheelRig rig(data.Path());
        rig.Begin(1, kStart - Hours(5));
        Panel* panel = rig.Open();
        EXPECT_EQ(panel->FireTimeSpan(), Hours(8));
    }
}

TEST(FortuneWheelScreen, ARewardedSkipEndsTheWaitAndTheNextSpinIsDrawnAndPaysOnce) {
    WheelRig rig;
    rig.Begin();
    Panel* panel = rig.Open();
    rig.Spin(*panel);
    rig.Claim(*panel);
    rig.rt.Step(static_cast<int>(2.2 * 60));  // the skip offer becomes usable again
    EXPECT_TRUE(rig.Click("AdButton"));
    ASSERT_FALSE(rig.ads.videos.empty());
    EXPECT_EQ(rig.ads.videos.back().placement, "wheel_timer_skip");
    rig.ads.Close();
    EXPECT_TRUE(panel->IsTimerActive()) << "a video closed without its reward leaves the wait";
    EXPECT_TRUE(rig.Click("AdButton"));
    rig.ads.Succeed();
    rig.ads.Close();
    EXPECT_FALSE(panel->IsTimerActive());
    EXPECT_EQ(rig.Data().LastCurrentTime, TimeSpan()) << "the ended wait is saved";

    // The next spin is drawn: 0.99 lands in the last ordinary sector (500 coins).
    rig.random.floats = {0.99f};
    const double coins = rig.User().CoinsCount();
    rig.Spin(*panel);
    rig.rt.StepUntil([&] { return !panel->IsShowingReward(); }, 300);
    EXPECT_EQ(rig.User().CoinsCount(), coins + 500.0) << "the coins land once";
    EXPECT_TRUE(panel->IsTimerActive()) << "the spin started a new wait";
}

TEST(FortuneWheelScreen, ASkinPrizeIsGrantedAndWornOnce) {
    WheelRig rig;
    rig.Begin(4);  // level 5: the Skin sector is forced on the first spin
    Panel* panel = rig.Open();
    ASSERT_NE(panel->CurrentWheel(), nullptr);
    EXPECT_EQ(panel->CurrentWheel()->level_number, 5);
    const std::string skin = rig.Data().CurrentSkinOnFortuneWheel.value_or("");
    ASSERT_FALSE(skin.empty());
    rig.Spin(*panel);
    EXPECT_EQ(rig.Owned(skin), 1.0);
    EXPECT_TRUE(rig.User().IsEquippedItem(rig.User().GetItem(skin))) << "a won skin is worn at once";
    EXPECT_FALSE(rig.Data().CurrentSkinOnFortuneWheel);
    rig.ExpectPrizeShown("SkinPrize");
    rig.Claim(*panel);
    EXPECT_EQ(rig.Owned(skin), 1.0);
    EXPECT_EQ(rig.GetItemEvents(skin), 1);
}

}  // namespace
}  // namespace screens_test

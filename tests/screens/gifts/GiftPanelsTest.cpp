// The result-screen gifts on their shipped templates and configs: the bonus progress gift's panel filling from the
// level before to the level after, its next button, free claim, video claim (success, closed, error) and decline,
// each paying at most once; the fill over a run of completed levels; the framework's panel on its own template;
// the stars-bag panel pouring the collected stars, opening a gift, carrying the stars left over to the next
// gift, and ending at once with nothing collected.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/gifts/BonusProgressGiftModule.h"
#include "meta/gifts/CurrencyProgressGftModel.h"
#include "modules/model/item/shop/WeaponSetItem.h"
#include "modules/rewards/RewardConfig.h"
#include "modules/rewards/RewardsResourcesManager.h"
#include "screens/ScreensTestSupport.h"
#include "screens/gifts/BonusProgressGiftPanel.h"
#include "screens/gifts/CurrencyBonusProgressPanel.h"
#include "screens/gifts/CustomBonusProgressGiftPanel.h"
#include "screens/gifts/GiftScreens.h"
#include "screens/panels/StarsBagPanel.h"

namespace screens_test {
namespace {

using GiftPanel = Korvo::Modules::BonusProgressGift::Scripts::CustomBonusProgressGiftPanel;
using FrameworkPanel = Korvo::Modules::BonusProgressGift::Scripts::BonusProgressGiftPanel;
using StarsPanel = UI::Panels::CurrencyBonusProgressPanel;

constexpr const char* kFirstGift = "WeaponSetShopItemConfig_Nails_Axe-1";
constexpr const char* kSecondGift = "PersonSkinShopItemConfig_girl_1";

/// The profile as the result screens find it after level `completed`: the level start set the number from the
/// index, which rises only at the next start.
void AtLevel(UserModelT& profile, int completed) {
    profile.CurrentLevelIndex().SetValue(completed - 1);
    profile.CurrentLevelNumber = completed;
}

struct GiftRig : ScreensRig {
    /// Starts with `completed` as the level just completed and shows the game's gift module as the result screens
    /// do; the panel, or null when the module did not show.
    GiftPanel* Open(int completed) {
        Start([completed](UserModelT& profile) { AtLevel(profile, completed); });
        auto op = Modules().TryShowModule(Korvo::Modules::Gifts::CustomBonusProgressGiftModule::MODULE_NAME);
        if (!op) return nullptr;
        EXPECT_TRUE(rt.StepUntil([&] { return Ui().IsShow<GiftPanel>(); }, 240)) << "the gift panel did not show";
        return Ui().TryGetPanel<GiftPanel>();
    }
    /// Steps through the curtain's second and the bar's fill.
    void Fill() { rt.Step(static_cast<int>(2.4 * 60)); }
    int Granted(const std::string& id) {
        const auto item = User().GetItem(id);
        return item ? static_cast<int>(item->Value()) : 0;
    }
    int Events(const std::string& name) { return static_cast<int>(analytics.Named(name).size()); }
    bool Gone() { return StepUntilGone<GiftPanel>(600); }
    auto& Saved() { return *GameData().Data(); }
};

TEST(ToolProgress, ShowsTheTruncatedPercent) {
    EXPECT_EQ(GiftScreens::ProgressText(0.335f), "33%");
    EXPECT_EQ(GiftScreens::ProgressText(0.999f), "99%");
    EXPECT_EQ(GiftScreens::ProgressText(1.0f), "100%");
    EXPECT_EQ(GiftScreens::ProgressText(0.29f), "29%");
    EXPECT_EQ(GiftScreens::ProgressText(0.0f), "0%");
}

/// The bar over the shipped marks 3 (free), 6, 10 and 15 (video), then every 5 levels.
struct FillCase {
    int completed;
    float before, after;  ///< the bar before and after the level (0..1)
    const char* offer;  ///< the button a full bar shows; null: the next button
    const char* name;
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class GiftFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(GiftFill, FillsFromTheLevelBeforeToTheLevelAfter) {
    const FillCase& c = GetParam();
    GiftRig rig;
    GiftPanel* panel = rig.Open(c.completed);
    ASSERT_NE(panel, nullptr);
    // Sampled through the fill: it never goes below the value before the level, and ends at the value after it.
    float lowest = panel->ToolProgress();
    for (int frame = 0; frame < 150; ++frame) {
        rig.rt.Step();
        lowest = std::min(lowest, panel->ToolProgress());
    }
    EXPECT_GE(lowest, c.before - 1e-4f);
    rig.Fill();
    EXPECT_NEAR(panel->ToolProgress(), c.after, 1e-4f);
    const char* shown = c.offer ? c.offer : "GiftNextButton";
    EXPECT_NE(rig.Object(shown), nullptr) << shown;
    for (const char* other : {"GiftNextButton", "GiftClaimButton", "GiftClaimAdButton"})
        if (std::string(other) != shown) {
            EXPECT_EQ(rig.Object(other), nullptr) << other;
        }
}

INSTANTIATE_TEST_SUITE_P(
    CustomBonusProgressGiftPanel, GiftFill,
    ::testing::Values(FillCase{1, 0.0f, 0.5f, nullptr, "FirstMarkHalf"},
                      FillCase{2, 0.5f, 1.0f, "GiftClaimButton", "FirstMarkFullAndFree"},
                      FillCase{3, 0.0f, 1.0f / 3, nullptr, "OnAMarkTheNextFillStarts"},
                      FillCase{4, 1.0f / 3, 2.0f / 3, nullptr, "BetweenMarks"},
                      FillCase{5, 2.0f / 3, 1.0f, "GiftClaimAdButton", "VideoMarkFull"},
                      FillCase{6, 0.0f, 0.25f, nullptr, "ThirdMarkQuarter"},
                      FillCase{15, 0.0f, 0.2f, nullptr, "PastTheLastMark"},
                      FillCase{19, 0.8f, 1.0f, "GiftClaimAdButton", "DefaultDeltaFull"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CustomBonusProgressGiftPanel, ABarThatIsNotFullFillsAndTheNextButtonClosesWithoutAGift) {
    GiftRig rig;
    GiftPanel* panel = rig.Open(1);  // marks 3, 6, ...: level 1 fills 0 to 1/2
    ASSERT_NE(panel, nullptr);
    rig.Fill();
    EXPECT_FLOAT_EQ(panel->ToolProgress(), 0.5f);
    EXPECT_EQ(TextOf(rig.Object("Percent")), "50%");
    EXPECT_EQ(rig.Object("GiftClaimButton"), nullptr);
    EXPECT_EQ(rig.Object("GiftClaimAdButton"), nullptr);
    ASSERT_TRUE(rig.Click("GiftNextButton"));
    ASSERT_TRUE(rig.Gone());
    EXPECT_EQ(rig.Granted(kFirstGift), 0);
    EXPECT_EQ(rig.Events("game_get_item"), 0);
}

TEST(CustomBonusProgressGiftPanel, TheFirstMarkIsFreeAndGrantsItsGiftOnceIntoTheNextFreeSlot) {
    GiftRig rig;
    GiftPanel* panel = rig.Open(2);  // level 2 fills 1/2 to 1: the free gift of mark 3
    ASSERT_NE(panel, nullptr);
    rig.Fill();
    EXPECT_FLOAT_EQ(panel->ToolProgress(), 1.0f);
    EXPECT_EQ(rig.Object("GiftClaimAdButton"), nullptr) << "a free mark offers no video";
    EXPECT_EQ(rig.Events("offer_show_popup"), 0);
    ASSERT_TRUE(rig.Click("GiftClaimButton"));
    rig.Click("GiftClaimButton");  // a second tap during the flight pays nothing
    ASSERT_TRUE(rig.Gone());
    EXPECT_EQ(rig.Granted(kFirstGift), 1);
    EXPECT_EQ(rig.Events("game_get_item"), 1);
    const auto& order = rig.Saved().ShopItemsOrderWeaponSets;
    EXPECT_EQ(std::count(order.begin(), order.end(), std::string(kFirstGift)), 1);
    EXPECT_EQ(rig.Saved().CurrentBonusProgressGiftId.value_or(""), kSecondGift) << "the next gift is the target";
}

/// How the video answers a claim at the video mark.
enum class Answer { Success, SuccessTwice, ClosedThenDecline, ErrorThenSuccess };
struct VideoCase {
    Answer answer;
    int granted;
    const char* name;
};
void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

class GiftVideo : public ::testing::TestWithParam<VideoCase> {};

TEST_P(GiftVideo, PaysAtMostOnce) {
    const VideoCase& c = GetParam();
    GiftRig rig;
    GiftPanel* panel = rig.Open(5);  // mark 6 (a video mark): level 5 fills 2/3 to 1
    ASSERT_NE(panel, nullptr);
    rig.Fill();
    EXPECT_EQ(rig.Object("GiftClaimButton"), nullptr);
    EXPECT_EQ(rig.Object("GiftNoThanksButton"), nullptr) << "the decline waits 3 s";
    ASSERT_TRUE(rig.Click("GiftClaimAdButton"));
    ASSERT_EQ(rig.ads.videos.size(), 1u);
    EXPECT_EQ(rig.ads.videos.back().placement, "progress_get_item");
    switch (c.answer) {
        case Answer::Success:
            rig.ads.Succeed();
            rig.ads.Close();
            break;
        case Answer::SuccessTwice:
            rig.ads.Succeed();
            rig.ads.Succeed();
            rig.ads.Close();
            rig.ads.Close();
            break;
        case Answer::ClosedThenDecline:
            rig.ads.Close();
            rig.rt.Step(static_cast<int>(3.2 * 60));
            ASSERT_TRUE(rig.Click("GiftNoThanksButton")) << "a closed video gives the decline back";
            break;
        case Answer::ErrorThenSuccess:
            rig.ads.Fail("no fill");
            ASSERT_TRUE(rig.Click("GiftClaimAdButton")) << "an error gives the claim back";
            ASSERT_EQ(rig.ads.videos.size(), 2u);
            rig.ads.Succeed();
            rig.ads.Close();
            break;
    }
    ASSERT_TRUE(rig.Gone());
    // The gift of mark 6 is the first gift not owned: the weapon set.
    EXPECT_EQ(rig.Granted(kFirstGift), c.granted);
    EXPECT_EQ(rig.Events("game_get_item"), c.granted);
    EXPECT_EQ(rig.Events("offer_skip_popup"), c.answer == Answer::ClosedThenDecline ? 1 : 0);
    if (c.answer == Answer::ClosedThenDecline) {
        EXPECT_EQ(rig.Saved().BonusProgressGiftIndex, 1) << "a declined gift moves the target on";
        EXPECT_EQ(rig.Saved().CurrentBonusProgressGiftId.value_or(""), kSecondGift);
    }
}

INSTANTIATE_TEST_SUITE_P(CustomBonusProgressGiftPanel, GiftVideo,
                         ::testing::Values(VideoCase{Answer::Success, 1, "Success"},
                                           VideoCase{Answer::SuccessTwice, 1, "SuccessTwice"},
                                           VideoCase{Answer::ClosedThenDecline, 0, "ClosedThenDecline"},
                                           VideoCase{Answer::ErrorThenSuccess, 1, "ErrorThenSuccess"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CustomBonusProgressGiftPanel, WithEveryGiftOwnedTheModuleDoesNotShow) {
    GiftRig rig;
    rig.Start([](UserModelT& profile) { AtLevel(profile, 2); });
    for (const char* id : {"WeaponSetShopItemConfig_Nails_Axe-1", "PersonSkinShopItemConfig_girl_1",
                           "WeaponSetShopItemConfig_Nails_Axe-Pair", "PersonSkinShopItemConfig_girl_2",
                           "WeaponSetShopItemConfig_Nails_Jedy-Pair"}) {
        auto* rewards = rig.Project().Resolve<::Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager>();
        ASSERT_NE(rewards, nullptr);
        auto* config = rewards->GetGiftConfig(id);
        ASSERT_NE(config, nullptr) << id;
        rig.User().AddItem(config->GetRewardItem(), false, false);
    }
    EXPECT_EQ(rig.Modules().TryShowModule(Korvo::Modules::Gifts::CustomBonusProgressGiftModule::MODULE_NAME), nullptr);
}

TEST(BonusProgressGiftPanel, TheFrameworkPanelHasItsOwnTemplateAndClosesOnce) {
    GiftRig rig;
    rig.Start();
    EXPECT_NE(rig.Ui().GetGuidByPanelType<FrameworkPanel>(), rig.Ui().GetGuidByPanelType<GiftPanel>());
    auto args = std::make_shared<Korvo::Modules::Gifts::BonusProgressGiftModuleShowArgs>();
    args->CompletedLevel = 3;  // marks 3 and 6: level 3 fills 2/3 to 1
    ASSERT_TRUE(rig.Modules().TryShowModule(Korvo::Modules::Gifts::BonusProgressGiftModule::MODULE_NAME, args));
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().IsShow<FrameworkPanel>(); }, 240));
    rig.rt.Step(static_cast<int>(1.3 * 60));
    EXPECT_NE(rig.Object("BonusClaimAdButton"), nullptr) << "a full bar always offers the video";
    EXPECT_EQ(rig.Object("BonusSkipButton"), nullptr) << "the decline waits 3 s";
    rig.rt.Step(static_cast<int>(3.2 * 60));
    ASSERT_TRUE(rig.Click("BonusSkipButton"));
    rig.Click("BonusSkipButton");
    EXPECT_TRUE(rig.StepUntilGone<FrameworkPanel>(600));
    EXPECT_EQ(rig.Events("offer_skip_popup"), 1) << "the panel closes once";
    EXPECT_EQ(rig.Granted(kFirstGift), 0);
}

struct StarsRig : GiftRig {
    /// Starts, puts `stars` in the bag as a level would, and shows the stars-bag gift screen.
    StarsPanel* Pour(int stars, const std::function<void(UserModelT&)>& seed = nullptr) {
        Start(seed);
        GameData().CollectedStars = stars;
        Ui().ShowPanel<StarsPanel>();
        EXPECT_TRUE(rt.StepUntil([&] { return Ui().IsShow<StarsPanel>(); }, 240));
        return Ui().TryGetPanel<StarsPanel>();
    }
};

TEST(CurrencyBonusProgressPanel, NothingCollectedEndsTheScreenAtOnce) {
    StarsRig rig;
    ASSERT_NE(rig.Pour(0), nullptr);
    EXPECT_TRUE(rig.StepUntilGone<StarsPanel>(240)) << "the result screens never wait for ever";
    EXPECT_FALSE(rig.Saved().WasFirstOpen);
}

TEST(CurrencyBonusProgressPanel, TwelveStarsOpenTheFreeFirstGiftAndCarryTwoToTheNextGift) {
    StarsRig rig;
    StarsPanel* panel = rig.Pour(12);  // the first gift needs 10 stars, the second 15
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(rig.rt.StepUntil([&] { return panel->IsGiftShown(); }, 60 * 12)) << "the bar did not fill";
    EXPECT_EQ(panel->StarsFlown(), 10) << "only the stars the bar needs fly";
    EXPECT_EQ(rig.Object("StarsBar"), nullptr) << "the full bar gives way to the gift";
    EXPECT_EQ(rig.Object("StarsGiftAdButton"), nullptr) << "the very first gift is free";
    EXPECT_TRUE(rig.Saved().WasFirstOpen);
    ASSERT_TRUE(rig.Click("StarsGiftFreeButton"));
    rig.Click("StarsGiftFreeButton");  // a second tap during the flight pays nothing
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Object("StarsBar") != nullptr; }, 60 * 5)) << "no second pour";
    EXPECT_EQ(TextOf(rig.Object("Percent")), "0%") << "the next gift's bar starts empty";
    ASSERT_TRUE(rig.StepUntilGone<StarsPanel>(60 * 15)) << "the leftover pour did not end";
    EXPECT_EQ(rig.Granted("WeaponSetShopItemConfig_Nails_Axe-ShieldBag_1"), 1);
    EXPECT_EQ(rig.Saved().LastCurrencyGiftIdFill.value_or(""), "PersonSkinShopItemConfig_girl_3");
    EXPECT_EQ(rig.Saved().CurrentCurrencyOnGift, 2) << "the two stars left over stay with the next gift";
    EXPECT_EQ(rig.GameData().CollectedStars, 0);
}

TEST(CurrencyBonusProgressPanel, ALaterGiftIsOfferedForAVideoAndADeclineSkipsIt) {
    StarsRig rig;
    rig.Start();
    rig.Saved().WasFirstOpen = true;
    rig.GameData().CollectedStars = 10;
    rig.GameData().Save();
    rig.Ui().ShowPanel<StarsPanel>();
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().IsShow<StarsPanel>(); }, 240));
    StarsPanel* panel = rig.Ui().TryGetPanel<StarsPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(rig.rt.StepUntil([&] { return panel->IsGiftShown(); }, 60 * 12));
    EXPECT_EQ(rig.Object("StarsGiftFreeButton"), nullptr);
    EXPECT_EQ(rig.Events("offer_show_popup"), 1);
    ASSERT_TRUE(rig.Click("StarsGiftAdButton"));
    rig.ads.Close();  // closed without a reward: nothing paid, the buttons come back
    rig.rt.Step(static_cast<int>(3.2 * 60));
    ASSERT_TRUE(rig.Click("StarsNoThanksButton"));
    ASSERT_TRUE(rig.StepUntilGone<StarsPanel>(600));
    EXPECT_EQ(rig.Granted("WeaponSetShopItemConfig_Nails_Axe-ShieldBag_1"), 0);
    const auto& skipped = rig.Saved().CurrencySkippedItems;
    EXPECT_EQ(std::count(skipped.begin(), skipped.end(), std::string("WeaponSetShopItemConfig_Nails_Axe-ShieldBag_1")), 1);
}

}  // namespace
}  // namespace screens_test

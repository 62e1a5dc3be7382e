// The not-enough-coins offer on its shipped template: the watch button's video paid once whatever the ads
// answer after it, a closed or failed video giving the buttons back, the refusal after 2 s, the native-ad frame
// while shown and one released hide of the cross-promotion frame per grant or refusal.
#include "screens/panels/OfferWatchAdPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "screens/ScreensTestSupport.h"
#include "screens/panels/CustomCoinsPanel.h"

namespace screens_test {
namespace {

using OfferWatchAdPanel = ProjectAssets::Scripts::UI::Panels::OfferWatchAdPanel;
using CustomCoinsPanel = ::Modules::Core::Modules::Scripts::UI::Panels::CustomCoinsPanel;

/// A started game with the offer shown (and the coin counter, unless told otherwise); the cross-promotion frame
/// carries two hides, so a release shows as one less.
struct OfferRig : ScreensRig {
    OfferWatchAdPanel* offer = nullptr;

    explicit OfferRig(bool counter = true) {
        Start();
        // The level shows the cross-promotion frame 1 s of real time after its lighting scene is up; past that,
        // the frame's hides count only the offer's.
        rt.StepSeconds(1.5);
        if (counter) Show<CustomCoinsPanel>();
        Overlay().SetHTState(false);
        hidesBefore = Overlay().HtNumber();
        offer = Show<OfferWatchAdPanel>();
    }
    int hidesBefore = 0;
    int Released() { return hidesBefore - Overlay().HtNumber(); }
    bool Interactable(engine::Button* b) const { return b && b->Interactable(); }
    double Coins() { return User().CoinsCount(); }
    /// The offer events sent, in order.
    std::vector<SentEvent> Offers() const {
        std::vector<SentEvent> out;
        for (const auto& e : analytics.events)
            // The level's weapon choice reports its own offers under its placement; these are the panel's.
            if (e.name.rfind("offer_", 0) == 0 && e.Param("popup_name") != "get_uberweapon") out.push_back(e);
        return out;
    }
    /// The coins as saved (a fresh read of the stored profile).
    double SavedCoins() {
        User().Load();
        return User().CoinsCount();
    }
};

TEST(OfferWatchAdPanel, ShowsTheWatchButtonForAReadyVideoAndTheRefusalAfterTwoSecondsWithTheNativeFrameOn) {
    OfferRig rig;
    engine::Button* watch = rig.offer->ShowAdButton();
    engine::Button* refuse = rig.offer->NoThanksButton();
    EXPECT_EQ(watch->GetTransform().LocalScale().x, 1.0f);
    EXPECT_TRUE(rig.Interactable(watch));
    EXPECT_FALSE(refuse->Object().ActiveSelf()) << "no way out for the first 2 s";
    EXPECT_TRUE(rig.Overlay().YuansState()) << "the native-ad frame is on while the offer shows";
    // The show's own 0.3 s animation has passed already.
    rig.rt.StepSeconds(1.5);
    EXPECT_FALSE(refuse->Object().ActiveSelf());
    rig.rt.StepSeconds(0.4);
    EXPECT_TRUE(refuse->Object().ActiveSelf());
    const auto offers = rig.Offers();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers.front().name, "offer_show_popup");
    EXPECT_EQ(offers.front().Param("popup_name"), "not_enough_money");
}

TEST(OfferWatchAdPanel, WithoutAReadyVideoTheWatchButtonHasNoSize) {
    ScreensRig rig;
    rig.Host().SetAnswer("isAdReady", false);
    rig.Start();
    auto* offer = rig.Show<OfferWatchAdPanel>();
    EXPECT_EQ(offer->ShowAdButton()->GetTransform().LocalScale().x, 0.0f);
}

// Each way the video can end, and what a second answer after it changes: nothing is paid twice, and after a grant
// neither a close nor an error gives the buttons back or hides the popup a second time.
enum class Answer { Success, SuccessTwice, SuccessThenClosed, Closed, Error };
struct VideoCase {
    const char* name;
    std::vector<Answer> answers;
    bool counter;  ///< the coin counter is shown
    bool paid;
};
void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

class OfferVideo : public ::testing::TestWithParam<VideoCase> {};

TEST_P(OfferVideo, PaysAtMostOnceAndLeavesOnlyAfterAGrant) {
    const VideoCase& c = GetParam();
    OfferRig rig(c.counter);
    rig.Click("OfferWatchButton");
    ASSERT_EQ(rig.ads.videos.size(), 1u);
    EXPECT_EQ(rig.ads.videos.back().placement, "not_enough_money");
    EXPECT_FALSE(rig.Interactable(rig.offer->ShowAdButton())) << "both buttons wait for the answer";
    EXPECT_FALSE(rig.Interactable(rig.offer->NoThanksButton()));

    for (Answer a : c.answers) {
        if (a == Answer::Success || a == Answer::SuccessTwice || a == Answer::SuccessThenClosed) rig.ads.Succeed();
        if (a == Answer::SuccessTwice) rig.ads.Succeed();
        if (a == Answer::SuccessThenClosed || a == Answer::Closed || a == Answer::Success) rig.ads.Close();
        if (a == Answer::Error) rig.ads.Fail("no fill");
    }
    EXPECT_EQ(rig.Coins(), c.paid ? 500.0 : 0.0);
    EXPECT_EQ(rig.SavedCoins(), c.paid ? 500.0 : 0.0) << "the grant is saved at once";
    EXPECT_EQ(rig.Released(), c.paid ? 1 : 0);
    EXPECT_EQ(rig.offer->Received(), c.paid);
    if (!c.paid) {
        EXPECT_TRUE(rig.Interactable(rig.offer->ShowAdButton())) << "a video without reward gives the buttons back";
        rig.rt.StepSeconds(3);
        EXPECT_TRUE(rig.Ui().IsShow<OfferWatchAdPanel>());
        return;
    }
    EXPECT_FALSE(rig.Interactable(rig.offer->ShowAdButton()));
    EXPECT_FALSE(rig.Interactable(rig.offer->NoThanksButton()));
    if (!c.counter) {
        EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Warning, OfferWatchAdPanel::kSoftMoneyWarning));
    }
    // With the counter the popup waits for the last coin; without, it goes at once.
    if (c.counter) {
        rig.rt.StepSeconds(1.0);
        EXPECT_TRUE(rig.Ui().IsShow<OfferWatchAdPanel>()) << "the coins are still flying";
    }
    ASSERT_TRUE(rig.StepUntilGone<OfferWatchAdPanel>());
    EXPECT_FALSE(rig.Overlay().YuansState()) << "the native-ad frame goes with the offer";
    EXPECT_EQ(rig.Released(), 1) << "one release, also after the popup went";
    if (c.counter) {
        EXPECT_EQ(TextOf(rig.Object("CoinsValue")), "500.00");
    }
}

INSTANTIATE_TEST_SUITE_P(
    OfferWatchAdPanel, OfferVideo,
    ::testing::Values(VideoCase{"SuccessWithTheCounter", {Answer::Success}, true, true},
                      VideoCase{"SuccessWithoutTheCounter", {Answer::Success}, false, true},
                      VideoCase{"ASecondSuccess", {Answer::SuccessTwice}, true, true},
                      VideoCase{"SuccessThenAnError", {Answer::Success, Answer::Error}, true, true},
                      VideoCase{"ClosedWithoutReward", {Answer::Closed}, true, false},
                      VideoCase{"AnError", {Answer::Error}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OfferWatchAdPanel, AfterAGrantTheWatchButtonAsksForNoSecondVideo) {
    OfferRig rig;
    rig.Click("OfferWatchButton");
    rig.ads.Succeed();
    rig.offer->OnShowAdButtonClick();
    EXPECT_EQ(rig.ads.videos.size(), 1u);
    EXPECT_EQ(rig.Coins(), 500.0);
}

TEST(OfferWatchAdPanel, TheRefusalSkipsHidesAndReleasesOneHide) {
    OfferRig rig;
    rig.rt.StepSeconds(2.1);
    ASSERT_TRUE(rig.Click("OfferNoThanksButton"));
    rig.Click("OfferNoThanksButton");  // a second tap on the way out does nothing
    EXPECT_EQ(rig.Released(), 1);
    ASSERT_TRUE(rig.StepUntilGone<OfferWatchAdPanel>());
    EXPECT_EQ(rig.Coins(), 0.0);
    EXPECT_EQ(rig.Released(), 1);
    std::vector<std::string> names;
    for (const auto& e : rig.Offers()) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"offer_show_popup", "offer_skip_popup"}));
    EXPECT_FALSE(rig.Overlay().YuansState());
}

}  // namespace
}  // namespace screens_test

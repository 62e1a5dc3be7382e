// The choose-person panel on its shipped template: the choosing starts once the task card's curtain has risen,
// the tutorial finger goes at the first touch for the rest of the show, finger moves go out as the wheel's
// signals, and a selection fires "chose_person_select" once, by the plain button or after a rewarded video,
// whatever the video reports after its reward.
#include "screens/choose/ChoosePersonPanel.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/FingerGestures.h"
#include "gameconfig/GameSignals.h"
#include "screens/ScreensTestSupport.h"
#include "screens/widgets/ButtonWidget.h"

namespace screens_test {
namespace {

using ChoosePersonPanel = ProjectAssets::Scripts::UI::Panels::ChoosePersonPanel;
namespace Signals = Levels::Signals;

// Subscribes before the panel is shown, so no signal sent during the show is missed, and records
// the finger signals in the order they arrive.
struct ChooseRig : ScreensRig {
    ChoosePersonPanel* panel = nullptr;
    int selects = 0;
    std::vector<engine::Vec2> downs, moves, ups;
    std::vector<engine::SignalToken> tokens;

    ChooseRig() {
        Start();
        // The callbacks capture this rig, so their tokens are kept and the destructor can end the
        // subscriptions before the rig goes.
        tokens.push_back(Bus().Subscribe<Signals::ChoosePersonPanelPayload>(
            Signals::kChosePersonSelect, [this](const Signals::ChoosePersonPanelPayload& p) {
                // The payload is the panel itself. The member is read when the signal arrives, not
                // when the subscription is made, at which time it is still null.
                EXPECT_EQ(p, panel);
                ++selects;
            }));
        tokens.push_back(Bus().Subscribe<engine::Vec2>(Signals::kChosePersonFingerDown,
                                                       [this](const engine::Vec2& v) { downs.push_back(v); }));
        tokens.push_back(Bus().Subscribe<engine::Vec2>(Signals::kChosePersonFingerUpdate,
                                                       [this](const engine::Vec2& v) { moves.push_back(v); }));
        tokens.push_back(Bus().Subscribe<engine::Vec2>(Signals::kChosePersonFingerUp,
                                                       [this](const engine::Vec2& v) { ups.push_back(v); }));
        panel = Show<ChoosePersonPanel>();
    }
    // This body runs before the base rig is torn down, so the bus is still there to unsubscribe
    // from.
    ~ChooseRig() {
        for (auto& t : tokens) Bus().Unsubscribe(t);
    }
    // Takes the tutorial finger turning active as the sign that the choosing has begun, and gives
    // it up to 900 steps. A touch hides the finger for the rest of the show, so call this before
    // the first touch; afterwards it would run out and return false.
    bool Choosing() {
        return rt.StepUntil([&] { return panel->TutorFinger() && panel->TutorFinger()->ActiveSelf(); }, 900);
    }
    // A null button reads as not interactable, so a test that expects true also proves the button
    // exists.
    bool Interactable(::ButtonWidget* b) const { return b && b->IsInteractable(); }
};

// Before the curtain has risen neither button can be pressed and the finger is hidden. The test
// then makes one whole touch and checks what each of its phases sends.
TEST(ChoosePersonPanel, StartsChoosingOnceTheTaskCurtainHasRisenAndTheFirstTouchHidesTheFingerForGood) {
    ChooseRig rig;
    ASSERT_NE(rig.panel, nullptr);
    EXPECT_FALSE(rig.Interactable(rig.panel->SelectButton()));
    EXPECT_FALSE(rig.Interactable(rig.panel->SelectButtonForRv()));
    EXPECT_FALSE(rig.panel->TutorFinger()->ActiveSelf()) << "no finger before the task card is up";
    ASSERT_TRUE(rig.Choosing());

    engine::Finger finger;
    // Position and delta are given different values, so the checks can tell which one a signal
    // carries: down and up send the position (300, 400), the update sends the delta (-12, 0).
    finger.screenPosition = {300.0f, 400.0f};
    finger.screenDelta = {-12.0f, 0.0f};
    rig.panel->OnFingerDown(finger);
    rig.panel->OnFingerUpdate(finger);
    rig.panel->OnFingerUp(finger);
    EXPECT_FALSE(rig.panel->TutorFinger()->ActiveSelf());
    EXPECT_EQ(rig.downs, (std::vector<engine::Vec2>{{300.0f, 400.0f}}));
    EXPECT_EQ(rig.moves, (std::vector<engine::Vec2>{{-12.0f, 0.0f}}));
    EXPECT_EQ(rig.ups, (std::vector<engine::Vec2>{{300.0f, 400.0f}}));
    // Starts the choosing a second time within the same show, to prove that the touch is
    // remembered.
    rig.panel->StartChoosingPerson();
    EXPECT_FALSE(rig.panel->TutorFinger()->ActiveSelf()) << "the finger does not come back during the show";
}

// Three presses, two through the button and one straight to the handler, must come to one
// selection.
TEST(ChoosePersonPanel, TwoQuickTapsOnThePlainButtonSelectOnce) {
    ChooseRig rig;
    ASSERT_TRUE(rig.Choosing());
    // The rewarded button is shown first and the plain one after it, so the checks also prove that
    // the second call takes the first button out of use.
    rig.panel->ShowSelectButtonForRv();
    rig.panel->ShowSelectButton();
    EXPECT_TRUE(rig.Interactable(rig.panel->SelectButton()));
    EXPECT_FALSE(rig.Interactable(rig.panel->SelectButtonForRv()));
    rig.rt.Step(20);
    ASSERT_TRUE(rig.Click("SelectButton"));
    // The result is ignored on purpose: after the first press the button may no longer take a
    // click, and the selection count is what matters.
    rig.Click("SelectButton");
    // Calls the handler past whatever the button itself would refuse, so here the panel's own
    // state has to keep the count at 1.
    rig.panel->OnSelectBtnClicked();
    EXPECT_EQ(rig.selects, 1);
    EXPECT_TRUE(rig.panel->IsSelectedPerson());
    EXPECT_FALSE(rig.Interactable(rig.panel->SelectButton()));
    rig.panel->ShowSelectButton();
    EXPECT_FALSE(rig.Interactable(rig.panel->SelectButton())) << "no button comes back once selected";
}

// The two ways a video can end without paying. The test below runs once for each.
enum class VideoEnd { Closed, Failed };

class RewardedSelect : public ::testing::TestWithParam<VideoEnd> {};

// A video that does not pay brings the rewarded button back; the next one that pays selects once, and its
// close reported afterwards changes nothing.
TEST_P(RewardedSelect, AnUnpaidVideoGivesTheButtonBackAndAPaidOneSelectsOnce) {
    ChooseRig rig;
    ASSERT_TRUE(rig.Choosing());
    rig.panel->ShowSelectButtonForRv();
    EXPECT_TRUE(rig.panel->IsShowSelectButtonForRv());
    rig.rt.Step(20);
    rig.panel->OnSelectBtnForRvClicked();
    ASSERT_EQ(rig.ads.videos.size(), 1u);
    EXPECT_EQ(rig.ads.videos.back().placement, "task_level_premium_skin");
    EXPECT_FALSE(rig.Interactable(rig.panel->SelectButtonForRv()));
    rig.panel->OnSelectBtnForRvClicked();
    EXPECT_EQ(rig.ads.videos.size(), 1u) << "no second video while one runs";
    // The parameter decides just how this first video ends. Everything after it is expected to be
    // the same in both runs.
    if (GetParam() == VideoEnd::Closed)
        rig.ads.Close();
    else
        rig.ads.Fail("no fill");
    EXPECT_EQ(rig.selects, 0);
    EXPECT_FALSE(rig.panel->IsSelectedPerson());
    EXPECT_TRUE(rig.Interactable(rig.panel->SelectButtonForRv()));

    rig.rt.Step(20);
    rig.panel->OnSelectBtnForRvClicked();
    ASSERT_EQ(rig.ads.videos.size(), 2u);
    rig.ads.Succeed();
    // Counted before the close is reported, so the selection follows from the reward and does not
    // wait for the video to close.
    EXPECT_EQ(rig.selects, 1);
    // A close and a second reward after the payment: neither may select again or bring the
    // rewarded button back.
    rig.ads.Close();
    rig.ads.Succeed();
    EXPECT_EQ(rig.selects, 1);
    EXPECT_TRUE(rig.panel->IsSelectedPerson());
    EXPECT_FALSE(rig.Interactable(rig.panel->SelectButtonForRv()));
}

// Names the runs Closed and Failed in the test output, in place of the index numbers gtest would
// give them.
INSTANTIATE_TEST_SUITE_P(ChoosePersonPanel, RewardedSelect, ::testing::Values(VideoEnd::Closed, VideoEnd::Failed),
                         [](const auto& info) { return info.param == VideoEnd::Closed ? "Closed" : "Failed"; });

// The button is kept but scaled to 0, while the plain button stays at its full scale of 1, so a
// person can still be selected without a video.
TEST(ChoosePersonPanel, WithoutAReadyVideoTheRewardedButtonHasNoSize) {
    ScreensRig rig;
    // The answer has to be in place before the panel is shown. ChooseRig shows it in its
    // constructor and leaves no room for this, so the plain rig is used.
    rig.Host().SetAnswer("isAdReady", false);
    rig.Start();
    auto* panel = rig.Show<ChoosePersonPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->SelectButtonForRv()->GetTransform().LocalScale().x, 0.0f);
    EXPECT_EQ(panel->SelectButton()->GetTransform().LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace screens_test

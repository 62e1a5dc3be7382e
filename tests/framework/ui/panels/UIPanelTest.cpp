/*
 * Checks how a panel moves between its states and subscription stages, how it drives its
 * animators, and how it keeps typed data. Most tests build a panel with MakePanel and call
 * Initialize, ShowPanel, HidePanel and DeInitialize on it directly, in that order. A panel without
 * animators changes state inside those calls, while an animated one needs the runtime stepped
 * until its animators arrive. The last test goes through the manager instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/reactive/Observable.h"
#include "framework/ui/panels/PanelTestSupport.h"

namespace PanelTests {
namespace {

/// A panel instantiated straight from its template through the project container (no manager, no layer).
template <class T>
T* MakePanel(PanelRuntime& p, const std::string& guid) {
    // Null comes back for an unknown guid, an asset that is not a template, a failed instantiation
    // or a root without a T, so tests assert the result before using it.
    const engine::AssetLocation* location = p.Catalogue().FindByGuid(guid);
    auto* asset = location ? dynamic_cast<engine::TemplateAsset*>(p.Catalogue().LoadNow(*location)) : nullptr;
    if (!asset) return nullptr;
    engine::SceneObject* root = engine::Instantiate(*asset, nullptr, &p.Container());
    return root ? root->GetComponent<T>() : nullptr;
}

// The index follows the panel's own animator list and must be within it.
engine::Animator* AnimatorOf(const UIPanel& panel, std::size_t index) { return panel.Animators()[index].GetAnimator(); }

// No frame is stepped here, so each change has to be complete when the call returns. The handlers
// record the panel's state at the moment of the signal; seeing Show and Hide, not Showing and
// Hiding, proves the state is set before the signal goes out.
TEST(UIPanel, WithoutAnimatorsIsShownWhenShowPanelReturnsAndTheSignalSeesIt) {
    PanelRuntime p;
    auto* panel = MakePanel<PlainPanel>(p, kPlainGuid);
    ASSERT_NE(panel, nullptr);
    std::vector<PanelState> seen;
    p.Bus().Subscribe<Signals::ShowPanelSignal>([&](const Signals::ShowPanelSignal& s) {
        EXPECT_EQ(s.Panel(), panel);
        seen.push_back(s.Panel()->State());
    });
    p.Bus().Subscribe<Signals::HidePanelSignal>([&](const Signals::HidePanelSignal& s) { seen.push_back(s.Panel()->State()); });
    EXPECT_EQ(panel->State(), PanelState::Hide);
    EXPECT_EQ(panel->CurrentSubscriptionStage(), SubscriptionStage::None);
    panel->Initialize();
    EXPECT_EQ(panel->CurrentSubscriptionStage(), SubscriptionStage::Inactive);
    panel->ShowPanel(false);
    EXPECT_EQ(panel->State(), PanelState::Show);
    EXPECT_EQ(panel->CurrentSubscriptionStage(), SubscriptionStage::Show);
    panel->HidePanel(false);
    EXPECT_EQ(panel->State(), PanelState::Hide);
    EXPECT_EQ(panel->CurrentSubscriptionStage(), SubscriptionStage::Inactive);
    EXPECT_EQ(seen, (std::vector<PanelState>{PanelState::Show, PanelState::Hide}));
    panel->DeInitialize();
    EXPECT_EQ(panel->CurrentSubscriptionStage(), SubscriptionStage::None);
}

TEST(UIPanel, AnimatorsStartAfterTheirDelayAndTheStateWaitsForEveryOne) {
    PanelRuntime p;
    // With 0.1 s per frame, the second animator's 0.3 s delay ends on the third step.
    p.rt.SetFrameDelta(0.1f);
    auto* panel = MakePanel<AnimatedPanel>(p, kAnimatedGuid);
    ASSERT_NE(panel, nullptr);
    engine::Animator* first = AnimatorOf(*panel, 0);
    engine::Animator* second = AnimatorOf(*panel, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    std::vector<PanelState> signalled;
    p.Bus().Subscribe<Signals::ShowPanelSignal>(
        [&](const Signals::ShowPanelSignal& s) { signalled.push_back(s.Panel()->State()); });

    panel->Initialize();
    panel->ShowPanel(false);
    EXPECT_EQ(signalled, std::vector<PanelState>{PanelState::Showing});
    EXPECT_TRUE(first->GetBool("play_show"));  // delay 0: triggered inside ShowPanel
    EXPECT_FALSE(second->GetBool("play_show"));
    // The alignment is still at its default, so the config's parameters are written together with
    // the trigger after the delay, not up front in ShowPanel.
    EXPECT_EQ(second->GetInteger("horizontal_align"), 0);

    p.rt.Step(2);  // 0.2 s: the second animator still waits
    EXPECT_FALSE(second->GetBool("play_show"));
    EXPECT_TRUE(second->IsInState(0, "ui_panel_anim_hide"));
    p.rt.Step();  // 0.3 s reached: triggered and moving (slide from the left, as its config asks)
    EXPECT_EQ(second->GetInteger("horizontal_align"), 1);
    EXPECT_TRUE(second->IsInState(0, "show_slide_left"));
    EXPECT_EQ(panel->State(), PanelState::Showing);

    // The first reaches its shown state long before the second; the panel waits for both.
    ASSERT_TRUE(p.rt.StepUntil([&] { return first->IsInState(0, "ui_panel_anim_show"); }, 10));
    EXPECT_EQ(panel->State(), PanelState::Showing);
    ASSERT_TRUE(p.rt.StepUntil([&] { return panel->State() == PanelState::Show; }, 10));
    EXPECT_TRUE(second->IsInState(0, "ui_panel_anim_show"));
    EXPECT_TRUE(panel->Animators()[0].IsShow());
    EXPECT_FALSE(panel->Animators()[1].IsHide());
}

// The guid is held by address, not copied, so it must point to a string that outlives the whole
// suite.
struct SpeedCase {
    const char* name;
    const std::string* guid;
    bool instant;
    bool hide;
    float speed;
    bool useInstance;
    int frames;  // frames within which the state is reached; 0: still moving after a second
};
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class UIPanelAnimatorParameters : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(UIPanelAnimatorParameters, FollowTheConfigAndTheInstantFlag) {
    const SpeedCase& c = GetParam();
    PanelRuntime p;
    auto* panel = MakePanel<AnimatedPanel>(p, *c.guid);
    ASSERT_NE(panel, nullptr);
    panel->Initialize();
    // A hide has to start from a shown panel. The instant show gets it there quickly, and waiting
    // for Show makes sure that play_show has been used up before the hide's parameters are read.
    if (c.hide) {
        panel->ShowPanel(true);
        ASSERT_TRUE(p.rt.StepUntil([&] { return panel->State() == PanelState::Show; }, 30));
        panel->HidePanel(c.instant);
    } else {
        panel->ShowPanel(c.instant);
    }
    engine::Animator* animator = AnimatorOf(*panel, 0);
    // These reads come before the next step, while the new trigger is still pending.
    EXPECT_FLOAT_EQ(animator->Speed(), c.speed);
    EXPECT_EQ(animator->GetBool("use_instance"), c.useInstance);
    EXPECT_EQ(animator->GetBool(c.hide ? "play_hide" : "play_show"), true);
    EXPECT_EQ(animator->GetBool(c.hide ? "play_show" : "play_hide"), false);
    const auto target = c.hide ? PanelState::Hide : PanelState::Show;
    if (c.frames > 0) {
        EXPECT_TRUE(p.rt.StepUntil([&] { return panel->State() == target; }, c.frames));
    } else {
        // At speed 0.01, sixty frames advance the animation by only 60 * 0.01 = 0.6 of a normal
        // frame, so the fade must still be running.
        p.rt.Step(60);
        EXPECT_NE(panel->State(), target);
        EXPECT_TRUE(animator->IsInState(0, "show_fade"));
    }
}

// The instant argument forces speed 0 and use_instance. The last case passes false yet expects
// use_instance with speed 2.5, because there the config itself asks for the instant hide. The 45
// frames of the normal show also have to cover the second animator's delay, since the panel waits
// for both.
INSTANTIATE_TEST_SUITE_P(
    UIPanel, UIPanelAnimatorParameters,
    ::testing::Values(SpeedCase{"InstantShowRunsAtSpeedZero", &kSpeedZeroGuid, true, false, 0.0f, true, 2},
                      SpeedCase{"NormalShowRunsAtTheConfigSpeed", &kAnimatedGuid, false, false, 1.0f, false, 45},
                      SpeedCase{"ConfigSpeedZeroGivesAHundredth", &kSpeedZeroGuid, false, false, 0.01f, false, 0},
                      SpeedCase{"InstantHideRunsAtSpeedZero", &kSpeedZeroGuid, true, true, 0.0f, true, 2},
                      SpeedCase{"ConfigInstantHideKeepsItsSpeed", &kSpeedZeroGuid, false, true, 2.5f, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UIPanel, HideDuringTheShowStopsTheShowAndNeverReachesShow) {
    PanelRuntime p;
    auto* panel = MakePanel<AnimatedPanel>(p, kAnimatedGuid);
    ASSERT_NE(panel, nullptr);
    panel->Initialize();
    panel->ShowPanel(false);
    // Three frames are fewer than the second animator's delay, so the hide arrives with one
    // animator moving and the other still waiting.
    p.rt.Step(3);
    ASSERT_EQ(panel->State(), PanelState::Showing);
    panel->HidePanel(false);
    EXPECT_EQ(panel->State(), PanelState::Hiding);
    std::vector<PanelState> states;
    // The state is recorded after every frame, so even a single frame of Show on the way to Hide
    // would be caught. The limit of 90 keeps a stuck hide from looping forever.
    for (int i = 0; i < 90 && panel->State() != PanelState::Hide; ++i) {
        p.rt.Step();
        states.push_back(panel->State());
    }
    EXPECT_EQ(panel->State(), PanelState::Hide);
    EXPECT_EQ(std::count(states.begin(), states.end(), PanelState::Show), 0);
    // The delayed second animator was never asked to show: its show was cut short with the routine.
    EXPECT_TRUE(panel->Animators()[1].IsHide());
    EXPECT_FALSE(panel->IsAnimating());
}

// A subscription belongs to the stage that is current when it is made. The value 1 reaches both
// lists, 2 comes after HidePanel and reaches only the one made after Initialize, and 3 comes after
// DeInitialize and reaches neither. No frame is stepped, so the subscriptions must end inside
// those calls.
TEST(UIPanel, SubscriptionsEndWithTheStageTheyWereMadeIn) {
    PanelRuntime p;
    auto* panel = MakePanel<AnimatedPanel>(p, kMissingAnimatorGuid);
    ASSERT_NE(panel, nullptr);
    engine::Subject<int> source;
    std::vector<int> whileInitialised, whileShown;
    panel->Initialize();
    panel->SubscribeNow(source, whileInitialised);
    panel->ShowPanel(false);
    panel->SubscribeNow(source, whileShown);
    source.OnNext(1);
    panel->HidePanel(false);
    source.OnNext(2);
    panel->DeInitialize();
    source.OnNext(3);
    EXPECT_EQ(whileInitialised, (std::vector<int>{1, 2}));
    EXPECT_EQ(whileShown, std::vector<int>{1});
}

// Null is accepted and leaves Data() null, a matching record is exposed with its own type, and a
// record of another class logs an error and throws std::bad_cast.
TEST(UiPanel, TypedDataFollowsTheRecordAndRejectsAnotherClass) {
    PanelRuntime p;
    p.rt.ExpectError("ERROR: UIPanel: 'TypedPanel': data PanelTests.OtherData is not a PanelTests.CountData");
    auto* panel = MakePanel<TypedPanel>(p, kTypedGuid);
    ASSERT_NE(panel, nullptr);
    panel->Initialize(nullptr);
    EXPECT_EQ(panel->Data(), nullptr);
    auto count = std::make_shared<CountData>(4);
    panel->UpdatePanel(count);
    ASSERT_NE(panel->Data(), nullptr);
    EXPECT_EQ(panel->Data()->count, 4);
    EXPECT_THROW(panel->UpdatePanel(std::make_shared<OtherData>()), std::bad_cast);
    EXPECT_TRUE(p.rt.Log().Contains(engine::log::Level::Error, "is not a "));
    // A record is handed over again so that the null below shows DeInitialize letting go of it.
    panel->Initialize(count);
    panel->DeInitialize();
    EXPECT_EQ(panel->Data(), nullptr);
}

TEST(UIPanel, InvokeHidePanelHidesThroughTheManagerByItsOwnId) {
    PanelRuntime p;
    UIManager& m = p.Manager();
    m.ShowPanel(kPlainGuid);
    ASSERT_TRUE(p.rt.StepUntil([&] { return m.IsShow(kPlainGuid); }, 10));
    int hidden = 0;
    // The callback must fire for the wait to end, and by then the manager must no longer hold the
    // panel under this guid.
    m.TryGetPanel(kPlainGuid)->InvokeHidePanel([&] { ++hidden; });
    ASSERT_TRUE(p.rt.StepUntil([&] { return hidden == 1; }, 10));
    EXPECT_EQ(m.TryGetPanel(kPlainGuid), nullptr);
}

}  // namespace
}  // namespace PanelTests

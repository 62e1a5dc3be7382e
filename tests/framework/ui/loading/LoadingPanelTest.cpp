// The loading overlay and its awaiter, frame by frame through the panel manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reactive/Disposable.h"
#include "engine/scene/SceneWorld.h"
#include "engine/ui/Image.h"
#include "framework/ui/loading/LoadingPanel.h"
#include "framework/ui/loading/UILoadingAwaiter.h"
#include "framework/ui/signals/PanelSignals.h"
#include "framework/ui/support/UiKitRig.h"

namespace FrameworkTests {
namespace {

using Dizo::UI::MessageBoards::LoadingPanel;
using uikit::UiKitRig;
namespace Signals = Korvo::Modules::Core::Ui::Scripts::Signals;

constexpr double kFrame = UiKitRig::kFrame;

// Shows the overlay and records what it and the awaiter report, with the game time of each report.
struct OverlayFixture : UiKitRig {
    // Negative until the show signal arrives. StepTo counts from this value, so Show must run
    // first.
    double shownAt = -1.0;  // game time of the overlay's ShowPanel
    std::vector<std::pair<bool, double>> triggers;
    std::vector<double> visualShows;
    std::vector<double> visualHides;
    std::vector<engine::Disposable> subs;

    // Panel asks the manager and Instance searches the scene, so a test can tell whether the
    // object itself is gone.
    LoadingPanel* Panel() { return ui->TryGetPanel<LoadingPanel>(); }
    LoadingPanel* Instance() { return rt.World().FindObjectOfType<LoadingPanel>(); }

    void Show() {
        // Subscribed before the show is requested, so the handler sees the signal and can hook
        // TriggerVisual from the very start.
        Bus().Subscribe<Signals::ShowPanelSignal>([this](const Signals::ShowPanelSignal& s) {
            // The signal carries whichever panel is shown; others give null here and are skipped.
            auto* panel = dynamic_cast<LoadingPanel*>(s.Panel());
            if (!panel) return;
            shownAt = Now();
            subs.push_back(panel->TriggerVisual().Subscribe([this](const bool& v) { triggers.emplace_back(v, Now()); }));
        });
        subs.push_back(awaiter->LoadingVisualShow().Subscribe([this](const engine::Unit&) { visualShows.push_back(Now()); }));
        subs.push_back(awaiter->LoadingVisualHide().Subscribe([this](const engine::Unit&) { visualHides.push_back(Now()); }));
        ui->ShowPanel<LoadingPanel>();
        // A failed ASSERT only leaves this helper, and the calling test carries on.
        ASSERT_TRUE(rt.StepUntil([&] { return ui->IsShow<LoadingPanel>(); }, 20));
    }
    /// Steps until `seconds` of game time have passed since the show.
    void StepTo(double seconds) {
        // The 1e-9 absorbs rounding in the summed frame times; without it a target that falls on a
        // frame could be reached one frame late.
        rt.StepUntil([&] { return Now() >= shownAt + seconds - 1e-9; }, 100000);
    }
    void HideAndWait() {
        ui->HidePanel<LoadingPanel>();
        ASSERT_TRUE(rt.StepUntil([&] { return !Instance() && !Panel(); }, 20));
    }
    ~OverlayFixture() {
        // The callbacks capture this, so they are cut off before the vectors and the base rig are
        // destroyed.
        for (auto& s : subs) s.Dispose();
    }
};

TEST(LoadingPanel, ShortLoadShowsNothingAndWaitCallsBackAtOnce) {
    OverlayFixture f;
    f.Show();
    LoadingPanel* panel = f.Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->CanHide().Value());
    auto* spinner = f.rt.World().FindObjectOfType<engine::Image>(true);
    ASSERT_NE(spinner, nullptr);
    // 0.3 s is short of the 0.5 s delay, so the visual has not come up and hiding is still
    // allowed.
    f.StepTo(0.3);
    bool called = false;
    f.awaiter->Wait([&] {
        called = true;
        f.ui->HidePanel<LoadingPanel>();
    });
    // No frame is stepped after Wait, so the callback must have run inside the call itself.
    EXPECT_TRUE(called);
    EXPECT_EQ(f.awaiter->WaitingCount(), 0u);
    ASSERT_TRUE(f.rt.StepUntil([&] { return !f.Instance(); }, 20));
    // The object may be gone by now, so the old pointer is only compared and never dereferenced.
    EXPECT_FALSE(panel == f.Panel() && f.Panel());
    // An overlay hidden before its visual came up reports neither true nor false.
    EXPECT_TRUE(f.triggers.empty());
    EXPECT_TRUE(f.visualShows.empty());
}

TEST(LoadingPanel, LongLoadShowsTheVisualAtTheDelayAndReleasesAfterTheMinimum) {
    OverlayFixture f;
    f.Show();
    LoadingPanel* panel = f.Panel();
    ASSERT_NE(panel, nullptr);
    engine::SceneObject& root = panel->Object();
    engine::Image* bg = root.GetTransform().Find("Background")->Object().GetComponent<engine::Image>();
    engine::SceneObject& spinner = root.GetTransform().Find("Spinner")->Object();
    EXPECT_FLOAT_EQ(bg->GetColor().a, 0.0f);
    EXPECT_FALSE(spinner.ActiveSelf());

    std::vector<std::pair<bool, double>> canHide;
    // Subscribing delivers the current value at once, which accounts for three entries below: the
    // initial true, false at 0.5 s and true at 1.0 s.
    engine::Disposable sub = panel->CanHide().Subscribe([&](const bool& v) { canHide.emplace_back(v, f.Now()); });

    // Stops one frame short, so the next Step proves the visual comes up on exactly the 0.5 s
    // frame.
    f.StepTo(0.5 - kFrame);
    EXPECT_FALSE(panel->IsLoadingShown());
    f.rt.Step();  // the first frame at 0.5 s
    EXPECT_TRUE(panel->IsLoadingShown());
    EXPECT_FALSE(panel->CanHide().Value());
    EXPECT_TRUE(spinner.ActiveSelf());

    // Inside the 0.5 s to 1.0 s span where hiding is refused, so Wait has to queue the callback.
    f.StepTo(0.7);
    std::vector<double> called;
    f.awaiter->Wait([&] { called.push_back(f.Now()); });
    EXPECT_TRUE(called.empty());
    EXPECT_EQ(f.awaiter->WaitingCount(), 1u);
    ASSERT_TRUE(f.rt.StepUntil([&] { return !called.empty(); }, 200));
    // Near-exact equality works only while a frame lands on 1.0 s after the show, so it depends on
    // the frame length.
    EXPECT_DOUBLE_EQ(called[0] - f.shownAt, 1.0);  // the first frame at or after 1.0 s
    ASSERT_EQ(canHide.size(), 3u);
    EXPECT_TRUE(canHide[0].first);
    EXPECT_FALSE(canHide[1].first);
    EXPECT_DOUBLE_EQ(canHide[1].second - f.shownAt, 0.5);
    EXPECT_TRUE(canHide[2].first);
    EXPECT_DOUBLE_EQ(canHide[2].second - f.shownAt, 1.0);

    // The background faded in over 0.2 s and the indicator spins.
    EXPECT_FLOAT_EQ(bg->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(bg->GetColor().r, 0.0f);
    const float angle = spinner.GetTransform().LocalEulerAngles().z;
    f.rt.Step(8);
    EXPECT_NE(spinner.GetTransform().LocalEulerAngles().z, angle);

    // The visual is reported on a later frame, 0.1 s after it came up.
    ASSERT_EQ(f.triggers.size(), 1u);
    EXPECT_TRUE(f.triggers[0].first);
    const double reported = f.triggers[0].second - f.shownAt - 0.5;
    // Counted from the visual at 0.5 s. The report comes on the first frame at or past 0.1 s,
    // hence a range one frame wide.
    EXPECT_GE(reported, 0.1);
    EXPECT_LT(reported, 0.1 + kFrame);
    ASSERT_EQ(f.visualShows.size(), 1u);
    EXPECT_DOUBLE_EQ(f.visualShows[0], f.triggers[0].second);
    // canHide is destroyed before f, so the subscription that writes to it ends here first.
    sub.Dispose();
}

TEST(LoadingPanel, HidingAfterTheVisualReportsFalseOnThePanelButNotOnTheAwaiter) {
    OverlayFixture f;
    f.Show();
    LoadingPanel* panel = f.Panel();
    engine::SceneObject& spinner = panel->Object().GetTransform().Find("Spinner")->Object();
    // Late enough that the visual has been reported and hiding is allowed again.
    f.StepTo(1.2);
    ASSERT_EQ(f.awaiter->TrackedPanel(), panel);
    // Negative means no hide signal yet; the wait below takes any angle from zero up as proof that
    // it came.
    float angleAtHide = -1.0f;
    f.Bus().Subscribe<Signals::HidePanelSignal>(
        [&](const Signals::HidePanelSignal&) { angleAtHide = spinner.GetTransform().LocalEulerAngles().z; });
    f.ui->HidePanel<LoadingPanel>();
    ASSERT_TRUE(f.rt.StepUntil([&] { return angleAtHide >= 0.0f; }, 5));  // the hide command has started
    EXPECT_EQ(f.awaiter->TrackedPanel(), nullptr);
    ASSERT_EQ(f.triggers.size(), 2u);
    EXPECT_FALSE(f.triggers[1].first);
    EXPECT_TRUE(f.visualHides.empty());
    // The spin stopped with the hide: the panel is still there on the next frame, turned no further.
    f.rt.Step();
    // Must hold before the next line, because spinner refers to an object that goes away with the
    // panel.
    ASSERT_NE(f.Instance(), nullptr);
    EXPECT_FLOAT_EQ(spinner.GetTransform().LocalEulerAngles().z, angleAtHide);
    ASSERT_TRUE(f.rt.StepUntil([&] { return !f.Instance(); }, 20));
}

TEST(LoadingPanel, TwoWaitsInTheVisualPhaseRunInOrderOnTheSameFrame) {
    OverlayFixture f;
    f.Show();
    f.StepTo(0.6);
    std::vector<std::pair<int, double>> called;
    f.awaiter->Wait([&] { called.emplace_back(1, f.Now()); });
    f.StepTo(0.8);
    f.awaiter->Wait([&] { called.emplace_back(2, f.Now()); });
    EXPECT_EQ(f.awaiter->WaitingCount(), 2u);
    ASSERT_TRUE(f.rt.StepUntil([&] { return called.size() == 2; }, 200));
    // Extra frames give a callback that was wrongly kept the chance to run a second time.
    f.rt.Step(4);
    ASSERT_EQ(called.size(), 2u);  // once each
    EXPECT_EQ(called[0].first, 1);
    EXPECT_EQ(called[1].first, 2);
    EXPECT_DOUBLE_EQ(called[0].second, called[1].second);
    EXPECT_DOUBLE_EQ(called[0].second - f.shownAt, 1.0);
    bool now = false;
    f.awaiter->Wait([&] { now = true; });  // released: at once
    EXPECT_TRUE(now);
}

TEST(LoadingPanel, WaitBeforeTheShowStartsCallsBackAndItsHideCancelsTheShow) {
    OverlayFixture f;
    int shows = 0;
    f.Bus().Subscribe<Signals::ShowPanelSignal>([&](const Signals::ShowPanelSignal&) { ++shows; });
    f.ui->ShowPanel<LoadingPanel>();
    bool called = false;
    // No frame has run since ShowPanel, so the show has not started and there is nothing to wait
    // for. The callback runs at once, and its hide reaches the manager before the show does.
    f.awaiter->Wait([&] {
        called = true;
        f.ui->HidePanel<LoadingPanel>();
    });
    EXPECT_TRUE(called);
    // Enough frames for a show that was not cancelled to appear.
    f.rt.Step(30);
    EXPECT_EQ(shows, 0);
    EXPECT_EQ(f.Instance(), nullptr);
    EXPECT_FALSE(f.ui->IsShow<LoadingPanel>());
}

TEST(LoadingPanel, WaitOnAnOverlayDestroyedWithoutAHideCallsBackAtOnce) {
    OverlayFixture f;
    f.Show();
    f.StepTo(0.75);
    LoadingPanel* panel = f.Panel();
    ASSERT_FALSE(panel->CanHide().Value());
    // Destroyed during the span where hiding is refused, with no hide and no frame before Wait.
    // The awaiter must notice by itself that the panel is gone, or the callback would stay queued.
    f.rt.World().Destroy(&panel->Object());
    bool called = false;
    f.awaiter->Wait([&] { called = true; });
    EXPECT_TRUE(called);
}

struct TimeScaleCase {
    const char* name;
    float timeScale;
};
// GoogleTest finds this by argument type, so it has to stay in the namespace of TimeScaleCase;
// failures then print the case name.
void PrintTo(const TimeScaleCase& c, std::ostream* os) { *os << c.name; }

class LoadingPanelTimeScaleTest : public ::testing::TestWithParam<TimeScaleCase> {};

TEST_P(LoadingPanelTimeScaleTest, DelaysRunOnGameTime) {
    OverlayFixture f;
    f.Show();
    // Set after Show, so opening the overlay runs at normal speed and only the delays are scaled.
    f.rt.Time().SetTimeScale(GetParam().timeScale);
    const double realStart = f.rt.Time().UnscaledTime();
    LoadingPanel* panel = f.Panel();
    ASSERT_TRUE(f.rt.StepUntil([&] { return panel->IsLoadingShown(); }, 1000));
    EXPECT_NEAR(f.Now() - f.shownAt, 0.5, kFrame);
    // Real time is game time divided by the scale: 0.5 s takes about 1.67 s at 0.3 and 0.25 s at
    // 2.0. The tolerance is scaled the same way.
    EXPECT_NEAR(f.rt.Time().UnscaledTime() - realStart, 0.5 / GetParam().timeScale, 2 * kFrame / GetParam().timeScale);
    // CanHide is also true before the visual comes up, so this wait means something only after the
    // IsLoadingShown wait above.
    ASSERT_TRUE(f.rt.StepUntil([&] { return panel->CanHide().Value(); }, 1000));
    EXPECT_NEAR(f.Now() - f.shownAt, 1.0, 2 * kFrame);
}

// The lambda's result becomes part of the test name, so case names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(LoadingPanel, LoadingPanelTimeScaleTest,
                         ::testing::Values(TimeScaleCase{"Normal", 1.0f}, TimeScaleCase{"SlowMotion", 0.3f},
                                           TimeScaleCase{"Fast", 2.0f}),
                         [](const ::testing::TestParamInfo<TimeScaleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace FrameworkTests

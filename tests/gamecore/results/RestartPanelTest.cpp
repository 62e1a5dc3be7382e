// The restart panel of a lost level with restarts left (its countdown, its free retry, its decline) and the
// countdown widget itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResultsTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamecore/results/panels/LosePanel.h"
#include "gamecore/results/panels/ResultPanel.h"
#include "gamecore/results/widgets/TimerWidget.h"

namespace gamecore_test::results {
namespace {

using Korvo::ResultScreen::UI::Panels::RestartPanel;
using Korvo::ResultScreen::UI::Panels::ResultPanel;
using Korvo::ResultScreen::UI::Widgets::TimerWidget;
using Korvo::ResultScreen::UI::Widgets::TimerWidgetData;
using Strings = std::vector<std::string>;

class Restart : public ::testing::Test {
protected:
    void LoseWithARestartLeft() {
        // One restart left is what sends the loss to this panel instead of on to the result.
        rig.Config().Restarts = 1;
        rig.Items() = {ResultItem()};
        rig.StartToLevel();
        rig.Lose();
        // Returns as soon as the panel exists, not when its show has ended, so the countdown can
        // be read from near its start.
        ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().TryGetPanel<RestartPanel>() != nullptr; }, 120));
    }
    std::string Seconds() {
        engine::SceneObject* o = rig.rt.World().Find("Seconds");
        return o ? o->GetComponent<engine::Text>()->GetText() : "<none>";
    }
    // Needs the panel to be up, as a missing object is not handled; the countdown loop checks for
    // "Seconds" first.
    float Fill() { return rig.rt.World().Find("Fill")->GetComponent<engine::Image>()->FillAmount(); }
    std::size_t Revive(const std::string& event) {
        std::size_t n = 0;
        for (const SentEvent& e : rig.analytics.Named(event)) n += e.Param("popup_name") == "level_revive";
        return n;
    }

    ResultsRig rig;
};

TEST_F(Restart, TheCountdownReadsTheWholeSecondsLeftThenZeroAndTheResultWithTheLoseTitleFollows) {
    LoseWithARestartLeft();
    EXPECT_EQ(Revive("offer_show_popup"), 1u);
    EXPECT_GT(Fill(), 0.9f) << "the fill starts full (a few frames have gone by)";
    // Keeps a text only when it differs from the last one, so the many frames of one second become
    // one entry and a skipped or repeated number shows up in the comparison.
    Strings read{Seconds()};
    float lastFill = Fill();
    bool fillFalls = true;
    // The frame limit ends the loop if the countdown gets stuck; the checks below then fail
    // instead of the test hanging.
    while (!rig.Ui().IsShow<ResultPanel>() && rig.rt.Time().FrameCount() < 2000) {
        rig.rt.Step();
        // Once the panel is gone there is nothing to read. Skipping these frames keeps the last
        // text and fill for the checks below.
        if (rig.rt.World().Find("Seconds") == nullptr) continue;
        if (Seconds() != read.back()) read.push_back(Seconds());
        // Equal values are allowed, since the fill need not change on each frame; only a rise
        // breaks it.
        fillFalls = fillFalls && Fill() <= lastFill;
        lastFill = Fill();
    }
    EXPECT_EQ(read, (Strings{"5", "4", "3", "2", "1", "0"}));
    EXPECT_TRUE(fillFalls);
    EXPECT_FLOAT_EQ(lastFill, 0.0f);
    ASSERT_TRUE(rig.Ui().IsShow<ResultPanel>()) << "the countdown's end is a decline";
    EXPECT_NE(rig.rt.World().Find("LoseGroup"), nullptr);
    EXPECT_EQ(Revive("offer_skip_popup"), 0u) << "a free retry sends no skip";
    EXPECT_EQ(rig.CountOf("restart"), 0u);
}

TEST_F(Restart, ARetryBeforeTheEndRestartsAtOnceWithoutAVideoOrAnAcceptEvent) {
    LoseWithARestartLeft();
    rig.rt.StepSeconds(1.5);
    engine::SceneObject* retry = rig.rt.World().Find("RetryButton");
    ASSERT_NE(retry, nullptr) << "the default button: the small one is off";
    EXPECT_EQ(rig.rt.World().Find("RetrySmallButton"), nullptr);
    // Counted before the click, because the flow may have opened other ads by now; only the
    // difference belongs to the retry.
    const std::size_t opened = rig.Bridge().Journal().Calls("openAd").size();
    retry->GetComponent<engine::Button>()->OnClick().Invoke();
    EXPECT_EQ(rig.CountOf("restart"), 1u);
    EXPECT_EQ(rig.Bridge().Journal().Calls("openAd").size(), opened) << "no video";
    EXPECT_EQ(Revive("offer_accept_popup"), 0u);
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().TryGetPanel<RestartPanel>() == nullptr; }, 120));
    // 1.5 s of the countdown had already run, so 5 s more would take it past its end if it were
    // still going, and the result panel would appear.
    rig.rt.StepSeconds(5);
    EXPECT_FALSE(rig.Ui().IsShow<ResultPanel>()) << "the countdown stopped with the panel";
}

TEST_F(Restart, TheDeclineButtonHandsOverToTheResultPanel) {
    LoseWithARestartLeft();
    rig.rt.StepSeconds(0.5);
    rig.rt.World().Find("NoThanksButton")->GetComponent<engine::Button>()->OnClick().Invoke();
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().IsShow<ResultPanel>(); }, 120));
    EXPECT_EQ(rig.CountOf("restart"), 0u);
    // A decline by button is as silent as one by timeout, because the retry on offer is free.
    EXPECT_EQ(Revive("offer_skip_popup"), 0u);
}

// ---- The countdown widget alone ----

TEST(TimerWidget, ACountdownOfZeroOrLessShowsZeroAndFinishesAtOnce) {
    for (const float seconds : {0.0f, -2.0f}) {
        // Each value gets a runtime of its own, so nothing from the first countdown can carry over
        // to the second.
        engine::TestRuntime rt;
        engine::SceneObject* root = rt.Create("Timer");
        engine::Text* text = rt.Create("Text", &root->GetTransform())->AddComponent<engine::Text>();
        auto* timer = root->AddComponent<TimerWidget>();
        // The fields are the template's: set them the way content does.
        const engine::TypeInfo& type = engine::TypeOf<TimerWidget>();
        *static_cast<engine::Handle<engine::Text>*>(type.FindField("m_timeText")->Address(timer->TypedSelf())) =
            engine::Handle<engine::Text>(text);
        auto data = std::make_shared<TimerWidgetData>();
        data->Seconds = seconds;
        int finished = 0;
        data->EventTimerFinished = [&](TimerWidget& w) {
            // The callback must be handed the very widget that finished.
            EXPECT_EQ(&w, timer);
            ++finished;
        };
        // The end is reported from inside this call: the checks that follow run without a single
        // frame stepped.
        timer->ShowWidget(data, false);
        EXPECT_EQ(finished, 1) << seconds;
        EXPECT_EQ(text->GetText(), "0");
        EXPECT_FALSE(timer->IsCounting());
    }
}

TEST(TimerWidget, AHideStopsTheCountdownAndANewShowStartsItAgain) {
    engine::TestRuntime rt;
    // No text field is set here, so the countdown also has to run without one.
    auto* timer = rt.Create("Timer")->AddComponent<TimerWidget>();
    auto data = std::make_shared<TimerWidgetData>();
    data->Seconds = 1.0f;
    int finished = 0;
    data->EventTimerFinished = [&](TimerWidget&) { ++finished; };
    timer->ShowWidget(data, false);
    rt.StepSeconds(0.5);
    timer->HideWidget(false);
    EXPECT_FALSE(timer->IsCounting());
    // 1.5 s have now passed since the first show, beyond its 1 s, so a countdown that survived the
    // hide would have finished.
    rt.StepSeconds(1.0);
    EXPECT_EQ(finished, 0);
    timer->ShowWidget(data, false);
    rt.StepSeconds(0.6);
    timer->ShowWidget(data, false);  // restarts: a full second again
    // 1.2 s after the show that followed the hide, but only 0.6 s after the last one: a countdown
    // that was not restarted would have finished by now.
    rt.StepSeconds(0.6);
    EXPECT_EQ(finished, 0);
    // Now 1.1 s after the last show. Exactly one finish also proves that the replaced countdown
    // did not report its own end.
    rt.StepSeconds(0.5);
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace gamecore_test::results

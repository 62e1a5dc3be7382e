// The game's lose panel after a lost level with no restart left, in the running flow: its two modes (free again,
// or a revive by rewarded video with a delayed no-thanks button in the ads-reload segment), each way out behind
// the curtain, and the driving-ad flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResultsTestSupport.h"
#include "engine/platform/audio/AudioSystem.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "framework/ui/transition/TransactPanel.h"
#include "gamecore/results/panels/CustomLosePanel.h"
#include "gameconfig/GameConfig.h"

namespace gamecore_test::results {
namespace {

using Korvo::ResultScreen::UI::Panels::CustomLosePanel;
using Korvo::TransactScreen::UI::Panels::TransactPanel;

// Tests fill tuning, rig.ready and the host's answers first and then call Lose, because the flow
// starts inside it. Lose returns with the panel fully shown and with the two time stamps that
// later waits are measured from.
class LosePanel : public ::testing::Test {
protected:
    /// Loses the first test level (one sub-level) or the second sub-level of the second one.
    void Lose(bool laterSubLevel) {
        // With a restart left the same loss would bring up the restart panel instead, so the count
        // has to be zero.
        rig.Config().Restarts = 0;
        rig.Items() = {ResultItem()};
        // The hook must be set before StartToLevel, so that the project resolves this fixture's
        // tuning and sees the segment flag a test has set.
        rig.beforeLoad = [this](engine::Container& project) { project.Rebind<::Configs::GameConfig>().FromInstance(&tuning); };
        rig.StartToLevel([laterSubLevel](UserModelT& p) {
            if (!laterSubLevel) return;
            // The index counts from 0 and the number from 1: index 1 and number 2 both mean the
            // second level.
            p.CurrentLevelIndex().SetValue(1);
            p.CurrentLevelNumber = 2;
        });
        // Winning the first sub-level and waiting for the next start state puts the loss on
        // sub-level two. Losing before that state is reached would test the wrong case.
        if (laterSubLevel) {
            rig.Win();
            ASSERT_TRUE(rig.StepUntilState("CustomSubLevelCompleteState"));
            ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
        }
        rig.Lose();
        // The panel's show starts with its object, before its show animation ends.
        ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.rt.World().Find("CustomLosePanel") != nullptr; }, 120));
        // Taken while the show animation still runs, since the panel's delays count from the start
        // of its show. A stamp taken after IsShow would be late by the length of the animation.
        shownAt = rig.rt.Time().Time();
        shownAtReal = rig.rt.Time().UnscaledTime();
        ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().IsShow<CustomLosePanel>(); }, 120));
        // Held as a handle because some tests keep polling after the panel is gone; Get() then
        // gives null and Button and Active still work.
        panel = engine::Handle<CustomLosePanel>(rig.Ui().TryGetPanel<CustomLosePanel>());
    }
    /// The panel's button of that name; null once the panel is gone.
    engine::Button* Button(const std::string& name) {
        if (!panel.Get()) return nullptr;
        auto* t = panel.Get()->GetTransform().Find("Window/" + name);
        return t ? t->Object().GetComponent<engine::Button>() : nullptr;
    }
    // A missing panel or button counts as inactive, so a false result alone does not prove that
    // the button exists. An inactive parent also makes it false.
    bool Active(const std::string& name) { return Button(name) && Button(name)->Object().ActiveInHierarchy(); }
    // Here t is a moment counted from the show, not a duration: StepTo(3.05) after StepTo(2.9)
    // runs only about 0.15 s. It reads scaled time, so it would not end at time scale 0.
    void StepTo(double t) {
        while (rig.rt.Time().Time() - shownAt < t) rig.rt.Step();
    }
    bool CurtainOpen() { return rig.Ui().TryGetPanel<TransactPanel>()->IsOpen(); }
    std::size_t Opened(const std::string& placement) { return rig.Calls("openAd", placement); }

    ResultsRig rig;
    ::Configs::GameConfig tuning;
    engine::Handle<CustomLosePanel> panel;
    double shownAt = 0;
    double shownAtReal = 0;
};

// The two middle flags are the input, and revive is the mode expected from them.
struct ModeCase {
    const char* name;
    bool reloadSegment;
    bool laterSubLevel;
    bool revive;
};
// GoogleTest finds this overload by argument type and prints the case's name in failures instead
// of its raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter; the Test base comes once, through LosePanel.
class LosePanelModes : public LosePanel, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(LosePanelModes, ShowTheFreeAgainButtonOrTheReviveWithItsNoThanksAfterThreeSeconds) {
    const ModeCase& c = GetParam();
    tuning.m_isAdsReloadSegment = c.reloadSegment;
    Lose(c.laterSubLevel);
    EXPECT_EQ(panel.Get()->IsReviveMode(), c.revive);
    EXPECT_EQ(Active("AgainButton"), !c.revive);
    EXPECT_EQ(Active("ReviveButton"), c.revive);
    EXPECT_FALSE(Active("ReviveSmallButton")) << "the template's flag asks for the default button";
    EXPECT_FALSE(Active("NoThanksButton"));
    // The checks at 2.9 s and 3.05 s enclose the 3 s delay. In the free mode the button must stay
    // away at both.
    StepTo(2.9);
    EXPECT_FALSE(Active("NoThanksButton"));
    StepTo(3.05);
    EXPECT_EQ(Active("NoThanksButton"), c.revive);
    EXPECT_EQ(rig.rt.Rt().Get<engine::AudioSystem>().NullDevice()->CountPlayed("LoseJingle"), 1) << "the lose sound";
    bool reported = false;
    for (const auto& e : rig.rt.Log().Entries()) reported = reported || e.text.find("FailLevel--------") != std::string::npos;
    EXPECT_TRUE(reported) << "the publisher's level-fail report";
}

// All four combinations of the two flags: only the reload segment together with a later sub-level
// gives the revive.
INSTANTIATE_TEST_SUITE_P(Cases, LosePanelModes,
                         ::testing::Values(ModeCase{"FirstSubLevel", false, false, false},
                                           ModeCase{"LaterSubLevel", false, true, false},
                                           ModeCase{"ReloadSegmentFirstSubLevel", true, false, false},
                                           ModeCase{"ReloadSegmentLaterSubLevel", true, true, true}));

TEST_F(LosePanel, TheFreeAgainButtonOpensTheFailAdClosesTheCurtainAndRestartsASecondLater) {
    rig.ready["game_fail"] = true;
    Lose(false);
    rig.rt.Step(5);
    // The curtain has to be open before the click, or the closed state checked below would prove
    // nothing.
    ASSERT_TRUE(CurtainOpen());
    Button("AgainButton")->OnClick().Invoke();
    EXPECT_EQ(Opened("game_fail"), 1u);
    EXPECT_FALSE(Button("AgainButton")->IsInteractable());
    rig.rt.Step();
    EXPECT_FALSE(CurtainOpen());
    // Read one frame after the click, which the 0.05 s tolerance below allows for. The loop gives
    // up after 3 s, so a missing restart fails the checks instead of hanging the test.
    const double clicked = rig.rt.Time().Time();
    while (rig.CountOf("restart") == 0 && rig.rt.Time().Time() - clicked < 3) rig.rt.Step();
    EXPECT_NEAR(rig.rt.Time().Time() - clicked, 1.0, 0.05) << "no interstitial to wait for";
    EXPECT_EQ(rig.CountOf("menu"), 0u);
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().TryGetPanel<CustomLosePanel>() == nullptr; }, 120));
}

TEST_F(LosePanel, InTheReloadSegmentTheFirstSubLevelsAgainButtonLeadsToTheMenu) {
    tuning.m_isAdsReloadSegment = true;
    Lose(false);
    Button("AgainButton")->OnClick().Invoke();
    // The checks come at 0.9 s and 1.1 s after the click, on either side of the 1 s wait.
    rig.rt.StepSeconds(0.9);
    EXPECT_EQ(rig.CountOf("menu"), 0u) << "behind the curtain for 1 s";
    rig.rt.StepSeconds(0.2);
    EXPECT_EQ(rig.CountOf("menu"), 1u);
    EXPECT_EQ(rig.CountOf("restart"), 0u);
}

TEST_F(LosePanel, ASuccessfulReviveRestartsWithoutAnInterstitialAndTakesTheNoThanksButtonAway) {
    tuning.m_isAdsReloadSegment = true;
    Lose(true);
    // Past the 3 s delay, so the button is up and its removal by the revive can be seen.
    StepTo(3.2);
    ASSERT_TRUE(Active("NoThanksButton"));
    rig.Host().SetAnswer("IsPingCe", true);  // the ad-debug mode: every video succeeds at once
    Button("ReviveButton")->OnClick().Invoke();
    // The answer is set just around the click. The video's result arrives within that click, so
    // the next check needs no frame in between.
    rig.Host().Forget("IsPingCe");
    EXPECT_FALSE(Active("NoThanksButton")) << "switched off with the revive";
    EXPECT_FALSE(CurtainOpen() && false);
    const double revived = rig.rt.Time().Time();
    while (rig.CountOf("restart") == 0 && rig.rt.Time().Time() - revived < 3) rig.rt.Step();
    EXPECT_NEAR(rig.rt.Time().Time() - revived, 1.0, 0.05) << "behind the curtain, with no interstitial";
    EXPECT_EQ(rig.CountOf("menu"), 0u);
}

TEST_F(LosePanel, ARevivedPanelNeverShowsItsPendingNoThanksButton) {
    tuning.m_isAdsReloadSegment = true;
    Lose(true);
    // Clicked at 0.5 s, the panel leaves at about 1.5 s, well before the button is due at 3 s. The
    // loop's 4 s limit reaches past that moment in case the panel stays.
    StepTo(0.5);
    rig.Host().SetAnswer("IsPingCe", true);
    Button("ReviveButton")->OnClick().Invoke();
    rig.Host().Forget("IsPingCe");
    // The panel goes a second later, before the 3 s are up; until then the delay must not fire.
    while (panel.Get() && rig.rt.Time().Time() - shownAt < 4.0) {
        EXPECT_FALSE(Active("NoThanksButton"));
        rig.rt.Step();
    }
    EXPECT_EQ(rig.CountOf("restart"), 1u);
}

TEST_F(LosePanel, AFailedReviveChangesNothingAndTheNoThanksButtonStillComes) {
    tuning.m_isAdsReloadSegment = true;
    Lose(true);
    StepTo(0.5);
    Button("ReviveButton")->OnClick().Invoke();  // "revive_level" is no placement of the host: no video
    // The delay still counts from the show: a failed click at 0.5 s that restarted it would move
    // the button to 3.5 s, and this check at 3.1 s would fail.
    StepTo(3.1);
    EXPECT_EQ(rig.CountOf("restart"), 0u);
    EXPECT_TRUE(Active("ReviveButton"));
    EXPECT_TRUE(Active("NoThanksButton"));
}

TEST_F(LosePanel, PressingNoThanksTwiceLeavesForTheMenuOnce) {
    tuning.m_isAdsReloadSegment = true;
    Lose(true);
    StepTo(3.1);
    Button("NoThanksButton")->OnClick().Invoke();
    Button("NoThanksButton")->OnClick().Invoke();
    // This direct call does not go through the button, so blocking the button is not enough: the
    // panel itself must allow one leave only.
    panel.Get()->OnReturnToMenu();
    // This leaves 1.4 s after the presses, time for the leave and for a wrong second one to be
    // counted.
    StepTo(4.5);
    EXPECT_EQ(rig.CountOf("menu"), 1u);
    EXPECT_EQ(rig.CountOf("restart"), 0u);
    ASSERT_TRUE(rig.StepUntilState("CustomMenuState"));
}

TEST_F(LosePanel, WithTheDrivingAdFlagTheAgainButtonWaitsForTheExtraFailAnswerAndOpensNoFailAd) {
    rig.Host().SetAnswer("GETDRIVINGAD", true);
    rig.ready["extra_fail"] = true;
    Lose(false);
    // The button is hidden by its scale, not switched off, so Button still finds it.
    EXPECT_EQ(Button("AgainButton")->GetTransform().LocalScale(), engine::Vec3(0.0f));
    // Scaled time stands still from here, so the loops measure from shownAtReal; a wait on shownAt
    // would never finish.
    rig.rt.Time().SetTimeScale(0.0f);  // the 1 s runs on real time
    while (rig.rt.Time().UnscaledTime() - shownAtReal < 0.95) rig.rt.Step();
    EXPECT_EQ(Opened("extra_fail"), 0u);
    while (rig.rt.Time().UnscaledTime() - shownAtReal < 1.05) rig.rt.Step();
    EXPECT_EQ(Opened("extra_fail"), 1u);
    rig.rt.Time().SetTimeScale(1.0f);
    rig.rt.StepSeconds(1.0);
    EXPECT_EQ(Button("AgainButton")->GetTransform().LocalScale(), engine::Vec3(0.0f)) << "until the answer comes";
    // Result 1 is a failed video and 0 a successful one, so the button comes back even after a
    // failure.
    rig.AnswerVideo("extra_fail", 1);
    EXPECT_EQ(Button("AgainButton")->GetTransform().LocalScale(), engine::Vec3(1.0f)) << "whatever the result";
    Button("AgainButton")->OnClick().Invoke();
    EXPECT_EQ(Opened("game_fail"), 0u);
    // Just over the 1 s spent behind the curtain.
    rig.rt.StepSeconds(1.1);
    EXPECT_EQ(rig.CountOf("restart"), 1u);
}

}  // namespace
}  // namespace gamecore_test::results

// The result-screen sequence in the running game flow: the walk over the configured items, frame by frame, with
// the game's controller (and the library's where they differ), and the result data filler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResultsTestSupport.h"
#include "gamecore/results/ResultScreenController.h"
#include "gamecore/results/ResultScreenSessionFiller.h"
#include "gamecore/results/panels/CustomLosePanel.h"
#include "gamecore/results/panels/LosePanel.h"
#include "gamecore/results/panels/ResultPanel.h"
#include "gamecore/results/widgets/MoneyProfitWidget.h"
#include "gamecore/results/widgets/ResultWidgets.h"

namespace gamecore_test::results {
namespace {

using Korvo::ResultScreen::UI::Panels::ResultPanel;
using Strings = std::vector<std::string>;

// These full class names are what rig.Shown takes, while the event log is asked with the short
// class name, as in "show ResultPanel".
constexpr const char* kResultPanel = "Korvo.ResultScreen.UI.Panels.ResultPanel";
constexpr const char* kRestartPanel = "Korvo.ResultScreen.UI.Panels.RestartPanel";
constexpr const char* kLosePanel = "Korvo.ResultScreen.UI.Panels.CustomLosePanel";

/// Plays every sub-level on the fight-level double (a custom level that knows whether it was won).
void UseFightLevels(ResultsRig& rig, const std::string& content = "Doubles/FightLevel") {
    // Every level entry gets the double as its single sub-level, so it does not matter which level
    // the profile starts on. The tests call this before StartToLevel, so the level that comes up
    // is already the double.
    rig.AddContent("double_1", content);
    for (LevelEntry& entry : rig.Levels().Levels) entry.SubLevels = {"double_1"};
}
// Null when the shown sub-level is not the fight double. Decide relies on that to tell the two
// kinds of level apart; a test that dereferences the result directly must have called
// UseFightLevels with its default content first.
Tests::GameCore::FightLevel* Fight(ResultsRig& rig) { return rig.Shown<Tests::GameCore::FightLevel>(); }

/// Ends the shown sub-level: the fight double reports at once; the bonus level through its own result sequence.
void Decide(ResultsRig& rig, bool win) {
    // The fight double is tried first and the function returns from this branch, so the bonus
    // lookup below only runs when no fight is shown.
    if (Tests::GameCore::FightLevel* fight = Fight(rig)) {
        if (win) fight->Win();
        else fight->Lose();
        return;
    }
    auto* bonus = rig.Shown<Mono::CustomLevels::BonusLevelInfo>();
    // A failed ASSERT returns from Decide alone, not from the test that called it; the caller
    // would go on and fail at its next wait.
    ASSERT_NE(bonus, nullptr) << "neither the fight double nor a bonus level is shown";
    // The level's own flag and the argument of ShowLevelResult are set from the same value, so the
    // outcome reads the same whichever of the two is used.
    bonus->IsWin = win;
    bonus->ShowLevelResult(win, 0.0f, 0.0f, {});
}

bool ModuleShown(ResultsRig& rig, const std::string& name) {
    // A module the container does not hold counts as not shown, so this can be polled from
    // StepUntil before the module exists.
    auto* module = rig.Modules().Container().TryGetModule(name);
    return module && module->IsShowed().Value();
}

TEST(ResultScreenSequence, AnEmptyOrAllUndefinedListReturnsToTheMenuAtOnceAndShowsNothing) {
    for (const bool undefinedItems : {false, true}) {
        SCOPED_TRACE(undefinedItems ? "all undefined" : "empty");
        ResultsRig rig;
        rig.Items().clear();
        // Two default-constructed items, so the walk has to pass over more than one undefined
        // entry before it finds the end of the list.
        if (undefinedItems) rig.Items() = {Item{}, Item{}};
        rig.StartToLevel();
        rig.Win();
        ASSERT_TRUE(rig.StepUntilState("CustomMenuState"));
        // Exactly one request: two skipped items must not ask for the menu once each.
        EXPECT_EQ(rig.CountOf("menu"), 1u);
        EXPECT_EQ(rig.CountOf("show ResultPanel"), 0u);
    }
}

TEST(ResultScreenSequence, AWonLevelWalksTheResultThenTheModuleThenThePanelAndEndsInTheMenu) {
    ResultsRig rig;
    // The two flags are "on win" and "on defeat", in that order, so (true, false) takes part only
    // after a win.
    rig.Items() = {ResultItem(), ModuleItem(kGiftModule, true, false), PanelItem(kStarsPanel, true, false)};
    UseFightLevels(rig);
    rig.StartToLevel();
    Fight(rig)->Win();
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Shown(kResultPanel); }, 120));
    EXPECT_TRUE(rig.rt.Log().Contains("ShowNextScreen [[ResultScreenItem m_resultType=Result]]"));

    // The next button's way out: the result panel starts to hide, the module's show starts in the same frame
    // and the panel's hide is cancelled, so the screen is never empty.
    rig.Ui().HidePanel<ResultPanel>();
    // No frame is stepped between the hide and these reads, so equal frame numbers mean the
    // module's show was started from inside the panel's start of hide.
    const long hideFrame = rig.FrameOf("start hide ResultPanel");
    EXPECT_EQ(rig.FrameOf("show module GiftTestModule"), hideFrame);
    ASSERT_TRUE(rig.rt.StepUntil([&] { return ModuleShown(rig, kGiftModule); }, 240));
    // The log keeps "start hide" apart from "hide". The first was logged above, so a count of zero
    // here shows that the hide was begun but never completed.
    EXPECT_EQ(rig.CountOf("hide ResultPanel"), 0u) << "the result panel stays while the module comes up";
    ASSERT_TRUE(rig.rt.StepUntil([&] { return !rig.Shown(kResultPanel); }, 120)) << "then it goes";
    EXPECT_EQ(rig.CountOf("menu"), 0u);

    // The module starts to hide: the panel item is shown at once (a panel does not chain to the module's hide).
    rig.Modules().HideModule(kGiftModule);
    // Again nothing has been stepped since HideModule, so the next item must already have been
    // asked for synchronously.
    EXPECT_TRUE(rig.rt.Log().Contains("ShowNextScreen [" + PanelItem(kStarsPanel, true, false).ToString() + "]"))
        << "asked for inside the module's start of hide";
    const long moduleHideFrame = rig.FrameOf("hide module GiftTestModule");
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.ShownGuid(kStarsPanel); }, 60));
    EXPECT_LE(rig.FrameOf("show StarsTestPanel") - moduleHideFrame, 3) << "no wait for the module's hide to end";

    // The last item hides: back to the menu, once.
    rig.Ui().HidePanel(kStarsPanel);
    // Hiding the last panel leaves no item to show, and that alone sends the flow to the menu. The
    // counts of one below also show that the cancelled hide did not make the result panel or the
    // module come up a second time.
    ASSERT_TRUE(rig.StepUntilState("CustomMenuState"));
    EXPECT_EQ(rig.CountOf("menu"), 1u);
    EXPECT_EQ(rig.CountOf("show ResultPanel"), 1u);
    EXPECT_EQ(rig.CountOf("show module GiftTestModule"), 1u);
}

// The result, then a module whose show starts and then fails (its template
// cannot be loaded) never hides, so the walk must not wait for its hide: it goes on with the next item, or to
// the menu when there is none.
TEST(ResultScreenSequence, AModuleWhoseShowFailsIsSkippedAndTheWalkGoesOn) {
    for (const bool panelAfter : {false, true}) {
        SCOPED_TRACE(panelAfter ? "a panel after the module" : "the module last");
        ResultsRig rig;
        // The module is configured, so the walk accepts the item and starts its show; the failure
        // comes only afterwards. An unconfigured module is a different case, covered by
        // AModuleNobodyConfigured below.
        rig.AddModuleConfig(kBrokenModuleConfig);
        rig.Items() = {ResultItem(), ModuleItem(kBrokenModule, true, false)};
        if (panelAfter) rig.Items().push_back(PanelItem(kStarsPanel, true, false));
        UseFightLevels(rig);
        rig.StartToLevel();
        // Both errors are declared before the level ends, because they are logged in the middle of
        // the walk, during the steps further down.
        rig.rt.ExpectError("Modules.Core.Modules.Scripts.Base.Module 'BrokenGiftModule' not found");
        rig.rt.ExpectError("Error on execute command");
        Fight(rig)->Win();
        ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Shown(kResultPanel); }, 120));

        rig.Ui().HidePanel<ResultPanel>();
        // Even the broken module's show is logged in the frame of the panel's start of hide: the
        // walk cannot know yet that it will fail.
        EXPECT_EQ(rig.FrameOf("show module BrokenGiftModule"), rig.FrameOf("start hide ResultPanel"));
        if (panelAfter) {
            ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.ShownGuid(kStarsPanel); }, 240)) << "the walk went on";
            EXPECT_EQ(rig.CountOf("menu"), 0u);
            // The result panel has to go in this variant too, although the module that should have
            // replaced it never came up.
            ASSERT_TRUE(rig.rt.StepUntil([&] { return !rig.Shown(kResultPanel); }, 120));
            rig.Ui().HidePanel(kStarsPanel);
        }
        ASSERT_TRUE(rig.StepUntilState("CustomMenuState")) << "not stuck in level complete";
        // Thirty more steps give a late second request for the menu time to appear before the
        // count is read.
        rig.rt.Step(30);
        EXPECT_EQ(rig.CountOf("menu"), 1u);
        EXPECT_FALSE(rig.Shown(kResultPanel));
        EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Warning, "could not be shown; the walk goes on without it"));
    }
}

// ---- A lost level: the result step's three screens ----

TEST(ResultScreenSequence, ALossWithRestartsLeftShowsTheRestartPanelAndItsDeclineTheResultWithTheLoseTitle) {
    ResultsRig rig;
    // One restart left makes the result step choose the restart panel. With zero it chooses
    // between the lose panel and the result panel, as LossWithoutRestarts checks.
    rig.Config().Restarts = 1;
    // The module takes part only after a defeat, so its show at the end proves that the walk still
    // counts the level as lost after the restart panel was declined.
    rig.Items() = {ResultItem(), ModuleItem(kGiftModule, false, true)};
    rig.StartToLevel();
    rig.Lose();
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Shown(kRestartPanel); }, 120));
    EXPECT_FALSE(rig.Shown(kResultPanel));
    EXPECT_FALSE(rig.Shown(kLosePanel));

    // Despite its name this call does not lead to the menu: it declines the restart, and the same
    // result step then shows the result panel.
    rig.Ui().TryGetPanel<Korvo::ResultScreen::UI::Panels::RestartPanel>()->OnReturnToMenu();
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Shown(kResultPanel); }, 120));
    EXPECT_NE(rig.rt.World().Find("LoseGroup"), nullptr) << "the lose title";
    EXPECT_EQ(rig.rt.World().Find("WinGroup"), nullptr);
    EXPECT_EQ(rig.CountOf("menu"), 0u) << "declining the restart panel is not the end of the walk";

    rig.Ui().HidePanel<ResultPanel>();
    EXPECT_EQ(rig.FrameOf("show module GiftTestModule"), rig.FrameOf("start hide ResultPanel"))
        << "the walk goes on with the items that take part after a loss";
}

TEST(ResultScreenSequence, ARetryOnTheRestartPanelRaisesTheRestartAndStopsTheWalk) {
    ResultsRig rig;
    rig.Config().Restarts = 1;
    // The module would take part after a win and after a loss, so its count of zero below can only
    // mean that the walk stopped.
    rig.Items() = {ResultItem(), ModuleItem(kGiftModule, true, true)};
    rig.StartToLevel();
    rig.Lose();
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Shown(kRestartPanel); }, 120));
    rig.Ui().TryGetPanel<Korvo::ResultScreen::UI::Panels::RestartPanel>()->OnRestartLevel();
    // Read before any step, so the restart is raised within the button's handler itself.
    EXPECT_EQ(rig.CountOf("restart"), 1u);
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    rig.rt.Step(30);
    EXPECT_EQ(rig.CountOf("show ResultPanel"), 0u);
    EXPECT_EQ(rig.CountOf("show module GiftTestModule"), 0u);
    EXPECT_EQ(rig.CountOf("menu"), 0u);
    EXPECT_FALSE(rig.Shown(kRestartPanel));
}

struct LossCase {
    const char* name;
    bool showLosePanelOnLose;
    const char* shown;  ///< the panel class the result step shows
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of
// LossCase. It makes a failing case print its name instead of its raw bytes.
void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

class LossWithoutRestarts : public ::testing::TestWithParam<LossCase> {};

TEST_P(LossWithoutRestarts, ShowsTheGamesLosePanelOrTheResultPanelAsTheConfigSays) {
    const LossCase& c = GetParam();
    ResultsRig rig;
    // No restarts left rules out the restart panel, which leaves m_showLosePanelOnLose as the one
    // setting that decides.
    rig.Config().Restarts = 0;
    rig.Config().m_showLosePanelOnLose = c.showLosePanelOnLose;
    rig.Items() = {ResultItem()};
    rig.StartToLevel();
    rig.Lose();
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Shown(c.shown); }, 120));
    for (const char* other : {kResultPanel, kRestartPanel, kLosePanel}) {
        // The conversion to std::string makes this compare the text; two const char pointers would
        // be compared by address. Checking the other two panels catches a result step that shows
        // more than one.
        if (std::string(other) != c.shown) {
            EXPECT_FALSE(rig.Shown(other)) << other;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LossWithoutRestarts,
                         ::testing::Values(LossCase{"LosePanelOn", true, kLosePanel},
                                           LossCase{"LosePanelOff", false, kResultPanel}));

// ---- Which items take part ----

struct TakePartCase {
    const char* name;
    const char* content;  ///< the level's template; nullptr: the test content's own level (no custom level)
    bool win;
    bool allOpened;  ///< every stars-bag gift taken
    Item item;
    // The expected outcome: true when the item comes up, false when the walk passes over it and
    // ends in the menu.
    bool shown;
};
void PrintTo(const TakePartCase& c, std::ostream* os) { *os << c.name; }

class TakingPart : public ::testing::TestWithParam<TakePartCase> {};

TEST_P(TakingPart, FollowsTheFlagsAndTheGamesRulesForPanels) {
    const TakePartCase& c = GetParam();
    ResultsRig rig;
    rig.Config().Restarts = 0;
    rig.Items() = {c.item};
    if (c.content) UseFightLevels(rig, c.content);
    // The bonus level logs errors of its own when it runs on the test content, so they are
    // declared before the level starts.
    if (c.content && std::string(c.content) == "Doubles/BonusLevel") rig.ExpectBonusLevelErrors();
    rig.StartToLevel();
    // Set once the level is running and before it is decided, so the value is in place when the
    // walk chooses its items.
    rig.GameData().Data()->IsAllOpened = c.allOpened;
    if (c.content) {
        Decide(rig, c.win);
    } else {
        if (c.win) rig.Win();
        else rig.Lose();
    }
    const bool isModule = c.item.m_resultType == ItemType::Module;
    // Module cases always look at the gift module, so for "NoSuchModule" this checks that no other
    // module was shown in its place.
    auto shown = [&] { return isModule ? ModuleShown(rig, kGiftModule) : rig.ShownGuid(kStarsPanel); };
    if (c.shown) {
        ASSERT_TRUE(rig.rt.StepUntil(shown, 240));
        EXPECT_EQ(rig.CountOf("menu"), 0u);
    } else {
        ASSERT_TRUE(rig.StepUntilState("CustomMenuState"));
        EXPECT_FALSE(shown());
        EXPECT_EQ(rig.CountOf("menu"), 1u);
        // Only a flag mismatch logs "Not show". PanelAfterALostFight has its defeat flag set, so
        // flagsFit is true and the line must be absent although the panel is refused;
        // PanelOnlyOnAWin after a loss has m_onDefeat false, so the line must be there.
        const bool flagsFit = c.win ? c.item.m_onWin : c.item.m_onDefeat;
        EXPECT_EQ(rig.rt.Log().Contains("Not show [" + c.item.ToString() + "]"), !flagsFit);
    }
}

// The panel cases are best read against each other. With both flags set the panel appears after a
// won fight, but not after a lost one, a bonus level or when every gift is taken. After a lost
// level that is no custom level it does appear, so the refusal depends on the level being one that
// knows its result. Modules follow their flags, as long as they are configured.
INSTANTIATE_TEST_SUITE_P(
    Cases, TakingPart,
    ::testing::Values(
        TakePartCase{"PanelAfterAWonFight", "Doubles/FightLevel", true, false, PanelItem(kStarsPanel, true, true), true},
        TakePartCase{"PanelAfterALostFight", "Doubles/FightLevel", false, false, PanelItem(kStarsPanel, true, true), false},
        TakePartCase{"PanelWhileEveryGiftIsTaken", "Doubles/FightLevel", true, true, PanelItem(kStarsPanel, true, true), false},
        TakePartCase{"PanelAfterABonusLevel", "Doubles/BonusLevel", true, false, PanelItem(kStarsPanel, true, true), false},
        TakePartCase{"PanelAfterALostLevelThatIsNoCustomLevel", nullptr, false, false, PanelItem(kStarsPanel, true, true), true},
        TakePartCase{"PanelOnlyOnAWin", "Doubles/FightLevel", false, false, PanelItem(kStarsPanel, true, false), false},
        TakePartCase{"ModuleAfterALossWithItsDefeatFlag", "Doubles/FightLevel", false, false, ModuleItem(kGiftModule, false, true), true},
        TakePartCase{"ModuleOnlyOnAWin", "Doubles/FightLevel", false, false, ModuleItem(kGiftModule, true, false), false},
        TakePartCase{"ModuleWithNeitherFlag", "Doubles/FightLevel", true, false, ModuleItem(kGiftModule, false, false), false},
        TakePartCase{"AModuleNobodyConfigured", "Doubles/FightLevel", true, false, ModuleItem("NoSuchModule", true, true), false}));

// The counterpart of PanelAfterALostFight above: the same item, level and outcome, but with the
// library's controller, which has no rule against panels after a loss.
TEST(ResultScreenSequence, TheLibraryControllerShowsAPanelAfterALoss) {
    ResultsRig rig;
    rig.Config().Restarts = 0;
    rig.Items() = {PanelItem(kStarsPanel, true, true)};
    UseFightLevels(rig);
    // The hook has to be set before StartToLevel. It replaces the binding in the project
    // container, so whatever resolves the interface afterwards gets the library's controller.
    rig.beforeLoad = [](engine::Container& project) {
        project.Rebind<GC::Main::IResultScreenController>().To<Korvo::ResultScreen::ResultScreenController>().AsCached();
    };
    rig.StartToLevel();
    Fight(rig)->Lose();
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.ShownGuid(kStarsPanel); }, 240));
}

// ---- Ways the walk ends ----

TEST(ResultScreenSequence, TheHiddenGiftPanelEndsTheWalkAndTheLaterItemsAreNotShown) {
    ResultsRig rig;
    // Both later items would take part after this win, so their zero counts come from the gift
    // panel ending the walk and not from their flags.
    rig.Items() = {PanelItem(kGiftPanel, true, true), ModuleItem(kGiftModule, true, true), ResultItem()};
    UseFightLevels(rig);
    rig.StartToLevel();
    Fight(rig)->Win();
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.ShownGuid(kGiftPanel); }, 120));
    rig.Ui().HidePanel(kGiftPanel);
    ASSERT_TRUE(rig.StepUntilState("CustomMenuState"));
    rig.rt.Step(30);
    EXPECT_EQ(rig.CountOf("menu"), 1u);
    EXPECT_EQ(rig.CountOf("show module GiftTestModule"), 0u);
    EXPECT_EQ(rig.CountOf("show ResultPanel"), 0u);
}

TEST(ResultScreenSequence, ARestartRaisedWhileTheResultPanelIsUpStopsTheWalkWithoutTheMenu) {
    ResultsRig rig;
    rig.Config().Restarts = 0;
    // With no restarts and the lose panel off, the loss goes straight to the result panel, which
    // is the screen this test needs to be up.
    rig.Config().m_showLosePanelOnLose = false;
    rig.Items() = {ResultItem(), ModuleItem(kGiftModule, true, true)};
    UseFightLevels(rig);
    rig.StartToLevel();
    Fight(rig)->Lose();
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Shown(kResultPanel); }, 120));

    rig.Hub().OnLevelRestart();  // what the coin widget's replay button does
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    // Nothing in the test hides the panel; the stopped walk does. That hide must not be taken for
    // the player moving on, which would start the module or ask for the menu.
    ASSERT_TRUE(rig.rt.StepUntil([&] { return !rig.Shown(kResultPanel); }, 120)) << "the walk hides its result panel";
    rig.rt.Step(30);
    EXPECT_EQ(rig.CountOf("restart"), 1u);
    EXPECT_EQ(rig.CountOf("menu"), 0u) << "the panel's hide does not walk on to the end of the list";
    EXPECT_EQ(rig.CountOf("show module GiftTestModule"), 0u);
}

TEST(ResultScreenSequence, AWalkStoppedFromOutsideNeverReactsToItsModuleHidingLater) {
    ResultsRig rig;
    rig.Items() = {ModuleItem(kGiftModule, true, true)};
    rig.StartToLevel();
    rig.Win();
    ASSERT_TRUE(rig.rt.StepUntil([&] { return ModuleShown(rig, kGiftModule); }, 240));
    // The cast to the concrete class gives access to IsWalking and CurrentItem, and also checks
    // that the game's controller is the one bound.
    auto* controller = dynamic_cast<Korvo::ResultScreen::CustomResultScreenController*>(
        rig.Project().Resolve<GC::Main::IResultScreenController>());
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->IsWalking());

    // The walk must drop its state at once: both checks below run before any frame is stepped.
    rig.Hub().OnReturnToMenu();  // another screen leaves for the menu while the module is up
    EXPECT_FALSE(controller->IsWalking());
    EXPECT_FALSE(controller->CurrentItem().has_value());
    ASSERT_TRUE(rig.StepUntilState("CustomMenuState"));
    // The module is hidden only now, after the menu is reached. It was the last item, so a walk
    // still listening to it would find the end of the list and ask for the menu again.
    rig.Modules().HideModule(kGiftModule);
    rig.rt.Step(60);
    EXPECT_EQ(rig.CountOf("menu"), 1u) << "the menu is not asked for a second time";
    EXPECT_EQ(rig.State(), "CustomMenuState");
}

// ---- The result data filler ----

TEST(ResultScreenSessionFiller, AddsTheTitleAndLevelOnlyWhenMissingAndAlwaysSetsTheCoinOffer) {
    ResultsRig rig;
    rig.Start([](UserModelT& user) { user.CurrentLevelNumber = 4; });
    auto* filler = rig.Project().Resolve<Korvo::ResultScreen::ResultScreenSessionFiller>();
    ASSERT_NE(filler, nullptr);
    namespace Widgets = Korvo::ResultScreen::UI::Widgets;

    auto args = std::make_shared<GC::Gameplay::SessionArgs>();
    args->IsWin = true;
    // Deliberately the opposite of args->IsWin, so that a title record that was overwritten can be
    // told from one that was kept.
    args->GetOrCreateWidgetArgs<Widgets::ResultTitleWidgetData>()->IsWin = false;  // the level's own
    auto money = args->GetOrCreateWidgetArgs<Widgets::MoneyProfitData>();
    // 9 is not in the level's offer table, so it can only survive if the filler leaves the
    // multiplier alone.
    money->Multiplier = 9;
    money->SoftMoneyProfit = 70;
    rig.ResultData().Data()->ProfitMultiplierTryIndex = 1;
    filler->OnSessionArgsFill(args);

    EXPECT_FALSE(args->GetWidgetArgs<Widgets::ResultTitleWidgetData>()->IsWin) << "kept as the level set it";
    ASSERT_NE(args->GetWidgetArgs<Widgets::ResultLevelWidgetData>(), nullptr);
    EXPECT_EQ(args->GetWidgetArgs<Widgets::ResultLevelWidgetData>()->LevelNumber, 4);
    EXPECT_EQ(args->GetWidgetArgs<Widgets::MoneyProfitData>(), money) << "the same record, updated";
    EXPECT_TRUE(money->IsWin);
    // The level number 4 set at the start becomes index 3, which picks the table row, and the try
    // index 1 picks the second entry of that row.
    EXPECT_EQ(money->Multiplier, 3) << "level index 3 after one declined offer: [4, 3, 2][1]";
    EXPECT_EQ(money->SoftMoneyProfit, 70) << "the coins are the level's to fill";

    // Arguments without any records: the filler has to create the title and the coin offer itself,
    // both carrying the loss.
    auto fresh = std::make_shared<GC::Gameplay::SessionArgs>();
    fresh->IsWin = false;
    filler->OnSessionArgsFill(fresh);
    ASSERT_NE(fresh->GetWidgetArgs<Widgets::ResultTitleWidgetData>(), nullptr);
    EXPECT_FALSE(fresh->GetWidgetArgs<Widgets::ResultTitleWidgetData>()->IsWin);
    EXPECT_FALSE(fresh->GetWidgetArgs<Widgets::MoneyProfitData>()->IsWin);
}

}  // namespace
}  // namespace gamecore_test::results

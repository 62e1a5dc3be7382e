// The framework's default states, run on the same graph in place of the game's: the same road, with their
// differences (a menu on every level, events as their analytics config allows, the menu at once).
#include <gtest/gtest.h>

#include <string>

#include "GameCoreTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/script/ScriptRunner.h"
#include "framework/ui/AnimatorControllerSource.h"
#include "gamecore/main/CustomGameCoreModule.h"
#include "gamecore/ui/MenuPanel.h"
#include "modules/controller/ModulesContainer.h"

namespace gamecore_test {
namespace {

/// Starts the rig and puts the framework's states on the module's animator (injected from the module's
/// container, as the module scene's own states are).
void StartWithFrameworkStates(FlowRig& rig) {
    rig.Start();
    auto& animator = *engine::FindScriptObject(rig.rt.Rt(), "GameStates")->GetComponent<engine::Animator>();
    auto* graph = dynamic_cast<engine::DocumentAsset*>(rig.Catalogue().LoadNow(*rig.Catalogue().Find("Doubles/FrameworkStates")));
    animator.SetController(Korvo::Core::UI::AnimatorControllerSource::ControllerOf(
        *rig.Project().Resolve<Korvo::Core::UI::AnimatorControllerSource::Cache>(), *graph));
    auto* controller = rig.Project().Resolve<::Modules::Core::Modules::Scripts::Controller::ModulesController>();
    engine::Container* moduleContainer = controller->Container().TryGetModule("CustomGameCoreModule")->Container();
    for (const auto& b : animator.BehaviourObjects()) moduleContainer->Inject(b.object, *b.type);
}

TEST(FrameworkStates, RunTheRoadWithAMenuOnEveryLevelAndLeaveForTheMenuAtOnce) {
    FlowRig rig;
    rig.ads.answer = true;  // the framework's states ask for no interstitial
    rig.results.then = [&rig] { rig.Hub().OnReturnToMenu(); };
    rig.Config().Restarts = 0;
    StartWithFrameworkStates(rig);
    ASSERT_TRUE(rig.StepUntilState("MenuState"));
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.PanelShown("Korvo.GameCore.UI.Panels.MenuPanel"); }, 60))
        << "the framework's menu shows on the first level too";
    EXPECT_EQ(rig.analytics.Named("game_complete_load").size(), 1u);
    EXPECT_FALSE(rig.Loader().IsLevelShowed()) << "ShowLevelOnMenu is off";

    rig.Hub().OnStateComplete();
    ASSERT_TRUE(rig.StepUntilState("SubLevelStartState"));
    ASSERT_EQ(rig.analytics.Named("game_start_level").size(), 1u);
    EXPECT_TRUE(rig.analytics.Named("game_start_level")[0].parameters.Empty());
    rig.Win();
    ASSERT_TRUE(rig.StepUntilState("LevelCompleteState"));
    ASSERT_TRUE(rig.StepUntilState("MenuState"));
    EXPECT_TRUE(rig.ads.asked.empty());
    EXPECT_EQ(rig.Profile().CurrentLevelIndex().Value(), 1);
    const auto complete = rig.analytics.Named("game_complete_level");
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(complete[0].parameters.Size(), 1u);
    EXPECT_EQ(complete[0].Param("attempts_count"), "1");
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().TryGetPanel<GC::UI::Panels::MenuPanel>() != nullptr; }, 60));
    EXPECT_TRUE(rig.Ui().TryGetPanel<GC::UI::Panels::MenuPanel>()->Data()->LevelCompleted);

    // A loss with no restart left sends the fail event at once and leaves with the result screens.
    rig.Hub().OnStateComplete();
    ASSERT_TRUE(rig.StepUntilState("SubLevelStartState"));
    rig.Lose();
    ASSERT_TRUE(rig.StepUntilState("LevelFailState"));
    EXPECT_EQ(rig.analytics.Named("game_fail_level").size(), 1u);
    EXPECT_FALSE(rig.results.shown.back().isWin);
    ASSERT_TRUE(rig.StepUntilState("MenuState"));
}

TEST(FrameworkStates, TheAnalyticsConfigSilencesTheirEvents) {
    FlowRig rig;
    auto* analyticsConfig = dynamic_cast<engine::ConfigAsset*>(rig.Catalogue().LoadNow(*rig.Catalogue().Find(
                                "774cdfc3d60249a8bc613f7669256aa1")))
                                ->As<::Modules::GameCore::Configs::GameCoreAnalyticsConfig>();
    analyticsConfig->SendEventGameStart = analyticsConfig->SendEventCompleteLoad = false;
    analyticsConfig->SendEventCompleteLevel = analyticsConfig->SendEventGameFail = false;
    rig.results.then = [&rig] { rig.Hub().OnReturnToMenu(); };
    StartWithFrameworkStates(rig);
    ASSERT_TRUE(rig.StepUntilState("MenuState"));
    rig.Hub().OnStateComplete();
    ASSERT_TRUE(rig.StepUntilState("SubLevelStartState"));
    rig.Lose();
    ASSERT_TRUE(rig.StepUntilState("MenuState"));
    rig.Hub().OnStateComplete();
    ASSERT_TRUE(rig.StepUntilState("SubLevelStartState"));
    rig.Win();
    ASSERT_TRUE(rig.StepUntilState("LevelCompleteState"));
    EXPECT_TRUE(rig.analytics.events.empty());
}

}  // namespace
}  // namespace gamecore_test

// The game-core module's UI in the running game flow: the first sub-level, asked for by the level start and the
// sub-level start both, makes one game panel; a level start waits while a game panel is fully shown and not for
// one that is hiding; a level's end hides it; every state enter and exit leaves one warning line.
#include "screens/game/GameCoreModuleUi.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/SceneWorld.h"
#include "gamecore/gameplay/StateManagerProxy.h"
#include "gamecore/states/CustomLevelStartState.h"
#include "gamecore/states/CustomSubLevelStartState.h"
#include "gamecore/states/LevelEndState.h"
#include "screens/ScreensTestSupport.h"
#include "screens/game/GamePanel.h"

namespace screens_test {
namespace {

using UI::Panels::GamePanel;
namespace States = Korvo::GameCore::Gameplay::States;

struct ModuleUiRig : ScreensRig {
    ModuleUiRig() {
        Start();
        EXPECT_TRUE(rt.StepUntil([&] { return Ui().IsShow<GamePanel>(); }, 300)) << "the flow shows the HUD";
        rt.Step(10);
        const auto uis = World().FindObjectsOfType<UI::GameCoreModuleUi>();
        EXPECT_EQ(uis.size(), 1u);
        if (!uis.empty()) proxy = uis.front()->Container()->Resolve<Korvo::GameCore::Gameplay::StateManagerProxy>();
        Ui().EventPanelShow.AddListener([this](Korvo::Core::UI::UIPanel* p) {
            if (dynamic_cast<GamePanel*>(p)) ++shows;
        });
    }
    engine::SceneWorld& World() { return rt.Rt().Get<engine::SceneWorld>(); }
    std::size_t Panels() { return World().FindObjectsOfType<GamePanel>(true).size(); }
    void Enter(States::BaseGameState& state) { proxy->StateEnterSubscribers().CallEvent(state); }

    Korvo::GameCore::Gameplay::StateManagerProxy* proxy = nullptr;
    int shows = 0;
};

TEST(GameCoreModuleUi, TheFirstSubLevelMakesOneGamePanelThoughBothStartsAskForIt) {
    ModuleUiRig rig;
    ASSERT_NE(rig.proxy, nullptr);
    EXPECT_EQ(rig.Panels(), 1u);
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Warning, "==SHOW GAME PANEL== GameCoreModuleUi-OnGameStart(CustomLevelStartState)"));
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Warning, "==SHOW GAME PANEL== GameCoreModuleUi-OnSubLevelStart(CustomSubLevelStartState)"));
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Warning, "GameCoreModuleUi-OnExitBaseGameState-CustomLevelStartState"));

    // A fresh level: its end hides the HUD, then the start and the sub-level start come in one frame.
    States::CustomLevelCompleteState complete;
    rig.Enter(complete);
    ASSERT_TRUE(rig.StepUntilGone<GamePanel>());
    States::CustomLevelStartState start;
    States::CustomSubLevelStartState subStart;
    rig.Enter(start);
    rig.Enter(subStart);
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().IsShow<GamePanel>(); }, 120));
    rig.rt.Step(10);
    EXPECT_EQ(rig.Panels(), 1u);
    EXPECT_EQ(rig.shows, 1);
}

TEST(GameCoreModuleUi, ALevelStartWaitsWhileAGamePanelIsFullyShownButNotForOneThatIsHiding) {
    ModuleUiRig rig;
    ASSERT_NE(rig.proxy, nullptr);
    States::CustomLevelStartState start;
    rig.Enter(start);
    rig.rt.Step(30);
    EXPECT_EQ(rig.shows, 0) << "the shown panel delays the new show";
    EXPECT_EQ(rig.Panels(), 1u);

    rig.Ui().HidePanel<GamePanel>();  // hiding from now on: the waiting start shows a new one after it went
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.shows == 1; }, 300));
    rig.rt.Step(10);
    EXPECT_EQ(rig.Panels(), 1u);

    States::CustomLevelFailState fail;
    rig.Enter(fail);
    EXPECT_TRUE(rig.StepUntilGone<GamePanel>());
}

}  // namespace
}  // namespace screens_test

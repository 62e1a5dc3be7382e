#pragma once
// The game-core module's UI: the only link between the game flow and the in-level HUD. It never reads the
// level; it follows the game flow's state enters and exits and shows or hides the game panel by state type,
// keeps the transition curtain raised while the module lives, and writes one warning per state enter and exit
// (the flow's trace in the device log).
//
// Shows are coalesced: the level start waits frame by frame while a game panel is fully shown (one still showing
// or already hiding does not count), the sub-level start shows only when none is fully shown, and a show asked
// while one is in progress is answered by the panel manager with the running one; so the first sub-level, asked
// for by both, makes one panel.
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/time/Routine.h"
#include "gamecore/gameplay/BaseGameStateEvent.h"
#include "gamecore/main/CustomGameCoreModule.h"
#include "modules/ui/depended/DependedUi.h"

namespace Korvo::GameCore::Gameplay {
class StateManagerProxy;
}

namespace UI {

class GameCoreModuleUi final : public ::Modules::Core::Modules::Scripts::UI::ModuleUi<Korvo::GameCore::Main::CustomGameCoreModule> {
public:
    using BaseGameState = Korvo::GameCore::Gameplay::States::BaseGameState;

    void InitDebug() {}

    static void Describe(engine::TypeBuilder<GameCoreModuleUi>& t);

protected:
    void OnInit() override;
    void OnDeInit() override;

private:
    void OnLevelStart(BaseGameState& state);
    void OnLevelFail(BaseGameState& state);
    void OnLevelComplete(BaseGameState& state);
    void OnSubLevelStart(BaseGameState& state);
    void OnEnterBaseGameState(BaseGameState& state);
    void OnExitBaseGameState(BaseGameState& state);
    engine::Routine ShowWhenNoneShown();
    bool GamePanelShown() const;
    void ShowGamePanel();
    void HideGamePanel();
    /// "[frame] <what> GameCoreModuleUi-<handler>(<state class>)" as a warning.
    void LogPanel(const char* what, const char* handler, const BaseGameState& state) const;

    Korvo::GameCore::Gameplay::StateManagerProxy* m_stateManager = nullptr;  // injected
    Korvo::Core::UI::UIManager* m_uiManager = nullptr;                       // injected
    Korvo::GameCore::Main::BaseGameStateEvent::Token m_tokens[6] = {};
    bool m_subscribed = false;
};

}  // namespace UI

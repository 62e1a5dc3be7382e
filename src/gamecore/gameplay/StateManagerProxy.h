#pragma once
// The hub between the game-state machine and everything outside it: callers report what happened through the
// small interfaces, the hub raises the event of the same name, and the state active at that moment reacts.
// Observers read the active and the previous state and subscribe to states entered and left by class.
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "gamecore/gameplay/BaseGameStateEvent.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"

namespace Korvo::GameCore::Gameplay {

class StateManagerProxy final : public Interfaces::IStateComplete,
                                public Interfaces::ILevelResult,
                                public Interfaces::ILevelExit,
                                public Interfaces::IGameState,
                                public Main::IGameStateListener {
public:
    StateManagerProxy() = default;
    StateManagerProxy(const StateManagerProxy&) = delete;
    StateManagerProxy& operator=(const StateManagerProxy&) = delete;

    // Each call raises its event (every callback, in the order added); with no callback nothing happens.
    GameFlowEvent& OnStateCompleteEvent() override { return m_onStateComplete; }
    void OnStateComplete() override { m_onStateComplete.Invoke(); }
    GameFlowEvent& OnLevelCompleteEvent() override { return m_onLevelComplete; }
    GameFlowEvent& OnLevelRestartEvent() override { return m_onLevelRestart; }
    GameFlowEvent& OnLevelFailEvent() override { return m_onLevelFail; }
    void OnLevelComplete() override { m_onLevelComplete.Invoke(); }
    void OnLevelRestart() override { m_onLevelRestart.Invoke(); }
    void OnLevelFail() override { m_onLevelFail.Invoke(); }
    GameFlowEvent& OnReturnToMenuEvent() override { return m_onReturnToMenu; }
    void OnReturnToMenu() override { m_onReturnToMenu.Invoke(); }

    States::BaseGameState* CurrentState() const override;
    States::BaseGameState* PreviewState() const override;

    /// The state becomes current; then its enter subscribers are called.
    void OnStateEnter(States::BaseGameState& baseGameState) override;
    /// A current state that leaves is current no more (a later state entered early stays current); it becomes
    /// the previous state; then its exit subscribers are called.
    void OnStateExit(States::BaseGameState& baseGameState) override;

    Main::BaseGameStateEvent& StateEnterSubscribers() { return m_states.EnterSubscribers(); }
    Main::BaseGameStateEvent& StateExitSubscribers() { return m_states.ExitSubscribers(); }

    static void Describe(engine::TypeBuilder<StateManagerProxy>& t);

private:
    GameFlowEvent m_onStateComplete;
    GameFlowEvent m_onReturnToMenu;
    GameFlowEvent m_onLevelComplete;
    GameFlowEvent m_onLevelRestart;
    GameFlowEvent m_onLevelFail;
    StateHubCore<States::BaseGameState> m_states;
};

}  // namespace Korvo::GameCore::Gameplay

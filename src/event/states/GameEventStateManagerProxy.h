#pragma once
// The hub between the event's state machine and everything outside it: the map, the event levels and the
// event's panels report through the small interfaces, the hub raises the event of the same name, and the event
// state active at that moment reacts. One per run (the event module's installer binds it in the project
// container), so every subscriber removes itself when it goes.
#include "engine/core/TypeRegistry.h"
#include "event/states/GameEventInterfaces.h"
#include "gamecore/gameplay/StateTypeEvent.h"

namespace Korvo::Modules::GameEvent::States {

class GameEventBaseGameState;

/// Event-state subscribers by state class (a state reaches every key that is its class or a base of it).
using GameEventBaseGameStateEvent = Korvo::GameCore::Gameplay::StateTypeEvent<GameEventBaseGameState>;

class GameEventStateManagerProxy final : public Interfaces::IGameEventState,
                                         public Interfaces::IGameEventStateComplete,
                                         public Interfaces::IGameEventLevelResult,
                                         public Interfaces::IGameEventLevelExit,
                                         public Interfaces::IGameEventHide,
                                         public Interfaces::IGameEventStateListener {
public:
    using Event = Interfaces::GameEventFlowEvent;

    GameEventStateManagerProxy() = default;
    GameEventStateManagerProxy(const GameEventStateManagerProxy&) = delete;
    GameEventStateManagerProxy& operator=(const GameEventStateManagerProxy&) = delete;

    // Each call raises its event once, synchronously (every callback, in the order added); with no callback
    // nothing happens.
    Event& OnStateCompleteEvent() override { return m_onStateComplete; }
    void OnStateComplete() override { m_onStateComplete.Invoke(); }
    Event& OnLevelCompleteEvent() override { return m_onLevelComplete; }
    Event& OnLevelRestartEvent() override { return m_onLevelRestart; }
    Event& OnLevelFailEvent() override { return m_onLevelFail; }
    void OnLevelComplete() override { m_onLevelComplete.Invoke(); }
    void OnLevelRestart() override { m_onLevelRestart.Invoke(); }
    void OnLevelFail() override { m_onLevelFail.Invoke(); }
    Event& OnReturnToMapEvent() override { return m_onReturnToMap; }
    void OnReturnToMap() override { m_onReturnToMap.Invoke(); }
    Event& EventGameEventHide() override { return m_eventGameEventHide; }
    void OnGameEventHide() override { m_eventGameEventHide.Invoke(); }

    GameEventBaseGameState* CurrentState() const override;
    GameEventBaseGameState* PreviewState() const override;

    /// The state becomes current; then its enter subscribers are called.
    void OnStateEnter(GameEventBaseGameState& state) override;
    /// A current state that leaves is current no more; it becomes the previous state; then its exit
    /// subscribers are called.
    void OnStateExit(GameEventBaseGameState& state) override;

    GameEventBaseGameStateEvent& StateEnterSubscribers() { return m_states.EnterSubscribers(); }
    GameEventBaseGameStateEvent& StateExitSubscribers() { return m_states.ExitSubscribers(); }

    static void Describe(engine::TypeBuilder<GameEventStateManagerProxy>& t);

private:
    Event m_onStateComplete;
    Event m_onLevelComplete;
    Event m_onLevelRestart;
    Event m_onLevelFail;
    Event m_onReturnToMap;
    Event m_eventGameEventHide;
    Korvo::GameCore::Gameplay::StateHubCore<GameEventBaseGameState> m_states;
};

}  // namespace Korvo::Modules::GameEvent::States

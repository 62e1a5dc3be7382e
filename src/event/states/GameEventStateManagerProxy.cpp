/*
 * Registers the hub under its interfaces and leaves the tracking of the active and the previous
 * state to one shared core, which the enter and exit reports feed and the two queries read.
 */
#include "event/states/GameEventStateManagerProxy.h"

#include "event/states/GameEventBaseGameState.h"

namespace Korvo::Modules::GameEvent::States {

void GameEventStateManagerProxy::Describe(engine::TypeBuilder<GameEventStateManagerProxy>& t) {
    // The event states hold the hub through separate interface pointers, so each interface is
    // named here besides the class itself.
    t.Name("Korvo.Modules.GameEvent.States.GameEventStateManagerProxy")
        .Interface<Interfaces::IGameEventState>()
        .Interface<Interfaces::IGameEventStateComplete>()
        .Interface<Interfaces::IGameEventLevelResult>()
        .Interface<Interfaces::IGameEventLevelExit>()
        .Interface<Interfaces::IGameEventHide>()
        .Interface<Interfaces::IGameEventStateListener>();
}

GameEventBaseGameState* GameEventStateManagerProxy::CurrentState() const { return m_states.CurrentState(); }

GameEventBaseGameState* GameEventStateManagerProxy::PreviewState() const { return m_states.PreviewState(); }

void GameEventStateManagerProxy::OnStateEnter(GameEventBaseGameState& state) { m_states.Enter(state); }

void GameEventStateManagerProxy::OnStateExit(GameEventBaseGameState& state) { m_states.Exit(state); }

}  // namespace Korvo::Modules::GameEvent::States

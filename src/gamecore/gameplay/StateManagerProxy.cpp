/*
 * Keeps track of the active and previous game state and announces each enter and exit. States
 * report here, and the calls pass to the shared hub core, which updates its state handles before
 * it calls the subscribers.
 */
#include "gamecore/gameplay/StateManagerProxy.h"

#include <typeindex>

#include "engine/core/Log.h"
#include "gamecore/gameplay/BaseGameState.h"
#include "modules/base/BaseModule.h"

namespace Korvo::GameCore::Gameplay {

void StateManagerProxy::Describe(engine::TypeBuilder<StateManagerProxy>& t) {
    t.Name("Korvo.GameCore.Gameplay.StateManagerProxy")
        .Interface<Interfaces::IStateComplete>()
        .Interface<Interfaces::ILevelResult>()
        .Interface<Interfaces::ILevelExit>()
        .Interface<Interfaces::IGameState>()
        .Interface<Main::IGameStateListener>();
}

States::BaseGameState* StateManagerProxy::CurrentState() const { return m_states.CurrentState(); }

States::BaseGameState* StateManagerProxy::PreviewState() const { return m_states.PreviewState(); }

void StateManagerProxy::OnStateEnter(States::BaseGameState& baseGameState) {
    // Only the log line depends on the type being registered; the state is entered either way.
    if (const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(std::type_index(typeid(baseGameState))))
        engine::log::Info("Game flow: entered " + ::Modules::Core::Modules::Scripts::Base::BaseModule::SimpleName(*type));
    m_states.Enter(baseGameState);
}

// If B enters before A exits, A's exit leaves B current and makes A the previous state.
void StateManagerProxy::OnStateExit(States::BaseGameState& baseGameState) { m_states.Exit(baseGameState); }

}  // namespace Korvo::GameCore::Gameplay

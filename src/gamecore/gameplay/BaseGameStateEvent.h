#pragma once
// The game flow's table of callbacks keyed by game-state class: a state is delivered to every key that is its
// class or a base of it, so a subscription under BaseGameState receives every state.
#include "gamecore/gameplay/StateTypeEvent.h"

namespace Korvo::GameCore::Gameplay::States {
class BaseGameState;
}

namespace Korvo::GameCore::Main {

using BaseGameStateEvent = Gameplay::StateTypeEvent<Gameplay::States::BaseGameState>;

}  // namespace Korvo::GameCore::Main

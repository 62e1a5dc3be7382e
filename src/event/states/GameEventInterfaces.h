#pragma once
// What the world outside the event's state machine calls: the event's hub implements all of these, and the
// event state active at the moment of a call reacts to it. Apart from the main game's interfaces, so the two
// machines never share subscribers.
#include "engine/core/TypeRegistry.h"
#include "gamecore/interfaces/CallbackList.h"

namespace Korvo::Modules::GameEvent::States {
class GameEventBaseGameState;
}

namespace Korvo::Modules::GameEvent::States::Interfaces {

using GameEventFlowEvent = Korvo::GameCore::Gameplay::GameFlowEvent;

/// The active and the previous event state; null when there is none, or once the state is gone.
class IGameEventState {
public:
    virtual ~IGameEventState() = default;
    virtual GameEventBaseGameState* CurrentState() const = 0;
    virtual GameEventBaseGameState* PreviewState() const = 0;

    static void Describe(engine::TypeBuilder<IGameEventState>& t) {
        t.Name("Korvo.Modules.GameEvent.States.Interfaces.IGameEventState");
    }
};

/// "The current step is done": the map's play.
class IGameEventStateComplete {
public:
    virtual ~IGameEventStateComplete() = default;
    virtual GameEventFlowEvent& OnStateCompleteEvent() = 0;
    virtual void OnStateComplete() = 0;

    static void Describe(engine::TypeBuilder<IGameEventStateComplete>& t) {
        t.Name("Korvo.Modules.GameEvent.States.Interfaces.IGameEventStateComplete");
    }
};

/// The outcome of an event sub-level, and the replays.
class IGameEventLevelResult {
public:
    virtual ~IGameEventLevelResult() = default;
    virtual GameEventFlowEvent& OnLevelCompleteEvent() = 0;
    virtual GameEventFlowEvent& OnLevelRestartEvent() = 0;
    /// Only the sub-level start listens to it: a fail reported in another state is dropped.
    virtual GameEventFlowEvent& OnLevelFailEvent() = 0;
    virtual void OnLevelComplete() = 0;
    virtual void OnLevelRestart() = 0;
    virtual void OnLevelFail() = 0;

    static void Describe(engine::TypeBuilder<IGameEventLevelResult>& t) {
        t.Name("Korvo.Modules.GameEvent.States.Interfaces.IGameEventLevelResult");
    }
};

/// Leaving a level for the event's map.
class IGameEventLevelExit {
public:
    virtual ~IGameEventLevelExit() = default;
    virtual GameEventFlowEvent& OnReturnToMapEvent() = 0;
    virtual void OnReturnToMap() = 0;

    static void Describe(engine::TypeBuilder<IGameEventLevelExit>& t) {
        t.Name("Korvo.Modules.GameEvent.States.Interfaces.IGameEventLevelExit");
    }
};

/// Hiding the whole event (the map closed, or the window over).
class IGameEventHide {
public:
    virtual ~IGameEventHide() = default;
    virtual GameEventFlowEvent& EventGameEventHide() = 0;
    virtual void OnGameEventHide() = 0;

    static void Describe(engine::TypeBuilder<IGameEventHide>& t) {
        t.Name("Korvo.Modules.GameEvent.States.Interfaces.IGameEventHide");
    }
};

/// Every event state reports its own enter and exit to the hub.
class IGameEventStateListener {
public:
    virtual ~IGameEventStateListener() = default;
    virtual void OnStateEnter(GameEventBaseGameState& state) = 0;
    virtual void OnStateExit(GameEventBaseGameState& state) = 0;

    static void Describe(engine::TypeBuilder<IGameEventStateListener>& t) {
        t.Name("Korvo.Modules.GameEvent.States.Interfaces.IGameEventStateListener");
    }
};

}  // namespace Korvo::Modules::GameEvent::States::Interfaces

#pragma once
// What the world outside the game-state machine calls: the hub implements all of these, and the state active at
// the moment of a call reacts to it (it subscribed to the hub's events when it was entered).
#include "engine/core/TypeRegistry.h"
#include "gamecore/interfaces/CallbackList.h"

namespace Korvo::GameCore::Gameplay::States {
class BaseGameState;
}

namespace Korvo::GameCore::Gameplay::Interfaces {

/// "The current step is done": the menu's start button, the choose-person level's pick.
class IStateComplete {
public:
    virtual ~IStateComplete() = default;
    virtual GameFlowEvent& OnStateCompleteEvent() = 0;
    virtual void OnStateComplete() = 0;

    static void Describe(engine::TypeBuilder<IStateComplete>& t) {
        t.Name("Korvo.GameCore.Gameplay.Interfaces.IStateComplete");
    }
};

/// The outcome of a sub-level, and the replay after a loss or from the result screen.
class ILevelResult {
public:
    virtual ~ILevelResult() = default;
    virtual GameFlowEvent& OnLevelCompleteEvent() = 0;
    virtual GameFlowEvent& OnLevelRestartEvent() = 0;
    /// Only the sub-level state listens to it: a fail reported in another state is dropped.
    virtual GameFlowEvent& OnLevelFailEvent() = 0;
    virtual void OnLevelComplete() = 0;
    virtual void OnLevelRestart() = 0;
    virtual void OnLevelFail() = 0;

    static void Describe(engine::TypeBuilder<ILevelResult>& t) {
        t.Name("Korvo.GameCore.Gameplay.Interfaces.ILevelResult");
    }
};

/// Leaving for the menu: the level's exit button, the end of the result screens, the lose panel.
class ILevelExit {
public:
    virtual ~ILevelExit() = default;
    virtual GameFlowEvent& OnReturnToMenuEvent() = 0;
    virtual void OnReturnToMenu() = 0;

    static void Describe(engine::TypeBuilder<ILevelExit>& t) { t.Name("Korvo.GameCore.Gameplay.Interfaces.ILevelExit"); }
};

/// The active and the previous game state. Both read null when there is none, or once the state is gone.
class IGameState {
public:
    virtual ~IGameState() = default;
    /// The state entered last and not yet left.
    virtual States::BaseGameState* CurrentState() const = 0;
    /// The state left last.
    virtual States::BaseGameState* PreviewState() const = 0;

    static void Describe(engine::TypeBuilder<IGameState>& t) { t.Name("Korvo.GameCore.Gameplay.Interfaces.IGameState"); }
};

/// The loading state: complete once it has been left.
class ILoadingState {
public:
    virtual ~ILoadingState() = default;
    virtual bool IsComplete() const = 0;

    static void Describe(engine::TypeBuilder<ILoadingState>& t) {
        t.Name("Korvo.GameCore.Gameplay.Interfaces.ILoadingState");
    }
};

/// Told the level number of every completed level (optional: nothing in the game binds one).
class ILevelCompleteListener {
public:
    virtual ~ILevelCompleteListener() = default;
    virtual void OnLevelComplete(int levelNumber) = 0;

    static void Describe(engine::TypeBuilder<ILevelCompleteListener>& t) {
        t.Name("Korvo.GameCore.Gameplay.Interfaces.ILevelCompleteListener");
    }
};

/// The master volume of the audio layer (0 silent, 1 full). The states that wait for an interstitial mute it
/// while they wait; without a binding they leave the sound alone.
class IMasterVolume {
public:
    virtual ~IMasterVolume() = default;
    virtual float MasterVolume() const = 0;
    virtual void SetMasterVolume(float volume) = 0;

    static void Describe(engine::TypeBuilder<IMasterVolume>& t) {
        t.Name("Korvo.GameCore.Gameplay.Interfaces.IMasterVolume");
    }
};

}  // namespace Korvo::GameCore::Gameplay::Interfaces

namespace Korvo::GameCore::Main {

/// Every game state reports its own enter and exit to the hub.
class IGameStateListener {
public:
    virtual ~IGameStateListener() = default;
    virtual void OnStateEnter(Gameplay::States::BaseGameState& baseGameState) = 0;
    virtual void OnStateExit(Gameplay::States::BaseGameState& baseGameState) = 0;

    static void Describe(engine::TypeBuilder<IGameStateListener>& t) { t.Name("Korvo.GameCore.Main.IGameStateListener"); }
};

}  // namespace Korvo::GameCore::Main

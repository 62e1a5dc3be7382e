#pragma once
// The base of every event state: a behaviour of a node of the event's state graph. On its node's enter it
// subscribes its reactions to the event's hub and reports itself to the hub; on the exit it does the reverse.
// It moves the event's machine on only by setting a trigger or an int of the graph.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "gamecore/gameplay/GraphState.h"
#include "gamecore/interfaces/CallbackList.h"

namespace Korvo::GameCore::Main {
class DataModel;
}
namespace Korvo::Modules::GameEvent::Configs {
class GameEventConfig;
}
namespace Korvo::Modules::GameEvent::Data {
class GameEventData;
class GameEventDataModel;
}  // namespace Korvo::Modules::GameEvent::Data
namespace Korvo::Modules::GameEvent::Main {
class GameEventLevelLoader;
}
namespace Korvo::Modules::GameEvent::States::Interfaces {
class IGameEventLevelExit;
class IGameEventLevelResult;
class IGameEventState;
class IGameEventStateComplete;
class IGameEventStateListener;
}  // namespace Korvo::Modules::GameEvent::States::Interfaces

namespace Korvo::Modules::GameEvent::States {

/// The event graph's own triggers (the others are the main graph's names).
struct GameEventTriggers {
    /// Back to the map (sub-level start, level complete, level fail).
    static constexpr const char* kToMap = "OnMap";
    /// The map leaves for the graph's resting state.
    static constexpr const char* kOnHide = "OnHide";
};

class GameEventBaseGameState : public Korvo::GameCore::Gameplay::States::GraphState {
public:
    ~GameEventBaseGameState() override;

    // ---- Virtual operations after the graph state's, in slot order ----

    /// Reactions to the hub's calls while the state is active.
    virtual void OnStateComplete() {}
    virtual void OnLevelRestart() {}
    virtual void OnLevelComplete() {}
    virtual void OnReturnToMap() {}

    static void Describe(engine::TypeBuilder<GameEventBaseGameState>& t);

protected:
    void SubscribeHub() override;
    void UnsubscribeHub() override;
    void ReportEnter() override;
    void ReportExit() override;

    /// The event's saved record; null when the model holds none (a broken load).
    Data::GameEventData* EventData() const;
    /// Saves the event's record (nothing without a model).
    void SaveEventData();
    /// The event's level loader; null when the module's scene has none or it is gone.
    Main::GameEventLevelLoader* Loader() const { return LevelLoader.Get(); }
    /// The count of sub-levels of the event level entry of the record's current level (0 without one).
    int CurrentSubLevelCount(const Configs::GameEventConfig* config) const;
    /// The sub-level id to show now (empty without a record or a configuration).
    std::string TargetLevelId(const Configs::GameEventConfig* config) const;
    /// Sets "OnMap" unless `isSetTriggerToMenu` is set already, restoring the master volume first.
    void TriggerToMapOnce(bool& isSetTriggerToMenu, bool& isMuted, float previousAudioVolume);

    Interfaces::IGameEventLevelResult* LevelResult = nullptr;           // injected (the hub)
    Interfaces::IGameEventState* GameState = nullptr;                   // injected (the hub)
    Interfaces::IGameEventLevelExit* LevelExit = nullptr;               // injected (the hub)
    Interfaces::IGameEventStateComplete* StateComplete = nullptr;       // injected (the hub)
    Interfaces::IGameEventStateListener* GameStateListener = nullptr;   // injected (the hub)
    Data::GameEventDataModel* GameEventDataModel = nullptr;             // injected
    Korvo::GameCore::Main::DataModel* GameCoreDataModel = nullptr;      // injected
    engine::Handle<Main::GameEventLevelLoader> LevelLoader;             // injected (a component of the module)

private:
    Korvo::GameCore::Gameplay::CallbackToken m_stateCompleteToken = 0;
    Korvo::GameCore::Gameplay::CallbackToken m_levelCompleteToken = 0;
    Korvo::GameCore::Gameplay::CallbackToken m_levelRestartToken = 0;
    Korvo::GameCore::Gameplay::CallbackToken m_returnToMapToken = 0;
};

}  // namespace Korvo::Modules::GameEvent::States

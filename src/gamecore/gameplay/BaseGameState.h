#pragma once
// The base of every game state: a behaviour of a node of the game-core module's state graph. On its node's
// enter it subscribes to the hub's events and reports itself to the hub; on the exit it does the reverse. A
// state moves the machine on only by setting a trigger or an int of the graph.
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "gamecore/gameplay/GraphState.h"
#include "gamecore/interfaces/CallbackList.h"

namespace engine {
class Animator;
}
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
class UserModel;
}  // namespace Modules::Core::Modules::Scripts::Model::User
namespace Korvo::GameCore::Configs {
class LevelsConfig;
}
namespace Korvo::GameCore::Model {
class GameCoreConfig;
}
namespace Korvo::GameCore::Main {
class DataModel;
class IGameStateListener;
}  // namespace Korvo::GameCore::Main
namespace Korvo::GameCore::Gameplay {
class LevelInfo;
class LevelLoader;
namespace Interfaces {
class IGameState;
class ILevelExit;
class ILevelResult;
class IStateComplete;
}  // namespace Interfaces
}  // namespace Korvo::GameCore::Gameplay

namespace Korvo::GameCore::Gameplay::States {

class BaseGameState : public GraphState {
public:
    ~BaseGameState() override;

    // ---- Virtual operations after the graph state's, in slot order ----

    /// Reactions to the hub's calls while the state is active.
    virtual void OnStateComplete() {}
    virtual void OnLevelRestart() {}
    virtual void OnLevelComplete() {}
    virtual void OnReturnToMenu() {}

    static void Describe(engine::TypeBuilder<BaseGameState>& t);

protected:
    /// Gets the shown level, null when nothing could be shown.
    using ShowCallback = std::function<void(LevelInfo*)>;

    /// The game scene's level loader; null when it is missing or gone.
    Gameplay::LevelLoader* Loader() const { return LevelLoader.Get(); }

    /// The player's saved record; null when the profile holds none (a broken load).
    ::Modules::Core::Modules::Scripts::Model::User::UserModel* Profile() const;
    /// The level list's count of sub-levels of the level entry of `levelIndex` (0 without a level list).
    int SubLevelCount(int levelIndex) const;
    /// The first sub-level id of that entry; empty when it has none.
    std::string FirstSubLevelOf(int levelIndex) const;
    /// The sub-level UserExtension::GetTargetLevelId names.
    std::string TargetLevelId() const;
    /// Preloads the target sub-level, then `done` (only once this state is not gone). Content that cannot be
    /// loaded falls back to the first sub-level of the list, and `done` follows either way.
    void PreloadTargetLevel(std::function<void()> done);
    /// Shows the target sub-level (a shown one is reused), falling back to the first sub-level of the list when
    /// its content cannot be shown; `done` gets the shown level, or null (with an error) when neither shows.
    void ShowTargetLevel(ShowCallback done);

    /// The level-start step shared by both level-start states: the level number from the index, sub-level 0,
    /// the user saved, and the ints "sublevels" and "restarts" for the new level.
    void ApplyLevelParams();

    /// Sets "OnMenu" unless `isSetTriggerToMenu` is set already, restoring the master volume first.
    void TriggerToMenuOnce(bool& isSetTriggerToMenu, bool& isMuted, float previousAudioVolume);

    void SubscribeHub() override;
    void UnsubscribeHub() override;
    void ReportEnter() override;
    void ReportExit() override;

    Interfaces::ILevelExit* m_levelExit = nullptr;          // injected (the hub)
    Interfaces::IStateComplete* m_stateComplete = nullptr;  // injected (the hub)
    Interfaces::ILevelResult* LevelResult = nullptr;        // injected (the hub)
    Interfaces::IGameState* GameState = nullptr;            // injected (the hub)
    Model::GameCoreConfig* GameConfig = nullptr;            // injected
    Main::DataModel* GameCoreDataModel = nullptr;           // injected
    engine::Handle<Gameplay::LevelLoader> LevelLoader;      // injected (a component of the game scene)
    ::Modules::Core::Modules::Scripts::Model::User::User* User = nullptr;  // injected
    Main::IGameStateListener* GameStateListener = nullptr;  // injected (the hub)

private:
    void ShowWithFallback(const std::string& id, ShowCallback done);

    CallbackToken m_stateCompleteToken = 0;
    CallbackToken m_levelCompleteToken = 0;
    CallbackToken m_levelRestartToken = 0;
    CallbackToken m_returnToMenuToken = 0;
};

}  // namespace Korvo::GameCore::Gameplay::States

#pragma once
// The base of every game state: a behaviour of a node of the game-core module's state graph. On its node's
// enter it subscribes to the hub's events and reports itself to the hub; on the exit it does the reverse. A
// state moves the machine on only by setting a trigger or an int of the graph.
#include <functional>
#include <string>
#include <utility>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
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
class IMasterVolume;
class IStateComplete;
}  // namespace Interfaces
}  // namespace Korvo::GameCore::Gameplay

namespace Korvo::GameCore::Gameplay::States {

class BaseGameState : public engine::StateMachineBehaviour, public engine::TrackedObject {
public:
    ~BaseGameState() override;

    /// True between this state's enter and exit.
    bool IsOnState() const { return m_isOnState; }

    // The engine's calls (the order of the steps is the game flow's, see the .cpp).
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) final;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) final;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) final;

    // ---- Virtual operations, in slot order ----

    /// At the first enter only: stores the animator.
    virtual void OnInit(engine::Animator& animator);
    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnUpdate() {}
    /// Reactions to the hub's calls while the state is active.
    virtual void OnStateComplete() {}
    virtual void OnLevelRestart() {}
    virtual void OnLevelComplete() {}
    virtual void OnReturnToMenu() {}

    static void Describe(engine::TypeBuilder<BaseGameState>& t);

protected:
    /// Gets the shown level, null when nothing could be shown.
    using ShowCallback = std::function<void(LevelInfo*)>;

    /// The animator that runs the state; null before the first enter and once it is gone.
    engine::Animator* StateAnimator() const { return m_animator.Get(); }
    /// The game scene's level loader; null when it is missing or gone.
    Gameplay::LevelLoader* Loader() const { return LevelLoader.Get(); }

    void SetTrigger(const char* name);
    void SetInteger(const char* name, int value);
    int GetInteger(const char* name) const;

    /// `fn` made safe to keep: it does nothing once this state is gone.
    template <class F>
    auto Guarded(F fn) const {
        return [guard = engine::LifetimeGuard(this), fn = std::move(fn)](auto&&... args) {
            if (guard.Alive()) fn(std::forward<decltype(args)>(args)...);
        };
    }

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

    /// Mutes the master volume while a return to the menu waits for its interstitial. Only the first mute of a
    /// visit keeps the volume it had in `previousAudioVolume` (`isMuted` says that one happened): a second
    /// return would keep the silence. Once "OnMenu" is set nothing is muted, as no restore would follow.
    void MuteMaster(float& previousAudioVolume, bool& isMuted, bool isSetTriggerToMenu);
    /// Gives back the volume the visit's mute kept; does nothing when the visit has not muted.
    void RestoreMaster(bool& isMuted, float previousAudioVolume);
    /// Sets "OnMenu" unless `isSetTriggerToMenu` is set already, restoring the master volume first.
    void TriggerToMenuOnce(bool& isSetTriggerToMenu, bool& isMuted, float previousAudioVolume);

    Interfaces::ILevelExit* m_levelExit = nullptr;          // injected (the hub)
    Interfaces::IStateComplete* m_stateComplete = nullptr;  // injected (the hub)
    bool m_isOnState = false;
    bool m_isInit = false;
    Interfaces::ILevelResult* LevelResult = nullptr;        // injected (the hub)
    Interfaces::IGameState* GameState = nullptr;            // injected (the hub)
    Model::GameCoreConfig* GameConfig = nullptr;            // injected
    Main::DataModel* GameCoreDataModel = nullptr;           // injected
    engine::Handle<Gameplay::LevelLoader> LevelLoader;      // injected (a component of the game scene)
    ::Modules::Core::Modules::Scripts::Model::User::User* User = nullptr;  // injected
    Main::IGameStateListener* GameStateListener = nullptr;  // injected (the hub)

private:
    void ShowWithFallback(const std::string& id, ShowCallback done);

    Interfaces::IMasterVolume* m_masterVolume = nullptr;  // optional
    engine::Handle<engine::Animator> m_animator;
    CallbackToken m_stateCompleteToken = 0;
    CallbackToken m_levelCompleteToken = 0;
    CallbackToken m_levelRestartToken = 0;
    CallbackToken m_returnToMenuToken = 0;
};

}  // namespace Korvo::GameCore::Gameplay::States

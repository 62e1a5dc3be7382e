#pragma once
// The game event as a feature module ("GameEventModule"): the module, its UI (which shows and hides the
// event's in-level panel as the event's states come and go) and the scene installer of the event's record.
#include <cstdint>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/di/Installer.h"
#include "gamecore/interfaces/CallbackList.h"
#include "modules/base/Module.h"
#include "modules/ui/depended/DependedUi.h"

namespace engine {
class Runtime;
}
namespace Korvo::Modules::GameEvent::States {
class GameEventBaseGameState;
class GameEventStateManagerProxy;
}  // namespace Korvo::Modules::GameEvent::States

namespace Korvo::Modules::GameEvent::Main {

/// No members of its own; its class name is the module's name.
class GameEventModule final : public ::Modules::Core::Modules::Scripts::Base::Module {
public:
    static constexpr const char* kModuleName = "GameEventModule";
    static void Describe(engine::TypeBuilder<GameEventModule>& t);
};

class GameEventModuleUi final : public ::Modules::Core::Modules::Scripts::UI::ModuleUi<GameEventModule> {
public:
    /// The class the panel table names the event's in-level panel by.
    static constexpr const char* kGamePanelClass = "Korvo.Modules.GameEvent.UI.Panels.GameEventGamePanel";

    /// The base debug page is not used.
    void InitDebug() {}

    static void Describe(engine::TypeBuilder<GameEventModuleUi>& t);

protected:
    /// Logs, runs the base (the start panel follows the module), then subscribes to the hub's state entries
    /// (level start, level fail, level complete, sub-level start, any state) and exits (any state).
    void OnInit() override;
    /// Removes the same six subscriptions (the hub outlives the module's scene), then runs the base.
    void OnDeInit() override;
    /// When the whole world goes, the hub may already have gone with the project's container: the
    /// de-init then leaves it untouched (the subscriptions are bound to this UI and skipped once it has died).
    void OnDestroy() override;

private:
    using State = States::GameEventBaseGameState;
    using Token = Korvo::GameCore::Gameplay::CallbackToken;

    void OnLevelStart(State& state);
    void OnSubLevelStart(State& state);
    void OnLevelFail(State& state);
    void OnLevelComplete(State& state);
    void OnEnterBaseGameState(State& state);
    void OnExitBaseGameState(State& state);

    /// The in-level panel's GUID from the panel table; empty when the table has none.
    std::string GamePanelGuid() const;
    bool IsGamePanelShown() const;
    void ShowGamePanel();
    void HideGamePanel();
    std::int64_t Frame() const;

    States::GameEventStateManagerProxy* m_gameEventStateManager = nullptr;  // injected (the hub)
    engine::Runtime* m_runtime = nullptr;                                    // optional: the frame-wait
    Token m_levelStartToken = 0, m_levelFailToken = 0, m_levelCompleteToken = 0, m_subLevelStartToken = 0;
    Token m_enterToken = 0, m_exitToken = 0;
    bool m_subscribed = false;
    bool m_destroying = false;  // OnDeInit runs from OnDestroy: the hub is not touched
};

/// A scene installer without fields: binds one GameEventDataModel into the container of its scene (apart from
/// the project-wide one, so only a scene that means to keep its own record carries it).
class GameEventInstaller final : public engine::InstallerComponent {
public:
    void InstallBindings(engine::Container& container) override;
    static void Describe(engine::TypeBuilder<GameEventInstaller>& t);
};

}  // namespace Korvo::Modules::GameEvent::Main

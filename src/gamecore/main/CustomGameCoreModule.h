#pragma once
// The game-core module: holds the start-up loading screen until the loading state is done, supplies the level
// number, sub-level id and coins as default parameters of every analytics event, and hands a finished level's
// arguments to the result screens.
#include <memory>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "framework/analytics/AnalyticsEvent.h"
#include "gamecore/interfaces/GameCoreInterfaces.h"
#include "modules/base/Module.h"
#include "modules/controller/ModulesAppSubLoader.h"

namespace Korvo::Core::Platform::Interfaces {
class IAnalytics;
}
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Korvo::GameCore::Model {
class GameCoreConfig;
}
namespace Korvo::GameCore::Gameplay::Interfaces {
class ILevelExit;
class ILoadingState;
}  // namespace Korvo::GameCore::Gameplay::Interfaces

namespace Korvo::GameCore::Debug {
class DebugGame;
}

namespace Korvo::GameCore::Main {

namespace detail {

/// What the game's module and the framework's default share (not a class of its own for the type registry).
class GameCoreModuleBase : public ::Modules::Core::Modules::Scripts::Base::Module,
                           public IGameCore,
                           public ::Modules::Core::Modules::Scripts::Loading::IModuleLoadingWaiter {
public:
    /// True while the loading state has not been left (false when the module's scene has no loading state).
    bool NeedWaitLoadingScreen() override;
    /// Show of the result-screen sequence with the module's container. Without a sequence bound, a warning
    /// and straight back to the menu, as an empty sequence does.
    void ShowResult(const std::shared_ptr<Gameplay::SessionArgs>& args) override;

    /// Sets "level_number", "sublevel_id" and "coins" (existing values under these keys are replaced).
    Korvo::Core::Platform::Analytics::AnalyticsParameters DefaultParameters(
        Korvo::Core::Platform::Analytics::AnalyticsParameters parameters) const;
    /// The sub-level the current level number refers to: the running one while the level is played, else (the
    /// index has moved on) the last sub-level of that level; clamped into the entry.
    std::string GetSublevelId() const;

    Model::GameCoreConfig* Config() const { return m_config; }
    /// The module's debug options; null before its initialisation or without a container.
    Debug::DebugGame* DebugGame() const { return m_debugGame.get(); }
    /// Pins every debug option of exactly that category to the top of the console, with order -1.
    void PinDebugCategory(const std::string& category);

    GameCoreModuleBase();
    ~GameCoreModuleBase() override;

protected:
    template <class T>
    static void DescribeParts(engine::TypeBuilder<T>& t) {
        t.template Base<::Modules::Core::Modules::Scripts::Base::Module>()
            .template Interface<IGameCore>()
            .template Interface<::Modules::Core::Modules::Scripts::Loading::IModuleLoadingWaiter>();
        t.Inject(&GameCoreModuleBase::m_loadingState);
        t.InjectOptional(&GameCoreModuleBase::m_resultScreenController);
        t.Inject(&GameCoreModuleBase::m_analytics);
        t.Inject(&GameCoreModuleBase::m_user);
        t.Inject(&GameCoreModuleBase::m_config);
        t.Inject(&GameCoreModuleBase::m_levelExit);
    }

    /// The base module's step, the debug options, then the analytics filler.
    void OnInit() override;
    /// Creates the DebugGame options through the module's container and adds them to the debug console (once
    /// per initialisation).
    virtual void InitDebug();

private:
    Gameplay::Interfaces::ILoadingState* m_loadingState = nullptr;                 // injected (the module's state)
    IResultScreenController* m_resultScreenController = nullptr;                    // optional
    Korvo::Core::Platform::Interfaces::IAnalytics* m_analytics = nullptr;           // injected
    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;         // injected
    Model::GameCoreConfig* m_config = nullptr;                                      // injected
    Gameplay::Interfaces::ILevelExit* m_levelExit = nullptr;                        // injected (the hub)
    std::unique_ptr<Debug::DebugGame> m_debugGame;
};

}  // namespace detail

/// The game's module, named "CustomGameCoreModule" in its module config.
class CustomGameCoreModule final : public detail::GameCoreModuleBase {
public:
    static void Describe(engine::TypeBuilder<CustomGameCoreModule>& t);
};

/// The framework's default of the same role.
class GameCoreModule final : public detail::GameCoreModuleBase {
public:
    static void Describe(engine::TypeBuilder<GameCoreModule>& t);
};

}  // namespace Korvo::GameCore::Main

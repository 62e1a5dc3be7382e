#pragma once
// The start-up sub-loader of the module framework: localisation and frame rate, the "Preload" assets, every
// data model and the start modules, the modules that hold the loading screen, the main module, and the
// unload of the start scene. It always reports success.
#include <functional>
#include <memory>

#include "engine/reactive/ReactiveProperty.h"
#include "engine/time/Routine.h"
#include "framework/commands/ActionCommand.h"
#include "framework/interfaces/IAppSubLoader.h"
#include "modules/loading/LoadModuleCommands.h"

namespace engine {
class Localization;
class Runtime;
class SceneManager;
}  // namespace engine
namespace Modules::Core::Modules::Scripts::Controller {
class ModulesController;
}

namespace Modules::Core::Modules::Scripts::Loading {

/// A module that holds the loading screen at start-up while NeedWaitLoadingScreen answers true.
class IModuleLoadingWaiter {
public:
    virtual ~IModuleLoadingWaiter() = default;
    virtual bool NeedWaitLoadingScreen() = 0;

    static void Describe(engine::TypeBuilder<IModuleLoadingWaiter>& t) {
        t.Name("Modules.Core.Modules.Scripts.Loading.IModuleLoadingWaiter");
    }
};

class ModulesAppSubLoader : public Korvo::Core::Platform::Interfaces::IAppSubLoader, public engine::TrackedObject {
public:
    /// The localisation source holding the game's terms.
    static constexpr const char* kLanguagesSource = "LanguagesParams";

    ModulesAppSubLoader() = default;
    ~ModulesAppSubLoader() override;

    engine::ReadOnlyReactiveProperty<float> LoadingProgress() const override { return m_loadingProgress.AsReadOnly(); }
    /// An action command that runs Load and completes with what Load reports.
    std::shared_ptr<Korvo::Core::Platform::Commands::AbstractCommand> GetLoader() override;
    /// Starts the start-up sequence; `callback(true)` at its end.
    virtual void Load(std::function<void(bool)> callback);

    static void Describe(engine::TypeBuilder<ModulesAppSubLoader>& t);

protected:
    virtual void InitLocalization();
    virtual engine::Routine WaitResources();
    virtual engine::Routine LoadModules();

private:
    engine::ReactiveProperty<float> m_loadingProgress{0.0f};
    Controller::ModulesController* m_modulesController = nullptr;
    PreloadAssetsCommand::Factory* m_preloadAssetsCommandFactory = nullptr;
    Korvo::Core::Platform::Commands::ActionCommand::Factory* m_commandFactory = nullptr;
    engine::Runtime* m_runtime = nullptr;
    engine::Localization* m_localization = nullptr;
    engine::SceneManager* m_scenes = nullptr;
    std::function<void(bool)> m_completeCallback;
};

}  // namespace Modules::Core::Modules::Scripts::Loading

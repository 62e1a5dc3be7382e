#pragma once
// Builds the commands that load modules (and, at start-up, every data model first) and unloads modules
// whose config asks for it.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "framework/commands/ICommand.h"
#include "framework/commands/MacroCommandsFactory.h"
#include "modules/loading/LoadModuleCommands.h"

namespace engine {
class AssetCatalogue;
class Container;
class Runtime;
class SceneManager;
}  // namespace engine

namespace Modules::Core::Modules::Scripts::Base {
class Module;
}
namespace Modules::Core::Modules::Scripts::Loading {
class LoaderConfigs;
}  // namespace Modules::Core::Modules::Scripts::Loading

namespace Modules::Core::Modules::Scripts::Controller {

class ModulesLoader {
public:
    using ICommand = Korvo::Core::Platform::Commands::ICommand;

    /// A sequence, not started: the load of every data model the project container resolves (binding
    /// order), then the load of every configured module (config order; with `onStart`, configs without
    /// LoadOnStart complete at once). It stops at the first failure.
    std::shared_ptr<ICommand> GetModulesLoader(bool onStart);
    /// The load of one module by its config, not started; `callback` (optional) runs at the end of the frame
    /// in which the load completed, whatever its result. Null (error in the log) when no config has the name.
    /// While an earlier load of the same module runs, the command only follows it (it completes when that load
    /// does), so two requests in one frame load the module once.
    std::shared_ptr<ICommand> GetModuleLoader(const std::string& moduleName,
                                              std::function<void(const Loading::LoadingModuleConfig&)> callback);
    /// The config whose name is `moduleName`; null when none. Two configs of one name throw std::logic_error.
    const Loading::LoadingModuleConfig* GetLoadModuleConfig(const std::string& moduleName) const;
    /// Unloads the module when its config has UnloadOnHide.
    void TryUnloadModule(Base::Module& module);
    /// Destroys the module's template instance (releasing nothing else: the catalogue keeps templates for the
    /// run) and starts unloading its scenes.
    void UnloadModule(Base::Module& module, const Loading::LoadingModuleConfig& config);

    static void Describe(engine::TypeBuilder<ModulesLoader>& t);

private:
    Loading::LoaderConfigs* m_loaderConfigs = nullptr;
    Korvo::Core::Platform::Commands::MacroCommandsFactory* m_macroCommandsFactory = nullptr;
    Loading::LoadModuleByConfigCommandFactory* m_loadModuleByConfigCommandsFactory = nullptr;
    engine::Container* m_container = nullptr;
    engine::Runtime* m_runtime = nullptr;
    engine::AssetCatalogue* m_catalogue = nullptr;
    engine::SceneManager* m_scenes = nullptr;
    std::map<std::string, std::weak_ptr<ICommand>, std::less<>> m_loadsByName;  // the last load made per module
};

}  // namespace Modules::Core::Modules::Scripts::Controller

#pragma once
// The one entry point through which the game shows and hides feature modules by name; it keeps the
// registry of loaded modules and raises events as modules come, go, show and hide.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/reactive/Disposable.h"
#include "engine/ui/ListenerList.h"
#include "modules/base/Module.h"
#include "modules/controller/ModulesContainer.h"
#include "modules/controller/ModulesLoader.h"
#include "modules/controller/Operations.h"
#include "modules/loading/Registrator.h"

namespace engine {
class Container;
class Runtime;
class SignalBus;
}  // namespace engine

namespace Modules::Core::Modules::Scripts::Controller {

class ModulesController final : public IModulesRegistry {
public:
    ModulesController() = default;
    ~ModulesController();
    ModulesController(const ModulesController&) = delete;
    ModulesController& operator=(const ModulesController&) = delete;

    engine::ListenerList<Base::Module*> ModuleAddedEvent;   ///< after a module was registered
    engine::ListenerList<Base::Module*> ModuleRemoveEvent;  ///< before a module leaves the registry
    engine::ListenerList<Base::Module*> OnModuleShowEvent;  ///< each time a registered module's IsShowed turns true
    engine::ListenerList<Base::Module*> OnModuleHideEvent;  ///< each time it turns false

    ModulesContainer& Container() const { return *m_container; }
    ModulesLoader& Loader() const { return *m_loader; }
    /// The main module's config; null when none is set.
    const Loading::LoadingModuleConfig* MainModuleConfig() const;

    /// Null when no config has the name or its validator refuses; else the executed show operation (it
    /// starts at the end of this frame; DontHideLoading may still be called on it until then).
    std::shared_ptr<Operations::ShowModuleOperation> TryShowModule(const std::string& moduleName,
                                                                   Base::BaseModule::ArgsPtr args = nullptr);
    std::shared_ptr<Operations::ShowModuleOperation> TryShowModule(const Loading::LoadingModuleConfig& config,
                                                                   Base::BaseModule::ArgsPtr args = nullptr);
    /// Throws ModuleNotFound ("...Module 'X' not found") when no registered module has the name.
    std::shared_ptr<Operations::HideModuleOperation> HideModule(const std::string& moduleName);
    std::shared_ptr<Operations::HideModuleOperation> HideModule(Base::Module& module);
    void UnloadModule(Base::Module& module) { m_loader->TryUnloadModule(module); }
    std::shared_ptr<Korvo::Core::Platform::Commands::ICommand> GetModulesLoader(bool onStart) {
        return m_loader->GetModulesLoader(onStart);
    }
    void OnModuleShowHandler(Base::Module* module) { OnModuleShowEvent.Invoke(module); }
    void OnModuleHideHandler(Base::Module* module) { OnModuleHideEvent.Invoke(module); }

    /// Registers the module of a module container (the Registrator calls it when the container starts).
    void AddModuleFromContainer(engine::Container& container) override;
    /// Removes the module of a module container (the Registrator calls it when the container is disposed).
    void RemoveModule(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<ModulesController>& t);

private:
    void Keep(std::shared_ptr<Korvo::Core::Platform::Commands::AbstractCommand> operation);

    Loading::LoaderConfigs* m_loaderConfigs = nullptr;
    Operations::HideModuleOperation::Factory* m_hideModuleOperationFactory = nullptr;
    Operations::ShowModuleOperation::Factory* m_showModuleOperationFactory = nullptr;
    engine::SignalBus* m_signalBus = nullptr;
    ModulesContainer* m_container = nullptr;
    ModulesLoader* m_loader = nullptr;
    engine::Runtime* m_runtime = nullptr;
    std::unordered_map<const Base::Module*, engine::Disposable> m_subscribes;
    // Operations run over several frames; each is kept until the end of the frame it completed in.
    std::vector<std::shared_ptr<Korvo::Core::Platform::Commands::AbstractCommand>> m_running;
};

}  // namespace Modules::Core::Modules::Scripts::Controller

/*
 * Builds the commands that load modules and takes loaded modules down again. The loading methods
 * return commands that have not been executed; the caller runs them. GetModulesLoader covers the
 * data models and every config, while GetModuleLoader covers one named module and joins a load
 * already in progress through m_loadsByName. Unloading finds the config by the module's class name
 * and undoes both forms of loading, the instantiated asset and the scenes.
 */
#include "modules/controller/ModulesLoader.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"
#include "framework/commands/ActionCommand.h"
#include "framework/commands/MacroCommand.h"
#include "modules/base/Module.h"
#include "modules/controller/LoaderConfigs.h"
#include "modules/model/common/DataModel.h"

namespace Modules::Core::Modules::Scripts::Controller {

using Korvo::Core::Platform::Commands::MacroCommandType;
using Loading::LoadingModuleConfig;

void ModulesLoader::Describe(engine::TypeBuilder<ModulesLoader>& t) {
    t.Name("Modules.Core.Modules.Scripts.Controller.ModulesLoader");
    t.Inject(&ModulesLoader::m_loaderConfigs);
    t.Inject(&ModulesLoader::m_macroCommandsFactory);
    t.Inject(&ModulesLoader::m_loadModuleByConfigCommandsFactory);
    t.Inject(&ModulesLoader::m_container);
    t.Inject(&ModulesLoader::m_runtime);
    t.Inject(&ModulesLoader::m_catalogue);
    t.Inject(&ModulesLoader::m_scenes);
}

std::shared_ptr<ModulesLoader::ICommand> ModulesLoader::GetModulesLoader(bool onStart) {
    std::shared_ptr<Korvo::Core::Platform::Commands::MacroCommand> sequence =
        m_macroCommandsFactory->Create(MacroCommandType::Sequence);
    // Data models are added ahead of the configs, so in the sequence their loaders come before any
    // module that may need the data.
    for (auto* model : m_container->ResolveAll<Model::Common::DataModel<>>()) sequence->Add(model->GetLoader());
    if (m_loaderConfigs)
        for (const LoadingModuleConfig* config : m_loaderConfigs->Configs())
            if (config) sequence->Add(m_loadModuleByConfigCommandsFactory->Create(config, onStart));
    return sequence;
}

std::shared_ptr<ModulesLoader::ICommand> ModulesLoader::GetModuleLoader(
    const std::string& moduleName, std::function<void(const LoadingModuleConfig&)> callback) {
    const LoadingModuleConfig* config = GetLoadModuleConfig(moduleName);
    if (!config) {
        engine::log::Error("ModulesLoader: no module config is named '" + moduleName + "'");
        return nullptr;
    }
    std::shared_ptr<ICommand> command;
    // A name never loaded, or whose command has been freed, yields null here, and a new load is
    // created below.
    auto running = m_loadsByName[moduleName].lock();
    auto* inFlight = dynamic_cast<Korvo::Core::Platform::Commands::AbstractCommand*>(running.get());
    if (inFlight && !inFlight->IsCompleted()) {
        // A second show while the module loads (a double tap): loading it again would instantiate it twice, or
        // fail on a scene that is loaded already.
        command = std::make_shared<Korvo::Core::Platform::Commands::ActionCommand>(
            [running](Korvo::Core::Platform::Commands::ActionCommand::CompletionCallback done) {
                auto* first = dynamic_cast<Korvo::Core::Platform::Commands::AbstractCommand*>(running.get());
                // Checked again because the first load may finish between the creation of this
                // command and its execution; it then completes at once instead of waiting for a
                // completion that has passed. The captured pointer keeps the first load alive
                // meanwhile.
                if (!first || first->IsCompleted()) return done(true);
                running->AddCompleted([done](ICommand&, bool result) { done(result); });
            });
    } else {
        command = m_loadModuleByConfigCommandsFactory->Create(config, false);
        // Only a later request for the same name uses this entry. It does not own the command, so
        // whoever receives the command must keep it alive.
        m_loadsByName[moduleName] = command;
    }
    if (callback) {
        engine::Runtime* runtime = m_runtime;
        // The callback runs at the end of the frame in which the load completes, whatever its
        // result. The config is captured by pointer and has to outlive the load.
        command->AddCompleted([runtime, config, callback](ICommand&, bool) {
            runtime->Tasks().EndOfFrame([config, callback] { callback(*config); });
        });
    }
    return command;
}

const LoadingModuleConfig* ModulesLoader::GetLoadModuleConfig(const std::string& moduleName) const {
    if (!m_loaderConfigs) return nullptr;
    const LoadingModuleConfig* found = nullptr;
    // The scan goes on after a match in order to detect duplicates. With configs A, B, A, asking
    // for B returns it, while asking for A finds the first and throws at the third.
    for (const LoadingModuleConfig* config : m_loaderConfigs->Configs()) {
        if (!config || config->Name() != moduleName) continue;
        if (found) throw std::logic_error("Sequence contains more than one matching element: module configs named '" +
                                          moduleName + "'");
        found = config;
    }
    return found;
}

void ModulesLoader::TryUnloadModule(Base::Module& module) {
    const LoadingModuleConfig* config = GetLoadModuleConfig(module.TypeName());
    // A module without a config, or whose config does not ask for unloading on hide, stays loaded.
    if (!config || !config->UnloadOnHide()) return;
    UnloadModule(module, *config);
}

// The registry is not touched here; the record leaves it through RemoveModule when the module's
// container is disposed.
void ModulesLoader::UnloadModule(Base::Module& module, const LoadingModuleConfig& config) {
    if (config.IsAssetRefValid(m_catalogue)) {
        // A module without a context has no instance to destroy, and the scenes are still
        // unloaded.
        if (engine::TemplateContext* context = module.Context()) {
            engine::SceneObject& instance = context->Object();
            instance.World().Destroy(&instance);
        }
    }
    // The unload operations are not awaited, so the scenes may still be present when this returns.
    for (const Loading::SceneLoadingSettings& scene : config.Scenes()) m_scenes->UnloadSceneAsync(scene.m_name);
}

}  // namespace Modules::Core::Modules::Scripts::Controller

/*
 * Brings the feature modules into the project container. A hook adds the LoaderConfigs and
 * ConfigsInstaller resources to the project context's installers and sorts the list.
 * InstallBindings then binds the module controller's services, lets the module configs add their
 * own bindings, and ends with MetaCoreInstaller, which binds data models, command factories and
 * signals. MissingRequiredConfigs stands apart from this path: it reads the same two resources and
 * reports the configuration assets they refer to but the content lacks.
 */
#include "modules/controller/LoaderConfigs.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SignalBus.h"
#include "engine/time/Runtime.h"
#include "framework/ads/state/IAdsStateChecker.h"
#include "framework/interfaces/OrderExtension.h"
#include "modules/ads/AdsStateCheckerUi.h"
#include "modules/controller/ModulesController.h"
#include "modules/loading/LoadModuleCommands.h"
#include "modules/loading/ModuleInstallers.h"
#include "modules/controller/ModulesAppSubLoader.h"
#include "modules/model/common/DataModel.h"
#include "modules/model/common/IAutoBindDataModel.h"
#include "modules/model/user/User.h"
#include "modules/controller/Operations.h"
#include "modules/signals/CoinsAwaiter.h"
#include "modules/signals/ModuleSignals.h"

namespace Modules::Core::Modules::Scripts::Loading {

void LoaderConfigs::Describe(engine::TypeBuilder<LoaderConfigs>& t) {
    t.Name("Modules.Core.Modules.Scripts.Loading.LoaderConfigs")
        .Base<engine::ConfigInstaller>()
        .Interface<Korvo::Core::Platform::Interfaces::IOrder>();
    t.Field("m_mainModuleConfig", &LoaderConfigs::m_mainModuleConfig);
    t.Field("m_configs", &LoaderConfigs::m_configs);
}

LoaderConfigs* LoaderConfigs::Load(engine::Runtime& runtime) {
    return engine::Resources::Load<LoaderConfigs>(runtime, kResourcePath);
}

// Only registers the hook; the resources are loaded when the context runs it, so this call has to
// come before the project scope is installed.
void LoaderConfigs::ProjectScopeRegistration(engine::Runtime& runtime) {
    runtime.Get<engine::ProjectContext>().AddPreInstallHook(&LoaderConfigs::OnPreInstallProjectScope);
}

void LoaderConfigs::OnPreInstallProjectScope(engine::ProjectContext& context) {
    // `auto` makes a copy of the context's list. The copy is extended and sorted, then put back
    // whole by the last line, so the context never holds a half-built list.
    auto list = context.ConfigInstallers();
    LoaderConfigs* configs = Load(context.Rt());
    if (!configs)
        engine::log::Error(
            "LoaderConfigs: the built-in resource \"LoaderConfigs\" is missing; no module, data model or module "
            "service is installed");
    // This resource is optional: when it does not exist the pointer stays null, no error is logged
    // here and the list goes on without it.
    ConfigsInstaller* configsInstaller =
        engine::Resources::Exists(context.Rt(), kConfigsInstallerPath)
            ? engine::Resources::Load<ConfigsInstaller>(context.Rt(), kConfigsInstallerPath)
            : nullptr;
    if (configs) list.insert(list.begin(), configs);
    if (configsInstaller) list.push_back(configsInstaller);
    Korvo::Core::Utils::OrderExtension::SortByOrder(list);
    context.ConfigInstallers() = std::move(list);
}

// Goes through all references instead of stopping at the first gap, so one run names each missing
// asset. A resource that does not exist adds no line, so an empty result does not prove that both
// resources are there.
std::vector<std::string> LoaderConfigs::MissingRequiredConfigs(engine::Runtime& runtime) {
    std::vector<std::string> missing;
    auto check = [&missing](const std::vector<engine::AssetRef<engine::ConfigAsset>>& list, const std::string& owner) {
        for (const auto& ref : list) {
            const engine::ConfigAsset* asset = ref.Get();
            // An asset that is found but holds no object counts as missing too.
            if (asset && asset->Object()) continue;
            std::string line = "LoaderConfigs: the configuration asset '" + ref.Key() + "' that " + owner +
                               " requires is not in the content.";
            engine::log::Error(line);
            // The move empties `line`, so the log call has to come first.
            missing.push_back(std::move(line));
        }
    };
    if (engine::Resources::Exists(runtime, kResourcePath))
        if (const LoaderConfigs* configs = Load(runtime))
            for (const LoadingModuleConfig* module : configs->Configs())
                check(module->Configs(), "the module \"" + module->Name() + "\"");
    if (engine::Resources::Exists(runtime, kConfigsInstallerPath))
        if (const auto* installer = engine::Resources::Load<ConfigsInstaller>(runtime, kConfigsInstallerPath))
            check(installer->m_configs, std::string("\"") + kConfigsInstallerPath + "\"");
    return missing;
}

// Keeps the order of m_configs but leaves out references that do not resolve, so the result can be
// shorter and its indexes need not match m_configs.
std::vector<LoadingModuleConfig*> LoaderConfigs::Configs() const {
    std::vector<LoadingModuleConfig*> out;
    for (const auto& ref : m_configs)
        if (auto* config = ref.Get()) out.push_back(config);
    return out;
}

void LoaderConfigs::InstallBindings(engine::Container& container) {
    container.BindInstance(this);
    container.BindInterfacesAndSelfTo<Controller::ModulesController>().AsSingle();
    container.Bind<Controller::ModulesContainer>().AsSingle();
    container.Bind<Controller::ModulesLoader>().AsSingle();
    const std::vector<LoadingModuleConfig*> configs = Configs();
    // Two passes on purpose: with modules A and B the order is A's configs, B's configs, A's
    // bindings, B's bindings. A module's bindings can therefore count on the configs of modules
    // listed after it, which a single loop would not give.
    for (LoadingModuleConfig* config : configs) config->InstallConfigs(container);
    for (LoadingModuleConfig* config : configs) config->InstallBindings(container);
    // Walks the references again rather than `configs`, because the queue takes the object
    // together with its class, and the class comes from the asset. The cast gives null for a
    // reference without an asset or with one of another kind, and such an entry is skipped.
    for (const auto& ref : m_configs) {
        const auto* asset = dynamic_cast<const engine::ConfigAsset*>(ref.GetAsset());
        if (asset && ref.Get()) container.QueueForInject(asset->Object(), asset->Class());
    }
    MetaCoreInstaller().InstallBindings(container);
}

void MetaCoreInstaller::InstallBindings(engine::Container& container) {
    namespace Common = Model::Common;
    // The user model is named here and bound before the models found through the registry.
    Common::DataModel<>::BindData<Model::User::User>(container);

    std::vector<const engine::TypeInfo*> autoBound;
    // A class is picked up without being listed here when it can be created, carries
    // IAutoBindDataModel and derives from DataModel<>. Missing any one of the three, for example
    // as an abstract base, it is left out silently.
    for (const engine::TypeInfo* type : engine::TypeRegistry::Instance().All())
        if (type->CanCreate() && type->IsA(engine::TypeOf<Common::IAutoBindDataModel>()) &&
            type->IsA(engine::TypeOf<Common::DataModel<>>()))
            autoBound.push_back(type);
    // Sorting by full name makes the binding order independent of the order in which classes were
    // registered: "A.Zed" is bound before "B.Ant" in every run.
    std::sort(autoBound.begin(), autoBound.end(),
              [](const engine::TypeInfo* a, const engine::TypeInfo* b) { return a->FullName() < b->FullName(); });
    for (const engine::TypeInfo* type : autoBound) Common::DataModel<>::BindData(container, *type);

    container.Bind<Korvo::Core::Platform::Interfaces::IAppSubLoader>().To<ModulesAppSubLoader>().AsCached();

    // The types after each class are the arguments handed over at creation, in that order, so a
    // changed constructor needs its line here changed as well.
    container.BindFactory<Common::LoadDataCommand, Korvo::Storage::IPersistence&>();
    container.BindFactory<Common::SaveDataCommand, Korvo::Storage::IPersistence&>();
    container.BindFactory<LoadSceneCommand, SceneLoadingSettings>();
    container.BindFactory<LoadModuleSceneCommand, SceneLoadingSettings>();
    container.BindFactory<LoadModuleTemplateCommand, References::ModuleAssetReference>();
    container.BindFactory<LoadModuleByConfigCommand, const LoadingModuleConfig*, bool>();
    container.BindFactory<Operations::HideModuleOperation, Base::Module*>();
    container.BindFactory<Operations::ShowModuleOperation, std::string, Base::BaseModule::ArgsPtr>();
    container.BindFactory<Operations::HideLoadingOperation>();

    // Resolved while bindings are still being made, so the bus has to be bound before this
    // installer runs. If the result is null, the signals are left undeclared and the other
    // bindings are still made.
    auto* signalBus = container.Resolve<engine::SignalBus>();
    if (signalBus) {
        signalBus->DeclareSignal<Signals::ShowModuleSignal>().OptionalSubscribers();
        signalBus->DeclareSignal<Signals::HideModuleSignal>().OptionalSubscribers();
    }

    container.BindFactory<PreloadAssetsCommand>();

    // Rebind replaces what the interface was bound to before, so an installer that binds the
    // checker after this one would undo the choice.
    container.Rebind<Korvo::Core::Ads::State::IAdsStateChecker>().To<Ads::AdsStateCheckerUi>().AsSingle();

    if (signalBus) signalBus->DeclareSignal<Signals::CoinsAwaiter>();
}

}  // namespace Modules::Core::Modules::Scripts::Loading

/*
 * Puts the framework's own installers into the project container's lists before installation.
 * ProjectScopeRegistration adds a hook to the project context; when the context runs it, the hook
 * rewrites the code, configuration and template lists. The code list gains an instance of this
 * same installer, whose InstallBindings later binds the start-up controllers. Registration must
 * come before the context runs its pre-install hooks, or none of this is added.
 */
#include "framework/loading/CoreLoadingInstaller.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"
#include "framework/installers/CoreInstaller.h"
#include "framework/loading/AppSubLoadersController.h"
#include "framework/loading/CoreLoaderConfigs.h"
#include "framework/loading/WaitersController.h"
#include "framework/interfaces/OrderExtension.h"

namespace Korvo::Core::Loading::Installers {

using Korvo::Modules::Core::Loading::AppSubLoadersController;
using Korvo::Modules::Core::Loading::CoreLoaderConfigs;

namespace {

// The installer components on the root of a new, kept-across-scenes instance of each listed template.
void AddTemplateInstallers(const CoreLoaderConfigs& configs, std::vector<engine::InstallerComponent*>& list) {
    for (const auto& ref : configs.TemplateInstallers()) {
        const engine::TemplateAsset* asset = ref.Get();
        if (!asset) {
            engine::log::Error("CoreLoaderConfigs: the template installer '" + ref.Key() + "' is missing; skipped");
            continue;
        }
        engine::SceneObject* root = engine::Instantiate(*asset, nullptr);
        if (!root) continue;
        // A scene change would otherwise destroy the instance while the project's installer list
        // still holds raw pointers to its components.
        root->World().DontDestroyOnLoad(root);
        std::vector<engine::InstallerComponent*> installers = root->GetComponents<engine::InstallerComponent>();
        if (installers.empty()) {
            engine::log::Error("CoreLoaderConfigs: the template '" + ref.Key() + "' carries no installer; skipped");
            // The instance is already marked to outlive scenes, so without this it would stay in
            // the world unused.
            root->World().Destroy(root);
            continue;
        }
        list.insert(list.end(), installers.begin(), installers.end());
    }
}

}  // namespace

void CoreLoadingInstaller::InstallBindings(engine::Container& container) {
    container.Bind<Platform::Interfaces::IWaitersController>().To<Waiting::WaitersController>().AsSingle().NonLazy();
    container.Bind<AppSubLoadersController>().AsSingle().NonLazy();
    // WaitersController::Init takes this value over its own default of true, so the waiter
    // sequence is built on the first GetWaitersLoader call and not at injection.
    container.BindInstance<bool>(false).WithId(Waiting::WaitersController::kAutoStartId);
}

void CoreLoadingInstaller::ProjectScopeRegistration(engine::Runtime& runtime) {
    runtime.Get<engine::ProjectContext>().AddPreInstallHook(&CoreLoadingInstaller::OnPreInstallProjectScope);
}

void CoreLoadingInstaller::OnPreInstallProjectScope(engine::ProjectContext& context) {
    auto codeInstallers = context.CodeInstallers();
    // Each insert goes to the front, so the pair is added in reverse: [A] becomes
    // [CoreLoadingInstaller, A], then [CoreInstaller, CoreLoadingInstaller, A].
    codeInstallers.insert(codeInstallers.begin(), std::make_shared<CoreLoadingInstaller>());
    codeInstallers.insert(codeInstallers.begin(), std::make_shared<Core::Installers::CoreInstaller>());
    context.CodeInstallers() = std::move(codeInstallers);

    CoreLoaderConfigs* configs = CoreLoaderConfigs::Load(context.Rt());
    if (!configs)
        engine::log::Error(
            "CoreLoadingInstaller: the built-in resource \"CoreLoaderConfigs\" is missing; start-up goes on without "
            "its configuration and template installers");

    auto configInstallers = context.ConfigInstallers();
    if (configs) configInstallers.push_back(configs);
    // The asset was appended last, and its Order of -100 moves it ahead of higher ones: 0, 50,
    // -100 become -100, 0, 50.
    Utils::OrderExtension::SortByOrder(configInstallers);
    context.ConfigInstallers() = std::move(configInstallers);

    auto templateInstallers = context.TemplateInstallers();
    if (configs) AddTemplateInstallers(*configs, templateInstallers);
    Utils::OrderExtension::SortByOrder(templateInstallers);
    context.TemplateInstallers() = std::move(templateInstallers);
}

}  // namespace Korvo::Core::Loading::Installers

/*
 * Gets the asset provider bound ahead of the project's other code installers.
 * ProjectScopeRegistration only files a hook; the hook later adds the installer, whose
 * InstallBindings makes the binding.
 */
#include "framework/catalogue/CoreAssetsInstaller.h"

#include <memory>

#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/time/Runtime.h"
#include "framework/catalogue/AssetsProvider.h"

namespace Modules::Core::Catalogue::Scripts::Installers {

void CoreAssetsInstaller::InstallBindings(engine::Container& container) {
    container.Bind<Korvo::Modules::Core::Catalogue::Assets::AssetsProvider>().AsSingle();
}

void CoreAssetsInstaller::ProjectScopeRegistration(engine::Runtime& runtime) {
    runtime.Get<engine::ProjectContext>().AddPreInstallHook(&CoreAssetsInstaller::OnPreInstallProjectScope);
}

void CoreAssetsInstaller::OnPreInstallProjectScope(engine::ProjectContext& context) {
    // Edits a copy and moves it back: a list of A, B becomes the new installer, A, B.
    auto installers = context.CodeInstallers();
    installers.insert(installers.begin(), std::make_shared<CoreAssetsInstaller>());
    context.CodeInstallers() = std::move(installers);
}

}  // namespace Modules::Core::Catalogue::Scripts::Installers

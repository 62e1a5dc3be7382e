#pragma once
// The code installer of asset access: binds AssetsProvider in the project container.
#include "engine/di/Installer.h"

namespace engine {
class ProjectContext;
class Runtime;
}  // namespace engine

namespace Modules::Core::Catalogue::Scripts::Installers {

class CoreAssetsInstaller final : public engine::Installer {
public:
    /// Binds AssetsProvider as a single instance, created on first use.
    void InstallBindings(engine::Container& container) override;

    /// Run once before the first scene loads: adds OnPreInstallProjectScope to the project's pre-install hooks.
    static void ProjectScopeRegistration(engine::Runtime& runtime);
    /// The project pre-install hook: puts a new CoreAssetsInstaller at the head of the code installers.
    static void OnPreInstallProjectScope(engine::ProjectContext& context);
};

}  // namespace Modules::Core::Catalogue::Scripts::Installers

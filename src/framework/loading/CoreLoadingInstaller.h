#pragma once
// The code installer of the start-up controllers, and the project pre-install hook that puts the framework's
// own installers into the project container's lists.
#include "engine/di/Installer.h"

namespace engine {
class ProjectContext;
class Runtime;
}  // namespace engine

namespace Korvo::Core::Loading::Installers {

class CoreLoadingInstaller final : public engine::Installer {
public:
    /// IWaitersController to WaitersController (single, at once), AppSubLoadersController (single, at once),
    /// and the bool false under "AutoStartWaiters".
    void InstallBindings(engine::Container& container) override;

    /// Run once before the first scene loads: adds OnPreInstallProjectScope to the project's pre-install hooks.
    static void ProjectScopeRegistration(engine::Runtime& runtime);
    /// Puts CoreInstaller then CoreLoadingInstaller at the head of the code installers; appends the
    /// "CoreLoaderConfigs" resource to the configuration installers and its template installers (each template
    /// instantiated, kept across scene changes) to the template installers; sorts both by Order. A missing
    /// resource is an error in the log and adds nothing to either list.
    static void OnPreInstallProjectScope(engine::ProjectContext& context);
};

}  // namespace Korvo::Core::Loading::Installers

#pragma once
// The project-wide container of a runtime and the installer lists that fill it at start-up.
#include <functional>
#include <memory>
#include <vector>

#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "engine/time/Runtime.h"

namespace engine {

/// A runtime service (`rt.Get<ProjectContext>()`) owning the project container, in which the Runtime, the
/// SceneWorld, the PreferencesService and the context itself are bound as instances, and the other engine
/// services by BindEngineServices (engine/EngineServices.h). Install() fills it from three installer lists. The
/// container is disposed when the runtime shuts down, before any service is destroyed.
class ProjectContext {
public:
    explicit ProjectContext(Runtime& runtime);
    ~ProjectContext();
    ProjectContext(const ProjectContext&) = delete;
    ProjectContext& operator=(const ProjectContext&) = delete;

    Container& GetContainer() { return *m_container; }
    Runtime& Rt() const { return m_runtime; }

    /// Binds the runtime's service S in the project container, so that game code injects it: created on the
    /// first resolve (rt.Get<S>()), owned by the runtime.
    template <class S>
    void BindService() {
        Runtime* runtime = &m_runtime;
        m_container->Bind<S>().FromMethod([runtime](Container&) { return &runtime->template Get<S>(); }).AsCached();
    }

    /// Installers written in code; run first, in list order.
    std::vector<std::shared_ptr<Installer>>& CodeInstallers() { return m_codeInstallers; }
    /// Configuration assets; run second, in list order (sorting by Order() is up to the pre-install hooks).
    std::vector<ConfigInstaller*>& ConfigInstallers() { return m_configInstallers; }
    /// Installer components of instantiated templates; run last, in list order, each injected first.
    std::vector<InstallerComponent*>& TemplateInstallers() { return m_templateInstallers; }

    /// Runs at the start of Install(), in the order added; a hook may edit the three lists.
    void AddPreInstallHook(std::function<void(ProjectContext&)> hook);
    /// Runs the pre-install hooks, the code, config and template installers, then starts the container. Runs
    /// once; later calls log a warning and do nothing.
    void Install();
    bool IsInstalled() const { return m_installed; }

    /// A new scene container: a child of the project container, owned by the caller (the scene loader makes
    /// one per loaded scene and disposes it on unload).
    std::unique_ptr<Container> CreateSceneContainer() { return m_container->CreateSubContainer(); }

private:
    Runtime& m_runtime;
    std::unique_ptr<Container> m_container;
    std::vector<std::shared_ptr<Installer>> m_codeInstallers;
    std::vector<ConfigInstaller*> m_configInstallers;
    std::vector<InstallerComponent*> m_templateInstallers;
    std::vector<std::function<void(ProjectContext&)>> m_preInstallHooks;
    bool m_installed = false;
};

}  // namespace engine

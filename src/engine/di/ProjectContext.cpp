#include "engine/di/ProjectContext.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/Preferences.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"

namespace engine {

ProjectContext::ProjectContext(Runtime& runtime) : m_runtime(runtime), m_container(std::make_unique<Container>()) {
    m_container->BindInstance(&runtime);
    m_container->BindInstance(&runtime.Get<SceneWorld>());
    m_container->BindInstance(this);
    // The service, not its store: the store is replaced whenever the game opens another data folder.
    m_container->BindInstance(&runtime.Get<PreferencesService>());
    // Disposables of the project may still use services created after this one, which the runtime destroys
    // first; shutdown hooks run before any service goes.
    runtime.AddShutdownHook([this] { m_container->Dispose(); });
}

ProjectContext::~ProjectContext() = default;

void ProjectContext::AddPreInstallHook(std::function<void(ProjectContext&)> hook) {
    if (m_installed) {
        log::Warning("ProjectContext: a pre-install hook was added after Install(); it will not run");
        return;
    }
    if (hook) m_preInstallHooks.push_back(std::move(hook));
}

void ProjectContext::Install() {
    if (m_installed) {
        log::Warning("ProjectContext: Install() was called again; the project container is already installed");
        return;
    }
    m_installed = true;
    // By index: a hook may add another hook, which then runs in its turn.
    for (std::size_t i = 0; i < m_preInstallHooks.size(); ++i) {
        auto hook = m_preInstallHooks[i];
        hook(*this);
    }
    Container& container = *m_container;
    // Each list is copied when its turn comes, so an installer editing the lists cannot invalidate the loop.
    const auto codeInstallers = m_codeInstallers;
    for (std::size_t i = 0; i < codeInstallers.size(); ++i) {
        if (!codeInstallers[i]) {
            log::Error("ProjectContext: code installer " + std::to_string(i) + " is null; skipped");
            continue;
        }
        codeInstallers[i]->InstallBindings(container);
    }
    const auto configInstallers = m_configInstallers;
    for (std::size_t i = 0; i < configInstallers.size(); ++i) {
        if (!configInstallers[i]) {
            log::Error("ProjectContext: config installer " + std::to_string(i) + " is null; skipped");
            continue;
        }
        configInstallers[i]->InstallBindings(container);
    }
    const auto templateInstallers = m_templateInstallers;
    for (std::size_t i = 0; i < templateInstallers.size(); ++i) {
        InstallerComponent* installer = templateInstallers[i];
        if (!installer || !installer->IsAlive()) {
            log::Error("ProjectContext: template installer " + std::to_string(i) + " is null or destroyed; skipped");
            continue;
        }
        container.Inject(*installer);
        installer->InstallBindings(container);
    }
    container.Start();
}

}  // namespace engine

/*
 * Gives an instantiated template its own child container. Build, called by Container during
 * injection, runs the installers on this object, injects the tree and starts the container;
 * OnDestroy disposes it. Awake only reports a copy that was never built.
 */
#include "engine/di/TemplateContext.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/Installer.h"
#include "engine/scene/SceneObject.h"

namespace engine {

TemplateContext::TemplateContext() = default;

TemplateContext::~TemplateContext() = default;

void TemplateContext::Describe(TypeBuilder<TemplateContext>& t) { t.Name("Engine.DI.TemplateContext").Base<Component>(); }

void TemplateContext::Build(Container& parent) {
    // Stays true after OnDestroy has released the container, so it records that Build ran, not
    // that a container exists.
    m_built = true;
    m_container = parent.CreateSubContainer();
    Container& container = *m_container;

    std::vector<InstallerComponent*> installers = Object().GetComponents<InstallerComponent>();
    std::stable_sort(installers.begin(), installers.end(),
                     [](const InstallerComponent* a, const InstallerComponent* b) { return a->Order() < b->Order(); });
    // Collects the installers injected in the loop, so that the tree injection below is told which
    // ones are done.
    std::vector<const Component*> done;
    for (InstallerComponent* installer : installers) {
        // Re-checked: an earlier installer may have destroyed a later one.
        if (!installer->IsAlive()) continue;
        // Injected before its own bindings are installed, so it can use what earlier installers
        // bound.
        container.Inject(*installer);
        done.push_back(installer);
        installer->InstallBindings(container);
    }
    container.InjectObjectTree(Object(), &done, true);
    container.Start();
}

void TemplateContext::Awake() {
    if (!m_built) {
        log::Error("TemplateContext: '" + Object().Name() +
                   "' woke without being injected through a container; its installers did not run");
    }
}

void TemplateContext::OnDestroy() {
    // The container is null here if Build never ran.
    if (m_container) m_container->Dispose();
    m_container.reset();
}

}  // namespace engine

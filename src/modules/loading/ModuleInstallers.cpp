/*
 * Puts configuration assets and a template's module components into a container. The static
 * ConfigsInstaller::InstallBindings serves both the installer's own list and the one held by a
 * LoadingModuleConfig. TemplateModuleInstaller works on the template's container, binding the
 * context first and then leaving the components to the routine shared with module scenes.
 */
#include "modules/loading/ModuleInstallers.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/di/TemplateContext.h"
#include "engine/scene/SceneObject.h"
#include "modules/loading/ModuleBindings.h"
#include "modules/loading/Registrator.h"

namespace Modules::Core::Modules::Scripts::Loading {

void ScriptableModuleInstaller::Describe(engine::TypeBuilder<ScriptableModuleInstaller>& t) {
    t.Name("Modules.Core.Modules.Scripts.Loading.ScriptableModuleInstaller");
}

void ConfigsInstaller::Describe(engine::TypeBuilder<ConfigsInstaller>& t) {
    t.Name("Modules.Core.Modules.Scripts.Loading.ConfigsInstaller").Base<engine::ConfigInstaller>();
    t.Field("m_configs", &ConfigsInstaller::m_configs);
}

void ConfigsInstaller::InstallBindings(engine::Container& container,
                                       const std::vector<engine::AssetRef<engine::ConfigAsset>>* configs) {
    if (!configs) throw std::invalid_argument("ConfigsInstaller: the list of configuration assets is null");
    for (const auto& ref : *configs) {
        auto* asset = ref.Get();
        // A reference may resolve to an asset that holds no object. Only that entry is dropped:
        // with three entries and the second missing, the first and third are still bound.
        if (!asset || !asset->Object()) {
            engine::log::Error("ConfigsInstaller: the configuration asset '" + ref.Key() + "' is missing; skipped");
            continue;
        }
        container.BindObjectAs(asset->Object(), asset->Class(), asset->Class(), {}, true);
        // Queued rather than injected here, so an asset can depend on one that is bound later in
        // the list.
        container.QueueForInject(asset->Object(), asset->Class());
    }
}

void TemplateModuleInstaller::Describe(engine::TypeBuilder<TemplateModuleInstaller>& t) {
    t.Name("Modules.Core.Modules.Scripts.Loading.TemplateModuleInstaller").Base<engine::InstallerComponent>();
    t.InjectOptional(&TemplateModuleInstaller::m_modulesController);
}

void TemplateModuleInstaller::InstallBindings(engine::Container& container) {
    // The instance's own context is what the module unloads through.
    if (auto* context = Object().GetComponent<engine::TemplateContext>()) container.BindInstance(context);
    // A template has a single root, so the list holds just this object, whereas a scene passes all
    // its roots.
    ExtraBindingsFromRootObjects(container, {&Object()});
}

}  // namespace Modules::Core::Modules::Scripts::Loading

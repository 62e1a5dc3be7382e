/*
 * Loads the framework's configuration asset by its fixed resource path, registers its template
 * list as a field with the type registry, and binds the loaded object itself, so what the
 * container hands out is the instance carrying that list.
 */
#include "framework/loading/CoreLoaderConfigs.h"

#include "engine/assets/Resources.h"
#include "engine/di/Container.h"

namespace Korvo::Modules::Core::Loading {

void CoreLoaderConfigs::Describe(engine::TypeBuilder<CoreLoaderConfigs>& t) {
    t.Name("Korvo.Modules.Core.Loading.CoreLoaderConfigs")
        .Base<engine::ConfigInstaller>()
        .Interface<Korvo::Core::Platform::Interfaces::IOrder>();
    t.Field("m_templateInstallers", &CoreLoaderConfigs::m_templateInstallers);
}

CoreLoaderConfigs* CoreLoaderConfigs::Load(engine::Runtime& runtime) {
    return engine::Resources::Load<CoreLoaderConfigs>(runtime, kResourcePath);
}

void CoreLoaderConfigs::InstallBindings(engine::Container& container) { container.BindInstance(this); }

}  // namespace Korvo::Modules::Core::Loading

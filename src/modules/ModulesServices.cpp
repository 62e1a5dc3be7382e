#include "modules/ModulesServices.h"

#include <memory>

#include "engine/di/Container.h"
#include "engine/scene/SceneWorld.h"
#include "modules/utils/Layers.h"

namespace Modules::Core {

void BindModulesServices(engine::Container& project) {
    using Modules::Scripts::Utils::Layers;
    if (project.HasBinding<Layers>()) return;
    project.Bind<Layers>()
        .FromMethod([](engine::Container& c) -> std::unique_ptr<Layers> {
            const engine::SceneWorld* world = c.Resolve<engine::SceneWorld>();
            return world ? std::make_unique<Layers>(*world) : nullptr;
        })
        .AsCached();
}

}  // namespace Modules::Core

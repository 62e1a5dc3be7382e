/*
 * Binds Layers in the project container through SceneWorld; the HasBinding check makes a repeated
 * call leave the first binding as it is.
 */
#include "modules/ModulesServices.h"

#include "engine/di/BindOver.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneWorld.h"
#include "modules/utils/Layers.h"

namespace Modules::Core {

void BindModulesServices(engine::Container& project) {
    using Modules::Scripts::Utils::Layers;
    if (project.HasBinding<Layers>()) return;
    engine::BindOver<Layers, engine::SceneWorld>(project);
}

}  // namespace Modules::Core

/*
 * Asks the scene world to keep the component's object across scene changes; the request is made in
 * Start, not earlier.
 */
#include "framework/utils/PersistentSceneObject.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneWorld.h"

namespace Modules::Core::Scripts::Utils {

void PersistentSceneObject::Describe(engine::TypeBuilder<PersistentSceneObject>& t) {
    t.Name("Modules.Core.Scripts.Utils.PersistentSceneObject").Base<engine::Component>();
}

void PersistentSceneObject::Start() { World().DontDestroyOnLoad(&Object()); }

}  // namespace Modules::Core::Scripts::Utils

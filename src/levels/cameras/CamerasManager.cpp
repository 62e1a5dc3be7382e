#include "levels/cameras/CamerasManager.h"

#include "engine/cameras/CameraBrain.h"
#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "levels/cameras/silhouettes/SilhouetteCamerasManager.h"

namespace Managers {

void CamerasManager::Describe(engine::TypeBuilder<CamerasManager>& t) {
    t.Name("Managers.CamerasManager").Base<engine::Component>();
    t.Field("m_gameCamera", &CamerasManager::m_gameCamera);
    t.Field("m_cameraBrain", &CamerasManager::m_cameraBrain);
    t.Field("m_silhouetteCamerasManager", &CamerasManager::m_silhouetteCamerasManager);
}

}  // namespace Managers

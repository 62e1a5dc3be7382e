/*
 * Passes the level's camera set-up on to the silhouette cameras manager. It is reached through a
 * handle that is resolved on each call, so without one the calls do nothing, except that
 * SetupDamagingObjectsUnder still returns the objects it found.
 */
#include "levels/cameras/CamerasManager.h"

#include "engine/cameras/CameraBrain.h"
#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "levels/cameras/silhouettes/DamagingObjectsSilhouetteBounds.h"
#include "levels/cameras/silhouettes/SilhouetteCamerasManager.h"

namespace Managers {

void CamerasManager::Describe(engine::TypeBuilder<CamerasManager>& t) {
    t.Name("Managers.CamerasManager").Base<engine::Component>();
    t.Field("m_gameCamera", &CamerasManager::m_gameCamera);
    t.Field("m_cameraBrain", &CamerasManager::m_cameraBrain);
    t.Field("m_silhouetteCamerasManager", &CamerasManager::m_silhouetteCamerasManager);
}

void CamerasManager::SetupEnemies(std::span<Mono::Person::Enemy::Enemy* const> enemies) {
    if (Managers::SilhouetteCamerasManager* silhouettes = m_silhouetteCamerasManager.Get()) silhouettes->SetupEnemies(enemies);
}

std::vector<engine::SceneObject*> CamerasManager::SetupDamagingObjectsUnder(engine::SceneObject& root) {
    const std::vector<Mono::Cameras::DamagingObjectsSilhouetteBounds*> bounds =
        root.GetComponentsInChildren<Mono::Cameras::DamagingObjectsSilhouetteBounds>(true);
    // One entry is made for each bounds component, in the order found, so an object carrying two
    // of them would appear twice.
    std::vector<engine::SceneObject*> objects;
    objects.reserve(bounds.size());
    for (auto* b : bounds) objects.push_back(&b->Object());
    Managers::SilhouetteCamerasManager* silhouettes = m_silhouetteCamerasManager.Get();
    // An empty search is not passed on, so a root without damaging objects leaves the silhouette
    // manager's current set-up as it was.
    if (silhouettes && !bounds.empty()) silhouettes->SetupDamagingObjects(bounds);
    return objects;
}

void CamerasManager::AddCameraTrajectoryLayer(int index) {
    if (Managers::SilhouetteCamerasManager* silhouettes = m_silhouetteCamerasManager.Get())
        silhouettes->AddCameraTrajectoryLayer(index);
}

void CamerasManager::DisposeSilhouettes() {
    if (Managers::SilhouetteCamerasManager* silhouettes = m_silhouetteCamerasManager.Get()) silhouettes->Dispose();
}

}  // namespace Managers

/*
 * Supplies the box that stands for a damaging object in its silhouette picture, converting the
 * collider's local box to world space on each call. Nothing is cached, so the caller gets the pose
 * of that moment.
 */
#include "levels/cameras/silhouettes/DamagingObjectsSilhouetteBounds.h"

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace Mono::Cameras {

void DamagingObjectsSilhouetteBounds::Describe(engine::TypeBuilder<DamagingObjectsSilhouetteBounds>& t) {
    t.Name("Mono.Cameras.DamagingObjectsSilhouetteBounds").Base<engine::Component>();
    t.Field("m_boxCollider", &DamagingObjectsSilhouetteBounds::m_boxCollider);
    t.Field("m_isOverrideFollowerSettings", &DamagingObjectsSilhouetteBounds::m_isOverrideFollowerSettings);
    t.Field("m_overrideCameraSilhouetteFollowerSettings",
            &DamagingObjectsSilhouetteBounds::m_overrideCameraSilhouetteFollowerSettings);
}

engine::Bounds DamagingObjectsSilhouetteBounds::WorldBounds() const {
    const engine::BoxCollider* collider = m_boxCollider.Get();
    if (!collider) return engine::Bounds(GetTransform().Position(), engine::Vec3(0.0f));
    // The box lives in its collider's space (the collider usually sits on this object).
    const engine::Transform& space = collider->GetTransform();
    // The centre is moved, turned and scaled as a point, the size as a vector without the
    // translation. With an unrotated collider at (5, 0, 0) and scale 2, centre (1, 0, 0) becomes
    // (7, 0, 0) and size (1, 1, 1) becomes (2, 2, 2).
    return engine::Bounds(space.TransformPoint(collider->Center()), space.TransformVector(collider->Size()));
}

}  // namespace Mono::Cameras

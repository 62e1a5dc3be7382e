#pragma once
// Marks a damaging object of a level (a saw, spikes) for the damaging-objects silhouette and gives the world box
// its picture frames: the box of m_boxCollider, in world space. It may carry offsets of its own for that picture.
#include "engine/core/Handle.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"
#include "levels/cameras/silhouettes/CameraSilhouetteFollower.h"

namespace engine {
class BoxCollider;
}

namespace Mono::Cameras {

class DamagingObjectsSilhouetteBounds final : public engine::Component {
public:
    using Settings = CameraSilhouetteFollower::CameraSilhouetteFollowerSettings;

    bool IsOverrideFollowerSettings() const { return m_isOverrideFollowerSettings; }
    const Settings& OverrideCameraSilhouetteFollowerSettings() const { return m_overrideCameraSilhouetteFollowerSettings; }
    /// Centre: the collider's centre as a world point; size: its size as a world vector (each side non-negative).
    /// An empty box at this object's position without a collider.
    engine::Bounds WorldBounds() const;

    static void Describe(engine::TypeBuilder<DamagingObjectsSilhouetteBounds>& t);

    engine::Handle<engine::BoxCollider> m_boxCollider;
    bool m_isOverrideFollowerSettings = false;
    Settings m_overrideCameraSilhouetteFollowerSettings;
};

}  // namespace Mono::Cameras

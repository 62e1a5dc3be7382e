#pragma once
// Moves one orthographic silhouette camera so that its targets (transforms, framed by the boxes of everything
// drawn under them, or world boxes) fill its picture, within the vertical range shared by every picture of the
// show and at the largest camera size reached in it (SilhouetteCamerasManager runs it each frame while framing).
//
// One update: the box around every target (inverted start, min (1000, 1000, 1000), max (-1000, -1000, -1000)),
// its bottom lowered to the common bottom and its top raised to the common top; when the box is the one framed
// last nothing moves; otherwise the follower stands at the box centre + PosOffset looking at the centre +
// LookOffset, and the camera's size is fitted: at size 2 the box's lower and upper corners are projected into
// the viewport, s is the larger of the x and y spans, the size becomes 2 s, and then the common maximum.
#include <span>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace engine

namespace Mono::Cameras {

class CameraSilhouetteFollower final : public engine::Component {
public:
    struct CameraSilhouetteFollowerSettings {
        engine::Vec3 PosOffset{0.0f};   ///< world units from the framed box's centre to the camera
        engine::Vec3 LookOffset{0.0f};  ///< world units from the centre to where it looks

        static void Describe(engine::TypeBuilder<CameraSilhouetteFollowerSettings>& t);
    };

    static constexpr float kFitSize = 2.0f;  ///< the orthographic size the box is measured at

    engine::Camera* Camera() const { return m_camera.Get(); }
    const engine::Bounds& LastTargetBounds() const { return m_lastTargetBounds; }
    const CameraSilhouetteFollowerSettings& Settings() const { return m_cameraSilhouetteFollowerSettings; }

    /// Frames these objects from now on (the boxes are dropped); the next update frames again.
    void SetupTargets(std::span<engine::Transform* const> targets);
    /// Frames these world boxes from now on (the objects are dropped); the next update frames again.
    void SetupTargets(std::span<const engine::Bounds> targets);
    void ChangeFollowerSettings(const CameraSilhouetteFollowerSettings& settings);
    /// One framing step; `commonBoundsY` is (bottom, top) of the shared range, `maxCameraSize` the largest size
    /// of the show, raised when this camera needs more. Nothing happens without a target or with the camera
    /// disabled. Targets that are gone, or that draw nothing, are left out.
    void UpdateFollower(const engine::Vec2& commonBoundsY, float& maxCameraSize);

    static void Describe(engine::TypeBuilder<CameraSilhouetteFollower>& t);

    CameraSilhouetteFollowerSettings m_cameraSilhouetteFollowerSettings;
    engine::Handle<engine::Camera> m_camera;

protected:
    /// Disables the camera: a picture is taken only while a silhouette widget shows it.
    void Awake() override;

private:
    std::vector<engine::Handle<engine::SceneObject>> m_targetTransforms;
    std::vector<engine::Bounds> m_targetBounds;
    engine::Bounds m_lastTargetBounds;
};

}  // namespace Mono::Cameras

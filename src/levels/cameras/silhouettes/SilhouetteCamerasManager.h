#pragma once
// The silhouette cameras of the game scene: one orthographic camera per enemy picture and one for the level's
// damaging objects, each moved by its follower (CameraSilhouetteFollower.h) and rendering into a render texture
// that a silhouette widget shows. While framing is on (IsBoundsCalculating), every frame each follower frames
// once, in order (the enemies', then the damaging objects'), and then the common vertical range becomes the
// lowest bottom and the highest top of the active followers' boxes, so all pictures converge within a few frames
// on one ground line and one scale.
//
// Render textures: one per camera shown, made by SetSilhouetteCamera and released by ReleaseSilhouetteCamera (a
// widget's hide) or Dispose (the level's end).
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/di/LifecycleContracts.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class RenderTexture;
class SceneWorld;
}  // namespace engine
namespace Mono::Person::Enemy {
class Enemy;
}
namespace Mono::Cameras {
class CameraSilhouetteFollower;
class DamagingObjectsSilhouetteBounds;
}  // namespace Mono::Cameras

namespace Managers {

class SilhouetteCamerasManager final : public engine::Component, public engine::di::IDisposable {
public:
    static constexpr const char* kTrajectoryLineLayer = "TrajectoryLine";
    static constexpr int kDepthBufferBits = 8;
    /// The common range before a show frames anything: (bottom, top).
    static constexpr engine::Vec2 kResetBoundsY{1000.0f, -1000.0f};

    SilhouetteCamerasManager();

    std::vector<engine::Camera*> EnemySilhouetteCameras() const;
    engine::Camera* DamagingObjectsSilhouetteCamera() const { return m_damagingObjectsSilhouetteCamera.Get(); }
    /// The enemy followers in order, then the damaging-objects follower (gone ones left out); the list is cached
    /// on first use and built again while empty.
    std::vector<Mono::Cameras::CameraSilhouetteFollower*> AllCameraSilhouetteFollower();
    bool IsBoundsCalculating() const { return m_isBoundsCalculating; }
    /// Turning it on also resets the common range and the largest size of the show.
    void SetIsBoundsCalculating(bool value);
    /// (lowest bottom, highest top) of the show so far.
    const engine::Vec2& CommonBoundsY() const { return m_cmmnBoundsY; }
    float MaxCameraSize() const { return m_maxCameraSize; }
    /// The render textures made and not yet released.
    const std::vector<std::shared_ptr<engine::RenderTexture>>& SilhouetteRenderTextures() const {
        return m_silhouetteRenderTextures;
    }

    /// Deactivates the object of every follower.
    void DisableSilhouetteFollowers();
    /// Follower i frames enemy i (up to the smaller count) when that enemy shows on the preview, or when its
    /// nearest enemy is set and dead: its camera disabled, its object active. Other followers stay as they were.
    void SetupEnemies(std::span<Mono::Person::Enemy::Enemy* const> enemies);
    /// The damaging-objects follower (activated) frames the world boxes of `objects` in order; the first one with
    /// override settings gives the follower its offsets.
    void SetupDamagingObjects(std::span<Mono::Cameras::DamagingObjectsSilhouetteBounds* const> objects);
    /// The enemy camera `index` also sees the layer "TrajectoryLine" (a warning for an index out of range).
    void AddCameraTrajectoryLayer(int index);
    /// Gives `camera` a render texture of that size (8-bit depth, default HDR colour, hidden, never saved) as its
    /// target; a size that is not positive does nothing. A camera that already has one of this manager's textures
    /// keeps it at the same size (made again when released) and has it replaced at another size.
    void SetSilhouetteCamera(engine::Camera* camera, int targetWidth, int targetHeight);
    /// Clears `camera`'s target and releases the texture this manager made for it (nothing for another texture).
    void ReleaseSilhouetteCamera(engine::Camera* camera);
    /// DisableSilhouetteFollowers, clears the target of every silhouette camera, releases every texture made and
    /// forgets them. A second call releases nothing.
    void Dispose() override;

    static void Describe(engine::TypeBuilder<SilhouetteCamerasManager>& t);

    std::vector<engine::Handle<engine::Camera>> m_enemySilhouetteCameras;
    std::vector<engine::Handle<Mono::Cameras::CameraSilhouetteFollower>> m_cameraEnemySilhouetteFollowers;
    engine::Handle<engine::Camera> m_damagingObjectsSilhouetteCamera;
    engine::Handle<Mono::Cameras::CameraSilhouetteFollower> m_cameraDamagingObjectsSilhouetteFollower;

protected:
    void Awake() override;
    void Update() override;

private:
    /// The entry of m_silhouetteRenderTextures that is `camera`'s target; end() when none.
    std::vector<std::shared_ptr<engine::RenderTexture>>::iterator OwnTextureOf(const engine::Camera& camera);

    engine::Vec2 m_cmmnBoundsY = kResetBoundsY;
    float m_maxCameraSize = 0.0f;
    std::vector<std::shared_ptr<engine::RenderTexture>> m_silhouetteRenderTextures;
    bool m_isBoundsCalculating = false;
    std::vector<engine::Handle<Mono::Cameras::CameraSilhouetteFollower>> m_allCameraSilhouetteFollower;
};

}  // namespace Managers

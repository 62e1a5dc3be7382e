#pragma once
// The game scene's cameras, bound for injection by the game-scene installer: the game camera that renders the
// level (the main camera), the brain that blends it to the live virtual camera, and the silhouette cameras.
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "levels/base/IGameCameras.h"
#include "levels/fight/IFightSilhouettes.h"

namespace engine {
class Camera;
class CameraBrain;
}  // namespace engine

namespace Managers {

class SilhouetteCamerasManager;

class CamerasManager final : public engine::Component,
                             public Mono::CustomLevels::IGameCameras,
                             public Mono::CustomLevels::IFightSilhouettes {
public:
    /// Null when not set (or gone), as are the other two.
    engine::Camera* GameCamera() const override { return m_gameCamera.Get(); }
    engine::CameraBrain* CameraBrain() const { return m_cameraBrain.Get(); }
    Managers::SilhouetteCamerasManager* SilhouetteCamerasManager() const { return m_silhouetteCamerasManager.Get(); }

    // IFightSilhouettes, on the silhouette cameras' manager; nothing without one.
    void SetupEnemies(std::span<Mono::Person::Enemy::Enemy* const> enemies) override;
    std::vector<engine::SceneObject*> SetupDamagingObjectsUnder(engine::SceneObject& root) override;
    void AddCameraTrajectoryLayer(int index) override;
    void DisposeSilhouettes() override;

    static void Describe(engine::TypeBuilder<CamerasManager>& t);

    engine::Handle<engine::Camera> m_gameCamera;
    engine::Handle<engine::CameraBrain> m_cameraBrain;
    engine::Handle<Managers::SilhouetteCamerasManager> m_silhouetteCamerasManager;
};

}  // namespace Managers

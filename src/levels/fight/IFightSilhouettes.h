#pragma once
// What a fight level asks of the silhouette cameras: frame its enemies, frame its damaging props, and free the
// cameras' targets at its end. The silhouette cameras' manager lives with the game cameras and implements this;
// the game-scene installer binds it under this interface.
#include <span>
#include <vector>

namespace engine {
class SceneObject;
}
namespace Mono::Person::Enemy {
class Enemy;
}

namespace Mono::CustomLevels {

class IFightSilhouettes {
public:
    virtual ~IFightSilhouettes() = default;
    /// Silhouette i frames enemy i, as far as there are silhouette cameras.
    virtual void SetupEnemies(std::span<Mono::Person::Enemy::Enemy* const> enemies) = 0;
    /// The damaging-objects silhouette frames every silhouette-bounds component at or under `root` (inactive ones
    /// included), in hierarchy order; returns the objects that carry them. None found: nothing is set up.
    virtual std::vector<engine::SceneObject*> SetupDamagingObjectsUnder(engine::SceneObject& root) = 0;
    /// The silhouette of enemy `index` also shows the trajectory lines.
    virtual void AddCameraTrajectoryLayer(int index) = 0;
    /// Frees the silhouette cameras' targets (the level's end).
    virtual void DisposeSilhouettes() = 0;
};

}  // namespace Mono::CustomLevels

#pragma once
// What a level asks of the game scene's cameras: the game camera that renders it. The cameras' manager lives
// beside the levels and implements this; the game-scene installer binds it under this interface too.
namespace engine {
class Camera;
}

namespace Mono::CustomLevels {

class IGameCameras {
public:
    virtual ~IGameCameras() = default;
    /// The camera that renders the level; null when the scene has none (or it is gone).
    virtual engine::Camera* GameCamera() const = 0;
};

}  // namespace Mono::CustomLevels

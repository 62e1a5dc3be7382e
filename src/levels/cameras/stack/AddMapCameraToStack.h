#pragma once
// Puts a map camera into the main camera's render stack: on its first frame the map camera becomes an overlay
// at the front of the stack (so of two map cameras the later one draws first); destroying the component takes
// it out again and makes it a base camera. Without a main camera: a warning, and the stack is left as it is.
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class RenderSystem;
}  // namespace engine

namespace Mono::Cameras {

class AddMapCameraToStack final : public engine::Component {
public:
    /// The scene's main camera; null when there is none.
    engine::Camera* CameraWithStack() const;

    static void Describe(engine::TypeBuilder<AddMapCameraToStack>& t);

    engine::Handle<engine::Camera> m_mapCamera;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::RenderSystem* m_render = nullptr;  // injected: the main camera
    engine::Handle<engine::Camera> m_stackedOn;  // the camera whose stack holds the map camera
};

}  // namespace Mono::Cameras

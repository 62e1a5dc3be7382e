#pragma once
// Copies another camera's projection to a target camera every frame: far clip plane, field of view,
// orthographic flag, clear flags and background colour, in that order. The source is the main camera, or
// m_fromCamera with m_isMainCamera off; a frame without a source copies nothing and tries again the next.
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class RenderSystem;
}  // namespace engine

namespace Mono::Cameras {

class CameraParamsCopyFrom final : public engine::Component {
public:
    CameraParamsCopyFrom();

    engine::Camera* FromCamera() const;

    static void Describe(engine::TypeBuilder<CameraParamsCopyFrom>& t);

    engine::Handle<engine::Camera> m_targetCamera;
    bool m_isMainCamera = true;
    engine::Handle<engine::Camera> m_fromCamera;

protected:
    void Update() override;

private:
    engine::RenderSystem* m_render = nullptr;  // injected: the main camera
};

}  // namespace Mono::Cameras

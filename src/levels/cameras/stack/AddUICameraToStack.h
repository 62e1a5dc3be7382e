#pragma once
// Puts the UI camera (the camera of the object tagged "UiCamera", unless one is set) at the end of a base
// camera's render stack as an overlay, on its first frame; destroying the component takes it out again and makes
// it a base camera. Without a UI camera or a base camera: a warning, and the stack is left as it is.
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace Mono::Cameras {

class AddUICameraToStack final : public engine::Component {
public:
    static constexpr const char* kUiCameraTag = "UiCamera";

    /// m_uiCamera when set; otherwise the camera on the first active object tagged "UiCamera", then kept; null
    /// when there is none.
    engine::Camera* UiCamera();

    static void Describe(engine::TypeBuilder<AddUICameraToStack>& t);

    engine::Handle<engine::Camera> m_cameraWithStack;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::Camera> m_uiCamera;  // found at run time, not saved
    engine::Handle<engine::Camera> m_stackedOn;
};

}  // namespace Mono::Cameras

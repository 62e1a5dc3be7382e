/*
 * Appends the UI camera to the stack of the camera set in m_cameraWithStack and reverses that on
 * destruction. UiCamera finds the camera by tag and keeps a handle to it, which OnDestroy reads
 * back together with m_stackedOn.
 */
#include "levels/cameras/stack/AddUICameraToStack.h"

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"

namespace Mono::Cameras {

void AddUICameraToStack::Describe(engine::TypeBuilder<AddUICameraToStack>& t) {
    t.Name("Mono.Cameras.AddUICameraToStack").Base<engine::Component>();
    t.Field("m_cameraWithStack", &AddUICameraToStack::m_cameraWithStack);
}

engine::Camera* AddUICameraToStack::UiCamera() {
    // A handle whose camera is gone reads as null, so the search by tag runs again; a failed
    // search is likewise repeated on the next call.
    if (engine::Camera* camera = m_uiCamera.Get()) return camera;
    engine::SceneObject* tagged = World().FindWithTag(kUiCameraTag);
    engine::Camera* camera = tagged ? tagged->GetComponent<engine::Camera>() : nullptr;
    m_uiCamera = engine::Handle<engine::Camera>(camera);
    return camera;
}

void AddUICameraToStack::Start() {
    engine::Camera* ui = UiCamera();
    engine::Camera* base = m_cameraWithStack.Get();
    if (!ui || !base) {
        engine::log::Warning("AddUICameraToStack on '" + Object().Name() + "': " +
                             (ui ? "m_cameraWithStack is not set" : "no camera tagged \"UiCamera\"") +
                             "; the stack is left as it is.");
        return;
    }
    ui->SetRenderType(engine::CameraRenderType::Overlay);
    // Stacked cameras draw in order, so at the end the UI covers those stacked before it.
    base->CameraStack().emplace_back(ui);
    m_stackedOn = engine::Handle<engine::Camera>(base);
}

void AddUICameraToStack::OnDestroy() {
    engine::Camera* base = m_stackedOn.Get();
    // Reads the handle directly instead of calling UiCamera(), which could find a different camera
    // that was never stacked here.
    engine::Camera* ui = m_uiCamera.Get();
    if (!base || !ui) return;
    base->RemoveFromStack(ui);
    ui->SetRenderType(engine::CameraRenderType::Base);
    m_stackedOn = {};
}

}  // namespace Mono::Cameras

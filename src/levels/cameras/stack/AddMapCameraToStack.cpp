/*
 * Places the map camera first in the main camera's stack and undoes it on destruction. Start
 * records in m_stackedOn which camera was changed, and OnDestroy works from that record, so it
 * does nothing if Start gave up.
 */
#include "levels/cameras/stack/AddMapCameraToStack.h"

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"

namespace Mono::Cameras {

void AddMapCameraToStack::Describe(engine::TypeBuilder<AddMapCameraToStack>& t) {
    t.Name("Mono.Cameras.AddMapCameraToStack").Base<engine::Component>();
    t.Field("m_mapCamera", &AddMapCameraToStack::m_mapCamera);
    t.Inject(&AddMapCameraToStack::m_render);
}

engine::Camera* AddMapCameraToStack::CameraWithStack() const { return m_render ? m_render->MainCamera() : nullptr; }

void AddMapCameraToStack::Start() {
    engine::Camera* map = m_mapCamera.Get();
    engine::Camera* main = CameraWithStack();
    if (!map || !main) {
        engine::log::Warning("AddMapCameraToStack on '" + Object().Name() + "': " +
                             (map ? "no main camera" : "m_mapCamera is not set") + "; the stack is left as it is.");
        return;
    }
    // Marked as an overlay before it joins the stack, since a stack holds overlay cameras on top
    // of a base camera.
    map->SetRenderType(engine::CameraRenderType::Overlay);
    auto& stack = main->CameraStack();
    stack.insert(stack.begin(), engine::Handle<engine::Camera>(map));
    m_stackedOn = engine::Handle<engine::Camera>(main);
}

void AddMapCameraToStack::OnDestroy() {
    // The remembered camera is used rather than CameraWithStack(), because the main camera may be
    // another one by now.
    engine::Camera* main = m_stackedOn.Get();
    engine::Camera* map = m_mapCamera.Get();
    if (!main || !map) return;
    main->RemoveFromStack(map);
    map->SetRenderType(engine::CameraRenderType::Base);
    m_stackedOn = {};
}

}  // namespace Mono::Cameras

/*
 * Forwards drawing, read-back, blit and clear requests to the attached device, and answers false
 * when there is none. Cameras come from the list that components fill as they are enabled, and the
 * screen size from UiSystem.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RenderSystem::RenderSystem(Runtime& runtime) : m_runtime(runtime) {}

RenderSystem::~RenderSystem() = default;

Vec2 RenderSystem::ScreenSize() const { return m_runtime.Get<UiSystem>().ScreenSize(); }

Camera* RenderSystem::MainCamera() const {
    for (Camera* c : m_cameras)
        if (c->IsAlive() && c->IsActiveAndEnabled() && c->Object().CompareTag(Camera::kMainCameraTag)) return c;
    return nullptr;
}

bool RenderSystem::Render(Camera& camera) {
    // Counted before the device check, so RenderRequests also rises in headless runs.
    ++m_renderRequests;
    if (!m_device) return false;
    m_device->RenderCamera(camera);
    return true;
}

bool RenderSystem::ReadPixels(const RenderTexture& texture, std::vector<Color32>& out) {
    // Cleared first, so a call without a device leaves no pixels from an earlier one.
    out.clear();
    return m_device && m_device->ReadPixels(texture, out);
}

bool RenderSystem::Blit(Texture& source, RenderTexture& target, const Material* material) {
    // Compares both as Texture pointers. It runs before the device check, so the error is logged
    // in headless runs too.
    if (static_cast<Texture*>(&target) == &source) {
        log::Error("RenderSystem: Blit of render texture '" + target.name + "' into itself is refused.");
        return false;
    }
    return m_device && m_device->Blit(source, target, material);
}

bool RenderSystem::ClearColor(RenderTexture& target, const Color& color) {
    return m_device && m_device->ClearColor(target, color);
}

}  // namespace engine

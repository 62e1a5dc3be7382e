/*
 * Renders one camera a single time into a newly created texture and keeps that texture as the
 * latest photo. BakePhoto drives the steps: it releases the previous texture, makes a new one,
 * renders into it and returns it. The returned pointer shares the stored texture, so its contents
 * last only until the next bake or the destruction of this component.
 */
#include "levels/wardrobe/PhotoBakerController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace PhotoBaker {

namespace {
constexpr int kPhotoDepthBits = 8;
}

void Vector2Int::Describe(engine::TypeBuilder<Vector2Int>& t) {
    t.Name("PhotoBaker.Vector2Int");
    t.Field("x", &Vector2Int::x);
    t.Field("y", &Vector2Int::y);
}

void PhotoBakerController::Describe(engine::TypeBuilder<PhotoBakerController>& t) {
    t.Name("PhotoBaker.PhotoBakerController").Base<engine::Component>();
    t.Field("m_renderCamera", &PhotoBakerController::m_renderCamera);
    t.Field("m_photoSize", &PhotoBakerController::m_photoSize);
}

std::shared_ptr<engine::RenderTexture> PhotoBakerController::BakePhoto() { return BakePhoto(m_photoSize); }

std::shared_ptr<engine::RenderTexture> PhotoBakerController::BakePhoto(const Vector2Int& photoSize) {
    // The session record refers to the last photo only: an older one would hold its GPU memory for the run.
    if (m_backedTexture) m_backedTexture->Release();
    // For a size such as 0 by 512 this stores null, which RenderToTexture skips and the caller
    // receives.
    m_backedTexture = GetRenderTexture(photoSize.x, photoSize.y);
    RenderToTexture(m_backedTexture);
    return m_backedTexture;
}

std::shared_ptr<engine::RenderTexture> PhotoBakerController::GetRenderTexture(int targetWidth, int targetHeight) const {
    if (targetWidth <= 0 || targetHeight <= 0) return nullptr;
    auto texture = std::make_shared<engine::RenderTexture>(targetWidth, targetHeight, kPhotoDepthBits,
                                                           engine::RenderTextureFormat::DefaultHDR);
    texture->Create();
    return texture;
}

void PhotoBakerController::RenderToTexture(const std::shared_ptr<engine::RenderTexture>& texture) {
    engine::Camera* camera = m_renderCamera.Get();
    if (!camera || !texture) return;  // a camera with no target would draw over the screen
    camera->Object().SetActive(true);
    camera->SetTargetTexture(texture);
    camera->Render();
    // The target is detached and the camera object switched off again, so later frames do not draw
    // into the finished photo.
    camera->SetTargetTexture(nullptr);
    camera->Object().SetActive(false);
}

void PhotoBakerController::CheckPositionBakePhoto(const engine::Vec3& position) {
    // Works on a copy of the position, so y and z go back unchanged.
    engine::Vec3 p = GetTransform().Position();
    p.x = position.x;
    GetTransform().SetPosition(p);
}

void PhotoBakerController::OnDestroy() {
    if (m_backedTexture) m_backedTexture->Release();
}

}  // namespace PhotoBaker

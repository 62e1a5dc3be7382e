/*
 * Produces a live mirror image by rendering a second camera into a texture shown on the mirror's
 * material. OnEnable creates the texture and connects it to both the camera and the material. Each
 * Update then places the camera at the main camera's reflected position and aims it at the spot on
 * the mirror plane that the main view's centre looks at. ReleaseTexture undoes the connections and
 * is shared by enabling, disabling and destruction, so at most one texture is held at a time.
 */
#include "levels/wardrobe/MirrorController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"

MirrorController::MirrorController() { SetTicks(engine::kTickUpdate); }

void MirrorController::Describe(engine::TypeBuilder<MirrorController>& t) {
    t.Name("MirrorController").Base<engine::Component>();
    t.Field("m_mirrorCamera", &MirrorController::m_mirrorCamera);
    t.Field("m_mirrorRenderer", &MirrorController::m_mirrorRenderer);
    t.Field("m_refRenderTexture", &MirrorController::m_refRenderTexture);
    t.Inject(&MirrorController::m_renderSystem);
}

// Drops the point onto the plane, then goes the same distance beyond it. For a camera at (1, 2,
// 5), a mirror at the origin and normal (0, 0, 1), the closest point is (1, 2, 0) and the result
// (1, 2, -5). The normal must have length 1; its sign does not matter, as it enters twice.
engine::Vec3 MirrorController::ReflectThroughPlane(const engine::Vec3& mainCamera, const engine::Vec3& mirrorPosition,
                                                   const engine::Vec3& planeNormal) {
    const engine::Vec3 closest = mainCamera - planeNormal * glm::dot(mainCamera - mirrorPosition, planeNormal);
    return 2.0f * closest - mainCamera;
}

engine::Camera* MirrorController::MainCamera() const { return m_renderSystem ? m_renderSystem->MainCamera() : nullptr; }

void MirrorController::OnEnable() {
    engine::RenderTextureDescriptor descriptor;
    // The reference texture only lends its settings; rendering goes to a texture of this
    // component's own.
    if (m_refRenderTexture) descriptor = m_refRenderTexture->Descriptor();
    ReleaseTexture();
    m_targetRenderTexture = std::make_shared<engine::RenderTexture>(descriptor);
    m_targetRenderTexture->Create();
    if (engine::Camera* camera = m_mirrorCamera.Get()) {
        // The target is set before the camera object is switched on, so the camera does not become
        // active without it.
        camera->SetTargetTexture(m_targetRenderTexture);
        camera->Object().SetActive(true);
    }
    if (engine::Renderer* mirror = m_mirrorRenderer.Get())
        if (engine::Material* material = mirror->GetMaterial()) material->SetTexture(kBaseMap, m_targetRenderTexture);
}

void MirrorController::Update() {
    engine::Camera* camera = m_mirrorCamera.Get();
    engine::Renderer* mirror = m_mirrorRenderer.Get();
    engine::Camera* main = MainCamera();
    if (!camera || !camera->Object().ActiveInHierarchy() || !mirror || !main) return;
    const engine::Vec3 mirrorPosition = mirror->GetTransform().Position();
    const engine::Vec3 normal = -mirror->GetTransform().Forward();
    engine::Transform& mirrorCamera = camera->GetTransform();
    // Set before LookAt and the near plane below, as both depend on where the camera stands.
    mirrorCamera.SetPosition(ReflectThroughPlane(main->GetTransform().Position(), mirrorPosition, normal));

    const engine::ScreenRay ray = main->ViewportPointToRay(engine::Vec3(0.5f, 0.5f, 0.0f));
    const float facing = glm::dot(ray.direction, normal);
    // A view running parallel to the mirror never meets its plane, and the division would blow up;
    // the camera then keeps its last rotation.
    if (std::abs(facing) > 1e-6f) {
        // With the ray from (0, 0, 5) along (0, 0, -1), the mirror at the origin and normal (0, 0,
        // 1), this is -5 / -1 = 5, which hits the mirror's centre. Looking the other way gives -5,
        // a point behind the viewer, and the aim is left alone.
        const float distance = glm::dot(mirrorPosition - ray.origin, normal) / facing;
        if (distance >= 0.0f) mirrorCamera.LookAt(ray.origin + ray.direction * distance);
    }
    // The reflected camera stands behind the mirror, so what lies closer to it than the mirror's
    // centre is clipped instead of blocking the view.
    camera->SetNearClipPlane(glm::length(mirrorCamera.Position() - mirrorPosition));
}

void MirrorController::ReleaseTexture() {
    if (engine::Camera* camera = m_mirrorCamera.Get()) camera->SetTargetTexture(nullptr);
    // Makes repeated calls cheap: when OnDestroy follows OnDisable, the texture is already gone
    // and no second asset sweep is made.
    if (!m_targetRenderTexture) return;
    m_targetRenderTexture->Release();
    m_targetRenderTexture.reset();
    if (engine::Renderer* mirror = m_mirrorRenderer.Get())
        if (engine::Material* material = mirror->GetMaterial()) material->SetTexture(kBaseMap, nullptr);
    // Comes after the camera, this component and the material have let go of the texture, so none
    // of them still holds it during the sweep.
    if (m_renderSystem) m_renderSystem->UnloadUnusedAssets();
}

void MirrorController::OnDisable() {
    ReleaseTexture();
    if (engine::Camera* camera = m_mirrorCamera.Get()) camera->Object().SetActive(false);
}

void MirrorController::OnDestroy() { ReleaseTexture(); }

/*
 * Runs the silhouette followers as one group and owns the render textures their cameras draw into.
 * The setup methods activate followers and hand them targets; SetIsBoundsCalculating(true) then
 * starts a show, and Update passes the common range and the largest size through the followers
 * each frame. Textures follow a separate path: SetSilhouetteCamera makes them, and ownership is
 * recognised by finding a camera's target in m_silhouetteRenderTextures. Dispose ends both sides.
 */
#include "levels/cameras/silhouettes/SilhouetteCamerasManager.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "fighters/enemy/Enemy.h"
#include "levels/cameras/silhouettes/CameraSilhouetteFollower.h"
#include "levels/cameras/silhouettes/DamagingObjectsSilhouetteBounds.h"

namespace Managers {

using Mono::Cameras::CameraSilhouetteFollower;

SilhouetteCamerasManager::SilhouetteCamerasManager() { SetTicks(engine::kTickUpdate); }

void SilhouetteCamerasManager::Describe(engine::TypeBuilder<SilhouetteCamerasManager>& t) {
    t.Name("Managers.SilhouetteCamerasManager").Base<engine::Component>().Interface<engine::di::IDisposable>();
    t.Field("m_enemySilhouetteCameras", &SilhouetteCamerasManager::m_enemySilhouetteCameras);
    t.Field("m_cameraEnemySilhouetteFollowers", &SilhouetteCamerasManager::m_cameraEnemySilhouetteFollowers);
    t.Field("m_damagingObjectsSilhouetteCamera", &SilhouetteCamerasManager::m_damagingObjectsSilhouetteCamera);
    t.Field("m_cameraDamagingObjectsSilhouetteFollower",
            &SilhouetteCamerasManager::m_cameraDamagingObjectsSilhouetteFollower);
}

void SilhouetteCamerasManager::Awake() {
    // Followers start inactive and stay so until SetupEnemies or SetupDamagingObjects activates
    // them.
    m_isBoundsCalculating = false;
    DisableSilhouetteFollowers();
}

// Cameras that are gone are skipped, so a position in the result need not match the index in
// m_enemySilhouetteCameras.
std::vector<engine::Camera*> SilhouetteCamerasManager::EnemySilhouetteCameras() const {
    std::vector<engine::Camera*> out;
    for (const auto& h : m_enemySilhouetteCameras)
        if (engine::Camera* c = h.Get()) out.push_back(c);
    return out;
}

std::vector<CameraSilhouetteFollower*> SilhouetteCamerasManager::AllCameraSilhouetteFollower() {
    // The damaging-objects handle is added even when unset, so the list is no longer empty after
    // the first call, which Awake makes. Followers assigned to the fields later are not picked up.
    if (m_allCameraSilhouetteFollower.empty()) {
        m_allCameraSilhouetteFollower = m_cameraEnemySilhouetteFollowers;
        m_allCameraSilhouetteFollower.push_back(m_cameraDamagingObjectsSilhouetteFollower);
    }
    std::vector<CameraSilhouetteFollower*> out;
    for (const auto& h : m_allCameraSilhouetteFollower)
        if (CameraSilhouetteFollower* f = h.Get()) out.push_back(f);
    return out;
}

void SilhouetteCamerasManager::SetIsBoundsCalculating(bool value) {
    m_isBoundsCalculating = value;
    // Turning framing off keeps the last range and size readable; they are reset at the next
    // start.
    if (!value) return;
    m_cmmnBoundsY = kResetBoundsY;
    m_maxCameraSize = 0.0f;
}

void SilhouetteCamerasManager::DisableSilhouetteFollowers() {
    for (CameraSilhouetteFollower* follower : AllCameraSilhouetteFollower()) follower->Object().SetActive(false);
}

void SilhouetteCamerasManager::SetupEnemies(std::span<Mono::Person::Enemy::Enemy* const> enemies) {
    const std::size_t count = std::min(m_cameraEnemySilhouetteFollowers.size(), enemies.size());
    for (std::size_t i = 0; i < count; ++i) {
        Mono::Person::Enemy::Enemy* enemy = enemies[i];
        if (!enemy) continue;
        const Mono::Person::Enemy::Enemy* nearest = enemy->NearestEnemy();
        // Enemies and followers pair by index and a skipped enemy does not shift the rest: if
        // enemy 0 is skipped, enemy 1 still uses follower 1. An enemy hidden from the preview is
        // framed once its nearest enemy is dead.
        if (!enemy->ShowOnPreview() && !(nearest && !nearest->IsAlive())) continue;
        CameraSilhouetteFollower* follower = m_cameraEnemySilhouetteFollowers[i].Get();
        if (!follower) continue;
        // While its camera is disabled, UpdateFollower returns at once, so framing waits until the
        // camera is enabled again.
        if (i < m_enemySilhouetteCameras.size())
            if (engine::Camera* camera = m_enemySilhouetteCameras[i].Get()) camera->SetEnabled(false);
        follower->Object().SetActive(true);
        engine::Transform* target = &enemy->GetTransform();
        // A span over a local pointer is enough here, since the follower copies what it needs
        // during the call.
        follower->SetupTargets(std::span<engine::Transform* const>(&target, 1));
    }
}

void SilhouetteCamerasManager::SetupDamagingObjects(
    std::span<Mono::Cameras::DamagingObjectsSilhouetteBounds* const> objects) {
    CameraSilhouetteFollower* follower = m_cameraDamagingObjectsSilhouetteFollower.Get();
    if (!follower) return;
    follower->Object().SetActive(true);
    // The boxes are taken once, at this call; an object that moves afterwards is not followed
    // until the next setup.
    std::vector<engine::Bounds> boxes;
    for (const auto* object : objects)
        if (object) boxes.push_back(object->WorldBounds());
    follower->SetupTargets(std::span<const engine::Bounds>(boxes));
    // Without an override the follower keeps the offsets it already has, including those from an
    // earlier setup. SetupTargets has just reset the last box, so changed offsets apply when the
    // boxes are next framed.
    for (const auto* object : objects)
        if (object && object->IsOverrideFollowerSettings()) {
            follower->ChangeFollowerSettings(object->OverrideCameraSilhouetteFollowerSettings());
            break;
        }
}

void SilhouetteCamerasManager::AddCameraTrajectoryLayer(int index) {
    engine::Camera* camera = index >= 0 && static_cast<std::size_t>(index) < m_cameraEnemySilhouetteFollowers.size() &&
                                     m_cameraEnemySilhouetteFollowers[static_cast<std::size_t>(index)].Get()
                                 ? m_cameraEnemySilhouetteFollowers[static_cast<std::size_t>(index)]->Camera()
                                 : nullptr;
    if (!camera) {
        engine::log::Warning(engine::Format("SilhouetteCamerasManager: no enemy silhouette camera {0}; no trajectory layer added.", index));
        return;
    }
    const int layer = World().LayerFromName(kTrajectoryLineLayer);
    if (layer < 0) {
        engine::log::Warning(std::string("SilhouetteCamerasManager: the layer \"") + kTrajectoryLineLayer + "\" is not named.");
        return;
    }
    // Adds one bit and keeps the layers already seen: layer 8 adds 1 << 8 = 256. Repeating the
    // call changes nothing.
    camera->SetCullingMask(camera->CullingMask() | (1u << static_cast<unsigned>(layer)));
}

std::vector<std::shared_ptr<engine::RenderTexture>>::iterator SilhouetteCamerasManager::OwnTextureOf(
    const engine::Camera& camera) {
    const std::shared_ptr<engine::RenderTexture>& target = camera.TargetTexture();
    if (!target) return m_silhouetteRenderTextures.end();
    return std::find(m_silhouetteRenderTextures.begin(), m_silhouetteRenderTextures.end(), target);
}

void SilhouetteCamerasManager::SetSilhouetteCamera(engine::Camera* camera, int targetWidth, int targetHeight) {
    if (!camera || targetWidth <= 0 || targetHeight <= 0) return;
    // A texture of the right size is reused, so repeated calls do not allocate. One of another
    // size is released and forgotten before its replacement is made; a target this manager did not
    // make is replaced but not released.
    if (auto own = OwnTextureOf(*camera); own != m_silhouetteRenderTextures.end()) {
        if ((*own)->Width() == targetWidth && (*own)->Height() == targetHeight) {
            if (!(*own)->IsCreated()) (*own)->Create();
            return;
        }
        (*own)->Release();
        m_silhouetteRenderTextures.erase(own);
    }
    auto texture = std::make_shared<engine::RenderTexture>(targetWidth, targetHeight, kDepthBufferBits,
                                                           engine::RenderTextureFormat::DefaultHDR);
    texture->name = "Silhouette " + camera->Object().Name();
    texture->hideFlags = engine::kHideAndDontSave;
    texture->Create();
    // The camera gets the texture before the move below, which leaves the local pointer empty.
    camera->SetTargetTexture(texture);
    m_silhouetteRenderTextures.push_back(std::move(texture));
}

void SilhouetteCamerasManager::ReleaseSilhouetteCamera(engine::Camera* camera) {
    if (!camera) return;
    // The lookup goes through the camera's target, so it has to come before that target is
    // cleared.
    auto own = OwnTextureOf(*camera);
    if (own == m_silhouetteRenderTextures.end()) return;
    camera->SetTargetTexture(nullptr);
    (*own)->Release();
    m_silhouetteRenderTextures.erase(own);
}

void SilhouetteCamerasManager::Dispose() {
    DisableSilhouetteFollowers();
    // Targets are cleared before the textures are released, whether or not this manager made them,
    // unlike in ReleaseSilhouetteCamera.
    for (engine::Camera* camera : EnemySilhouetteCameras()) camera->SetTargetTexture(nullptr);
    if (engine::Camera* camera = m_damagingObjectsSilhouetteCamera.Get()) camera->SetTargetTexture(nullptr);
    for (const auto& texture : m_silhouetteRenderTextures)
        if (texture && texture->IsCreated()) texture->Release();
    m_silhouetteRenderTextures.clear();
}

void SilhouetteCamerasManager::Update() {
    if (!m_isBoundsCalculating) return;
    const std::vector<CameraSilhouetteFollower*> followers = AllCameraSilhouetteFollower();
    // Each follower frames with the range of the previous frame, while the size may grow within
    // the pass. With boxes at y 0 to 2 and -1 to 1, frame one fits each alone and yields the range
    // (-1, 2); frame two frames both at that range.
    for (CameraSilhouetteFollower* follower : followers) follower->UpdateFollower(m_cmmnBoundsY, m_maxCameraSize);
    bool any = false;
    engine::Vec2 range(0.0f);
    for (const CameraSilhouetteFollower* follower : followers) {
        if (!follower->Object().ActiveInHierarchy()) continue;
        const engine::Bounds& box = follower->LastTargetBounds();
        // The first active box seeds the range; starting from (0, 0) would pull height 0 into
        // every picture.
        range = any ? engine::Vec2(std::min(range.x, box.Min().y), std::max(range.y, box.Max().y))
                    : engine::Vec2(box.Min().y, box.Max().y);
        any = true;
    }
    // With no active follower the previous range stays.
    if (any) m_cmmnBoundsY = range;
}

}  // namespace Managers

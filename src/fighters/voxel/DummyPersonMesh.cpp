/*
 * Runs a body made of several voxel mesh controllers, from build to release. Awake starts the
 * builds; a finished one leads to OnVoxelsInited, which hands this body to the controllers and
 * starts the delay that ends in the frozen pose. ReleaseMesh breaks the voxels up through the same
 * controllers before the base body is released. ShowDamageFX works beside this path: it counts the
 * material colours of voxels near the hit and recolours the effect from them.
 */
#include "fighters/voxel/DummyPersonMesh.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/HandleField.h"
#include "engine/core/SharedFieldType.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"
#include "fighters/voxel/VoxelBase.h"
#include "publisher/audio/AudioManager.h"
#include "publisher/singletons/StaticInstance.h"

namespace Fighters {

void DummyPersonMesh::Describe(engine::TypeBuilder<DummyPersonMesh>& t) {
    t.Name("Fighters.DummyPersonMesh").Base<PersonMesh>();
    t.Field("m_voxelMeshes", &DummyPersonMesh::m_voxelMeshes);
    t.Field("m_invulnerabilityColliders", &DummyPersonMesh::m_invulnerabilityColliders);
    t.Field("m_pickerColorRadius", &DummyPersonMesh::m_pickerColorRadius);
    t.Field("m_damageColorRange", &DummyPersonMesh::m_damageColorRange);
    t.Field("m_damageFX", &DummyPersonMesh::m_damageFX);
    t.InjectOptional(&DummyPersonMesh::m_instances);
    t.Inject(&DummyPersonMesh::m_physics);
}

void DummyPersonMesh::Awake() {
    PersonMesh::Awake();
    for (const auto& handle : m_voxelMeshes) {
        VoxelMeshController* voxels = handle.Get();
        if (!voxels) continue;
        // The listener goes on before Init, because a template that is already loaded makes Init
        // build the voxels and raise the event before it returns.
        voxels->EventVoxelsInited.AddListener([this](VoxelMeshController* c) { OnVoxelsInited(c); }, this);
        voxels->Init();
    }
}

void DummyPersonMesh::UnhookVoxelMeshes() {
    for (const auto& handle : m_voxelMeshes)
        if (VoxelMeshController* voxels = handle.Get()) voxels->EventVoxelsInited.RemoveListeners(this);
}

void DummyPersonMesh::OnVoxelsInited(VoxelMeshController* voxelMeshController) {
    UnhookVoxelMeshes();
    // A controller still waiting for its template gets the body too: it keeps it, and AddVoxel
    // then sets up each voxel with it.
    for (const auto& handle : m_voxelMeshes)
        if (VoxelMeshController* voxels = handle.Get()) voxels->SetupPersonMesh(this);
    EventVoxelsInited.Invoke(this, voxelMeshController);
    // The animator is fetched when the delay ends, and m_frozen turns true even if there is none
    // to disable.
    Invoke(kFreezeDelay, [this] {
        if (engine::Animator* animator = m_playModelAnimator.Get()) animator->SetEnabled(false);
        m_frozen = true;
    });
}

void DummyPersonMesh::OnDestroy() {
    // The listeners capture this, so they must be gone before a controller can finish its build
    // after the body.
    UnhookVoxelMeshes();
    PersonMesh::OnDestroy();
}

std::vector<InvulnerabilityCollider*> DummyPersonMesh::InvulnerabilityColliders() {
    // The found zones are kept for later calls. An empty list also means that none were found, so
    // a body without zones searches again on each call.
    if (m_invulnerabilityColliders.empty()) {
        if (engine::Animator* animator = m_playModelAnimator.Get())
            for (InvulnerabilityCollider* zone : animator->Object().GetComponentsInChildren<InvulnerabilityCollider>(true))
                m_invulnerabilityColliders.emplace_back(zone);
    }
    std::vector<InvulnerabilityCollider*> zones;
    for (const auto& handle : m_invulnerabilityColliders)
        if (InvulnerabilityCollider* zone = handle.Get()) zones.push_back(zone);
    return zones;
}

void DummyPersonMesh::InitInvulnerabilityColliders() {
    // Emptying the list makes the getter search below the play animator again, so the zones found
    // there replace the listed ones.
    m_invulnerabilityColliders.clear();
    for (InvulnerabilityCollider* zone : InvulnerabilityColliders()) zone->Init();
}

void DummyPersonMesh::ReleaseInvulnerabilityColliders() {
    for (const auto& handle : m_invulnerabilityColliders)
        if (InvulnerabilityCollider* zone = handle.Get()) zone->Release();
}

void DummyPersonMesh::ReleaseMesh(bool /*useParticle*/, bool isDisableColliders, const engine::Collision* collision,
                                  bool isVoxelsDestroy) {
    // Must come before the loop, or a call on a released body would go through the voxels and
    // zones again.
    if (!IsInited() || IsReleased()) return;
    for (const auto& handle : m_voxelMeshes)
        if (VoxelMeshController* voxels = handle.Get()) voxels->ReleaseAllVoxels(collision, isVoxelsDestroy);
    if (isDisableColliders) ReleaseInvulnerabilityColliders();
    // A dummy never plays the body-shaped burst: its voxels are the show.
    PersonMesh::ReleaseMesh(false, isDisableColliders, collision, isVoxelsDestroy);
}

void DummyPersonMesh::SetConstraints(std::int32_t constraints) {
    for (const auto& handle : m_voxelMeshes)
        if (VoxelMeshController* voxels = handle.Get()) voxels->SetConstraints(constraints);
}

void DummyPersonMesh::ShowDamageFX(const engine::Vec3& position) {
    engine::ParticleSystem* fx = m_damageFX.Get();
    // Shown once: the effect leaves the model for the scene root when it plays.
    if (!fx || !fx->GetTransform().Parent() || m_damageFXShown) return;
    // Set here and not in the routine, which waits a frame before it unparents the effect: a
    // second hit in that frame would otherwise start a second routine.
    m_damageFXShown = true;
    StartRoutine(ShowDamageFXRoutine(position));
}

// The position is taken by value, since the routine runs on after the caller's vector may be gone.
engine::Routine DummyPersonMesh::ShowDamageFXRoutine(engine::Vec3 position) {
    co_await engine::NextFrame{};
    engine::ParticleSystem* fx = m_damageFX.Get();
    if (!fx) co_return;
    std::vector<std::pair<engine::Color, int>> counts;
    const int layer = World().LayerFromName(kVoxelLayer);
    const std::uint32_t mask = layer >= 0 ? (1u << static_cast<unsigned>(layer)) : 0u;
    if (!m_physics) co_return;  // not injected: the container said why
    for (engine::Collider* collider : m_physics->OverlapSphere(position, m_pickerColorRadius, mask)) {
        VoxelBase* voxel = collider ? collider->Object().GetComponentInParent<VoxelBase>(true) : nullptr;
        engine::Renderer* renderer = voxel ? voxel->Renderer() : nullptr;
        const std::shared_ptr<engine::Material> material = renderer ? renderer->SharedMaterial() : nullptr;
        if (!material) continue;
        const engine::Color color = material->GetColor(voxel->m_voxelColorPropertyName);
        // A linear search keeps the colours in the order first met, as BuildColorRanges expects.
        // Three red voxels and one blue give the counts 3 and 1, so red gets 0.75 of the range and
        // blue 0.25.
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& e) { return e.first == color; });
        if (it == counts.end()) counts.emplace_back(color, 1);
        else ++it->second;
    }
    m_lastColorRanges = BuildColorRanges(counts);
    // Leaving the model keeps the effect from moving or vanishing with it.
    fx->GetTransform().SetParent(nullptr, true);
    fx->GetTransform().SetPosition(position);
    if (Publisher::StaticInstances* instances = m_instances.Get())
        ZORIDE::AudioManager::Play(*instances, ZORIDE::AudioType::GAME_HIT);
    engine::Random& random = Rt().Rng();
    // Each system of the effect is recoloured on its own, so none takes its children along.
    SetColorForParticles(*fx, m_lastColorRanges, engine::Vec2(0.0f), random, false);
    for (engine::ParticleSystem* system : fx->Object().GetComponentsInChildren<engine::ParticleSystem>(true))
        SetColorForParticles(*system, m_lastColorRanges, m_damageColorRange, random, false);
}

}  // namespace Fighters

/*
 * Carries one voxel from its place on the mesh to a loose physics ball. Its colour is only stored
 * by SetColor with an argument, so that call must come before Setup, which picks the material and
 * applies the colour through the map it shares with the other voxels of its controller.
 * ReleaseVoxel later adds the rigid body, and that handle doubles as the mark of a released voxel.
 */
#include "fighters/voxel/VoxelBase.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/HandleField.h"
#include "engine/core/SharedFieldType.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "fighters/person/InvulnerabilityCollider.h"
#include "fighters/person/WeaponController.h"
#include "fighters/voxel/DummyPersonMesh.h"

namespace Fighters {

void VoxelBase::Describe(engine::TypeBuilder<VoxelBase>& t) {
    t.Name("Fighters.VoxelBase").Base<engine::Component>();
    t.Field("m_collider", &VoxelBase::m_collider);
    t.Field("m_defaultRadius", &VoxelBase::m_defaultRadius);
    t.Field("m_flyRadius", &VoxelBase::m_flyRadius);
    t.Field("m_isColored", &VoxelBase::m_isColored);
    t.Field("m_renderer", &VoxelBase::m_renderer);
    t.Field("m_defaultMaterial", &VoxelBase::m_defaultMaterial);
    t.Field("m_invulnerabilityMaterial", &VoxelBase::m_invulnerabilityMaterial);
    t.Field("m_voxelShader", &VoxelBase::m_voxelShader);
    t.Field("m_voxelColorPropertyName", &VoxelBase::m_voxelColorPropertyName);
}

void VoxelBase::Awake() {
    if (engine::SphereCollider* collider = m_collider.Get()) {
        collider->Object().SetActive(false);
        SetRadiusFactor(m_defaultRadius);
    }
}

// The factor is multiplied by the local scale of the moment: at scale 1 the default factors give
// 0.4 at rest and 1.2 after a weapon's touch. A later change of scale does not count until the
// radius is set again.
void VoxelBase::SetRadiusFactor(float factor) {
    if (engine::SphereCollider* collider = m_collider.Get())
        collider->SetRadius(factor * GetTransform().LocalScale().x);
}

void VoxelBase::ResetRadius() { SetRadiusFactor(m_defaultRadius); }

float VoxelBase::InvTransition() const {
    engine::Renderer* renderer = m_renderer.Get();
    const std::shared_ptr<engine::Material> material = renderer ? renderer->SharedMaterial() : nullptr;
    return material ? material->GetFloat("Transition") : 0.0f;
}

void VoxelBase::SetInvTransition(float t) {
    engine::Renderer* renderer = m_renderer.Get();
    // GetMaterial is used because the shared material may come from the colour map, where a write
    // would change every voxel of that colour.
    if (engine::Material* material = renderer ? renderer->GetMaterial() : nullptr) material->SetFloat("Transition", t);
}

void VoxelBase::Setup(PersonMesh* personMesh, std::string boneName, ColorMaterialsDictionary* colorMaterialsDictionary) {
    m_colorMaterialsDictionary = colorMaterialsDictionary;
    // A null body, or one of another kind, becomes null here and takes the error path in
    // SetupInvulnerabilityMaterial.
    m_personMesh = dynamic_cast<DummyPersonMesh*>(personMesh);
    m_boneName = std::move(boneName);
    SetupInvulnerabilityMaterial();
}

void VoxelBase::SetupInvulnerabilityMaterial() {
    engine::Renderer* renderer = m_renderer.Get();
    // Starting from the default lets a repeated setup drop the invulnerability material once no
    // invulnerable zone lists the bone.
    if (renderer) renderer->SetSharedMaterial(m_defaultMaterial);
    DummyPersonMesh* body = m_personMesh.Get();
    if (!body) {
        if (m_isColored) SetColor();
        engine::log::Error(engine::Format("ERROR: VoxelBase: SetupInvulnerabilityMaterial: m_personMesh is NULL! ({0})",
                                           Object().Name()));
        return;
    }
    for (InvulnerabilityCollider* zone : body->InvulnerabilityColliders()) {
        if (!zone || !zone->IsInvulnerable()) continue;
        for (const std::string& bone : zone->BonesNames()) {
            if (bone != m_boneName) continue;
            if (renderer) renderer->SetSharedMaterial(m_invulnerabilityMaterial);
            if (m_isColored) SetColor();
            return;
        }
    }
    if (m_isColored) SetColor();
}

void VoxelBase::SetColor() {
    engine::Renderer* renderer = m_renderer.Get();
    if (!renderer) return;
    std::shared_ptr<engine::Material> material;
    if (m_colorMaterialsDictionary) {
        auto it = m_colorMaterialsDictionary->find(m_color);
        if (it != m_colorMaterialsDictionary->end()) material = it->second;
    }
    // The first voxel of a colour makes the material and stores it, and the next ones find it: 20
    // voxels of one colour share one material. Without a map each voxel gets its own.
    if (!material) {
        std::shared_ptr<const engine::Shader> shader = engine::Shader::Find(m_voxelShader);
        if (!shader) {
            engine::log::Error(engine::Format(
                "VoxelBase: no shader '{0}' for the colour materials; the voxel keeps its material.", m_voxelShader));
            return;
        }
        material = std::make_shared<engine::Material>(shader);
        material->SetColor(m_voxelColorPropertyName, m_color.ToColor());
        if (m_colorMaterialsDictionary) m_colorMaterialsDictionary->emplace(m_color, material);
    }
    renderer->SetSharedMaterial(std::move(material));
}

void VoxelBase::ReleaseVoxel(const engine::Collision* /*collision*/) {
    if (m_rigidbody.Get() || !IsAlive()) return;
    auto* body = Object().AddComponent<engine::Rigidbody>();
    body->SetUseGravity(true);
    body->SetIsKinematic(false);
    // A voxel is a ball of a few centimetres that keeps rolling: it rests by the speed of its surface, and it
    // sleeps soon after it rests, so a heap of spent voxels costs the frame nothing.
    if (engine::SphereCollider* collider = m_collider.Get()) {
        // The largest axis gives the ball's world radius, and surface speed divided by radius
        // gives the turning speed. A radius of 0.4 at scale 0.1 is 0.04, so the ball rests below
        // 0.1 / 0.04 = 2.5 rad/s. A zero radius is left out to avoid the division.
        const engine::Vec3 scale = glm::abs(collider->GetTransform().LossyScale());
        const float radius = collider->Radius() * std::max({scale.x, scale.y, scale.z});
        if (radius > 0.0f) body->SetSleepThresholds(kRestSpeed, kRestSpeed / radius);
    }
    body->SetSleepDelay(kRestSeconds);
    m_rigidbody = body;
    // Leaving the parent also stops the voxel from following its vertex, since Reposition skips
    // voxels that hang elsewhere.
    GetTransform().SetParent(nullptr, true);
    if (engine::SphereCollider* collider = m_collider.Get()) collider->Object().SetActive(true);
}

// Works only after ReleaseVoxel: before that there is no body, and the value is not kept for
// later.
void VoxelBase::SetConstraints(std::int32_t constraints) {
    if (engine::Rigidbody* body = m_rigidbody.Get()) body->SetConstraints(constraints);
}

void VoxelBase::OnCollisionEnter(const engine::Collision& collision) {
    engine::Rigidbody* other = collision.rigidbody.Get();
    if (!other) return;
    auto* weapon = other->Object().GetComponent<WeaponController>();
    if (!weapon) return;
    // A weapon held by the voxel's own body does not widen it.
    if (DummyPersonMesh* body = m_personMesh.Get())
        for (BaseHandItem* own : body->PersonHandItems())
            if (own == weapon) return;
    SetRadiusFactor(m_flyRadius);
    Invoke(kFlyRadiusSeconds, [this] { SetRadiusFactor(m_defaultRadius); });
}

}  // namespace Fighters

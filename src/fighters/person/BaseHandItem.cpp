/*
 * Carries a hand item from placement to breaking. Awake shows it whole and Setup ties it to its
 * holder. The three switches then choose between two collider sets, m_colliders for touching and
 * m_physicsColliders for solid contact, turning one off before the other on. DestroyItem swaps the
 * intact mesh for the broken one, scatters the pieces, plays an effect and tells the listeners.
 * The scattered pieces leave the item's hierarchy, so the item keeps a list of them and removes
 * them in OnDestroy.
 */
#include "fighters/person/BaseHandItem.h"

#include "engine/core/TypeRegistry.h"

#include "engine/platform/Haptics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"
#include "fighters/person/PersonBase.h"
#include "gameconfig/GameConfig.h"

namespace {
constexpr const char* kWeaponLayer = "Weapon";

void EnableAll(const std::vector<engine::Handle<engine::Collider>>& colliders, bool enabled) {
    for (const auto& c : colliders)
        if (engine::Collider* collider = c.Get()) collider->SetEnabled(enabled);
}
}  // namespace

void BaseHandItem::Describe(engine::TypeBuilder<BaseHandItem>& t) {
    t.Name("BaseHandItem").Base<engine::Component>();
    t.Field("m_meshRenderer", &BaseHandItem::m_meshRenderer);
    t.Field("m_skinnedMeshRenderer", &BaseHandItem::m_skinnedMeshRenderer);
    t.Field("m_rigidbody", &BaseHandItem::m_rigidbody);
    t.Field("m_physicsColliders", &BaseHandItem::m_physicsColliders);
    t.Field("m_colliders", &BaseHandItem::m_colliders);
    t.Field("m_defaultMeshTransform", &BaseHandItem::m_defaultMeshTransform);
    t.Field("m_destroyMeshTransform", &BaseHandItem::m_destroyMeshTransform);
    t.Field("m_destroyFX", &BaseHandItem::m_destroyFX);
    t.Field("m_destroyOverrideFX", &BaseHandItem::m_destroyOverrideFX);
    t.Field("m_destroyForceRange", &BaseHandItem::m_destroyForceRange);
    t.Field("m_handAnchorType", &BaseHandItem::m_handAnchorType);
    t.Field("m_isDestroyEnemy", &BaseHandItem::m_isDestroyEnemy);
    t.Field("m_isDestroyPlayer", &BaseHandItem::m_isDestroyPlayer);
    t.Field("m_isDestroyShield", &BaseHandItem::m_isDestroyShield);
    t.Field("m_isDestroyableShield", &BaseHandItem::m_isDestroyableShield);
    t.Field("m_isDestroyEnemyWeapon", &BaseHandItem::m_isDestroyEnemyWeapon);
    t.Field("m_isDestroyPlayerWeapon", &BaseHandItem::m_isDestroyPlayerWeapon);
    t.Field("m_isDestroyInvulnerability", &BaseHandItem::m_isDestroyInvulnerability);
    t.Field("m_isRV", &BaseHandItem::m_isRV);
    // These two are supplied by injection rather than read as fields; DestroyItem checks the
    // haptics for null before using them.
    t.Inject(&BaseHandItem::m_gameConfig);
    t.Inject(&BaseHandItem::m_haptics);
}

Mono::Person::PersonBase* BaseHandItem::ParentPerson() const { return m_parentPerson.Get(); }

void BaseHandItem::Awake() {
    if (engine::SceneObject* broken = m_destroyMeshTransform.Get()) broken->SetActive(false);
    if (engine::SceneObject* intact = m_defaultMeshTransform.Get()) intact->SetActive(true);
    const int layer = World().LayerFromName(kWeaponLayer);
    // A negative result means the layer is not known, and the meshes then keep the layers they
    // have.
    if (layer >= 0) {
        if (engine::MeshRenderer* renderer = m_meshRenderer.Get()) renderer->Object().SetLayerRecursively(layer);
        if (engine::SkinnedMeshRenderer* renderer = m_skinnedMeshRenderer.Get())
            renderer->Object().SetLayerRecursively(layer);
    }
}

// The pieces no longer have the item as a parent, so destroying the item would leave them lying in
// the scene.
void BaseHandItem::OnDestroy() {
    for (const auto& piece : m_childRigidbodies)
        if (engine::Rigidbody* body = piece.Get()) {
            body->Object().SetActive(false);
            engine::Destroy(&body->Object());
        }
    m_childRigidbodies.clear();
}

void BaseHandItem::Setup(Mono::Person::PersonBase* parentPerson) {
    m_parentPerson = parentPerson;
    EnableAll(m_physicsColliders, false);
}

// Lets the item fall freely: the body becomes dynamic with gravity, and the item leaves its parent
// at its current world pose.
void BaseHandItem::SwitchToColliderState() {
    if (engine::Rigidbody* body = m_rigidbody.Get()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
    }
    EnableAll(m_colliders, false);
    EnableAll(m_physicsColliders, true);
    GetTransform().SetParent(nullptr, true);
}

// Undoes the body and collider changes of SwitchToColliderState but not the detachment; the item
// stays without a parent until a caller attaches it.
void BaseHandItem::SwitchToTriggerState() {
    if (engine::Rigidbody* body = m_rigidbody.Get()) {
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
    }
    EnableAll(m_physicsColliders, false);
    EnableAll(m_colliders, true);
}

// Solid but not falling: the body is kinematic and the parent is kept. A broken item is left out
// because DestroyItem has destroyed its body.
void BaseHandItem::SwitchToPhysicsState() {
    EnableAll(m_colliders, false);
    EnableAll(m_physicsColliders, true);
    if (!m_isDestroyed)
        if (engine::Rigidbody* body = m_rigidbody.Get()) body->SetIsKinematic(true);
}

void BaseHandItem::DestroyItem(engine::ParticleSystem* overrideFX) {
    const engine::ParticleSystem* own = m_destroyFX.Get();
    // Without an own effect the position is zero, which PlayDestroyEffect reads as no position.
    // The call is virtual, so a projectile's override still stops its flight.
    DestroyItem(overrideFX, own ? own->GetTransform().Position() : engine::Vec3(0.0f));
}

void BaseHandItem::DestroyItem(engine::ParticleSystem* overrideFX, const engine::Vec3& globalFXPosition) {
    engine::SceneObject* intact = m_defaultMeshTransform.Get();
    // An item without an intact mesh cannot break: no effect is played and no event is raised.
    if (!intact) return;
    intact->SetActive(false);

    if (engine::SceneObject* broken = m_destroyMeshTransform.Get()) {
        broken->SetActive(true);
        // The scatter happens on the first break only, since the pieces have then left the broken
        // mesh; the steps after this block run on each call.
        if (!m_piecesGathered) {
            m_piecesGathered = true;
            engine::Random& rng = Rt().Rng();
            for (engine::Rigidbody* piece : broken->GetComponentsInChildren<engine::Rigidbody>(true)) {
                // The broken mesh's own body is no piece and has to stay with the item.
                if (&piece->Object() == broken) continue;
                m_childRigidbodies.emplace_back(piece);
                piece->GetTransform().SetParent(nullptr, true);
                piece->SetIsKinematic(false);
                piece->SetUseGravity(true);
                const float strength = rng.Range(m_destroyForceRange.x, m_destroyForceRange.y);
                // The vector (1, 1, 1) has length √3, so the impulse is about 1.73 times the drawn
                // strength: a draw of 3 gives about 5.2, in a random direction.
                piece->AddForce(rng.Rotation() * engine::Vec3(1.0f) * strength, engine::ForceMode::Impulse);
            }
        }
    }

    // Only the body component goes; the item's object stays, with its effect and its list of
    // pieces.
    if (engine::Rigidbody* body = m_rigidbody.Get()) engine::Destroy(body);
    EnableAll(m_colliders, false);
    PlayDestroyEffect(overrideFX, globalFXPosition);
    if (m_haptics) m_haptics->Impact(engine::HapticImpact::Light);
    // Set before the event, so that listeners meet an item already marked as broken.
    m_isDestroyed = true;
    EventDestroyed.Invoke(this);
}

// The override replaces the item's own effect only if both exist and the position is not zero: (0,
// 1, 0) has square length 1 and selects the copy, (0, 0, 0) selects the own effect. The position
// serves only for this test.
void BaseHandItem::PlayDestroyEffect(engine::ParticleSystem* overrideFX, const engine::Vec3& globalFXPosition) {
    engine::ParticleSystem* own = m_destroyFX.Get();
    const bool atPosition = engine::math::SqrMagnitude(globalFXPosition) > 0.0f;
    if (overrideFX && own && atPosition) {
        engine::Transform& place = own->GetTransform();
        engine::SceneObject* copy = World().Instantiate(overrideFX->Object(), place.Parent(), true);
        if (!copy) return;
        engine::Transform& t = copy->GetTransform();
        // The copy shares the own effect's parent, so the same local pose puts it in the same
        // place; its scale is set to 1 whatever the own effect's is.
        t.SetLocalPositionAndRotation(place.LocalPosition(), place.LocalRotation());
        t.SetLocalScale(engine::Vec3(1.0f));
        auto* effect = copy->GetComponent<engine::ParticleSystem>();
        if (!effect) return;
        effect->Play();
        // The copy is owned by its own object: it goes when its main duration has passed, or with its parent.
        engine::TimerOptions options;
        options.owner = copy;
        Rt().Tasks().Delay(effect->Main().duration, [copy] { engine::Destroy(copy); }, options);
        return;
    }
    if (own) own->Play();
}

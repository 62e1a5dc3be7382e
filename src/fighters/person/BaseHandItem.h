#pragma once
// Everything a fighter holds (a weapon, a shield, a projectile): the item's two collider sets, its intact and
// broken meshes, its break-up and the flags the kill rule and the clash rules read.
//
// Held, an item's m_colliders report the overlaps and collisions of the fight (the template decides whether
// they are triggers); loose (its owner was killed), m_physicsColliders carry it as a falling body. Breaking it
// shows the broken mesh, throws its pieces, drops its own body and silences its held colliders.
#include <vector>

#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/ListenerList.h"
#include "fighters/person/HandItemAnchor.h"

namespace engine {
class Haptics;
class PhysicsWorld;
}
namespace Configs {
class GameConfig;
}
namespace Mono::Person {
class PersonBase;
}

class BaseHandItem : public engine::Component {
public:
    /// Raised with the item each time it breaks.
    engine::ListenerList<BaseHandItem*> EventDestroyed;

    /// The fighter holding it; null for the damaging objects of a level.
    Mono::Person::PersonBase* ParentPerson() const;
    bool IsDestroyed() const { return m_isDestroyed; }
    HandItemAnchor::EHandAnchorType HandAnchorType() const { return m_handAnchorType; }
    engine::Rigidbody* Body() const { return m_rigidbody.Get(); }
    const std::vector<engine::Handle<engine::Collider>>& Colliders() const { return m_colliders; }
    const std::vector<engine::Handle<engine::Collider>>& PhysicsColliders() const { return m_physicsColliders; }
    engine::SceneObject* DefaultMesh() const { return m_defaultMeshTransform.Get(); }
    engine::SceneObject* DestroyMesh() const { return m_destroyMeshTransform.Get(); }
    /// The pieces thrown by the first break; empty before it.
    const std::vector<engine::Handle<engine::Rigidbody>>& ChildRigidbodies() const { return m_childRigidbodies; }

    bool IsDestroyEnemy() const { return m_isDestroyEnemy; }
    bool IsDestroyPlayer() const { return m_isDestroyPlayer; }
    bool IsDestroyShield() const { return m_isDestroyShield; }
    bool IsDestroyableShield() const { return m_isDestroyableShield; }
    bool IsDestroyEnemyWeapon() const { return m_isDestroyEnemyWeapon; }
    bool IsDestroyPlayerWeapon() const { return m_isDestroyPlayerWeapon; }
    bool IsDestroyInvulnerability() const { return m_isDestroyInvulnerability; }
    bool IsRV() const { return m_isRV; }

    /// Takes the owner; every physics collider goes off. The model calls it for every item it places.
    virtual void Setup(Mono::Person::PersonBase* parentPerson);
    /// The loose body: the rigid body (when present) falls under gravity, the held colliders go off and the
    /// physics colliders on, and the item leaves its parent keeping its world pose.
    virtual void SwitchToColliderState();
    /// The held item: the rigid body (when present) turns kinematic without gravity, the physics colliders go
    /// off and the held colliders on.
    virtual void SwitchToTriggerState();
    /// The rag-doll switch: held colliders off, physics colliders on, and the body kinematic unless broken.
    void SwitchToPhysicsState();
    /// Breaks the item with its effect at the world position of its own break effect (zero without one).
    virtual void DestroyItem(engine::ParticleSystem* overrideFX = nullptr);
    /// Breaks the item (see the .cpp for the order). An item without an intact mesh does nothing. A second
    /// break shows the same meshes, plays the effect and raises EventDestroyed again without pushing the
    /// pieces again. With `overrideFX` (the breaking item's m_destroyOverrideFX), a position that is not zero
    /// and an own break effect, a copy of the override plays in the own effect's place instead.
    virtual void DestroyItem(engine::ParticleSystem* overrideFX, const engine::Vec3& globalFXPosition);
    /// The effect this item makes another item play when it breaks that item; null for none.
    engine::ParticleSystem* DestroyOverrideFX() const { return m_destroyOverrideFX.Get(); }
    engine::ParticleSystem* DestroyFX() const { return m_destroyFX.Get(); }

    static void Describe(engine::TypeBuilder<BaseHandItem>& t);

protected:
    void Awake() override;
    /// Deactivates and destroys the gathered pieces.
    void OnDestroy() override;
    void PlayDestroyEffect(engine::ParticleSystem* overrideFX, const engine::Vec3& globalFXPosition);

public:
    // Editor values of the template.
    engine::Handle<engine::MeshRenderer> m_meshRenderer;                ///< its object and below go to "Weapon"
    engine::Handle<engine::SkinnedMeshRenderer> m_skinnedMeshRenderer;  ///< its object and below go to "Weapon"
    engine::Handle<engine::Rigidbody> m_rigidbody;
    std::vector<engine::Handle<engine::Collider>> m_physicsColliders;  ///< of the loose item
    std::vector<engine::Handle<engine::Collider>> m_colliders;         ///< of the held item
    engine::Handle<engine::SceneObject> m_defaultMeshTransform;        ///< the intact mesh
    engine::Handle<engine::SceneObject> m_destroyMeshTransform;        ///< the broken mesh; its child bodies are the pieces
    engine::Handle<engine::ParticleSystem> m_destroyFX;          ///< the item's own break effect
    engine::Handle<engine::ParticleSystem> m_destroyOverrideFX;  ///< played by the items this one breaks
    engine::Vec2 m_destroyForceRange{0.0f, 0.0f};  ///< N·s, the smallest and largest impulse given to a piece
    HandItemAnchor::EHandAnchorType m_handAnchorType = HandItemAnchor::EHandAnchorType::undefined;
    bool m_isDestroyEnemy = false;         ///< kills a fighter other than the player
    bool m_isDestroyPlayer = false;        ///< kills the player's fighter
    bool m_isDestroyShield = false;        ///< survives a shield it touches
    bool m_isDestroyableShield = false;    ///< leaves a shield it touches whole
    bool m_isDestroyEnemyWeapon = false;   ///< breaks the items held by enemies
    bool m_isDestroyPlayerWeapon = false;  ///< breaks the items held by the player
    bool m_isDestroyInvulnerability = false;  ///< kept by the templates; no rule reads it
    bool m_isRV = false;                   ///< belongs to a rewarded-video weapon set

protected:
    Configs::GameConfig* m_gameConfig = nullptr;  // injected
    engine::Haptics* m_haptics = nullptr;  // injected
    engine::PhysicsWorld* m_physics = nullptr;  // injected when bound: a break during a delivery waits for its end

private:
    engine::Handle<Mono::Person::PersonBase> m_parentPerson;
    std::vector<engine::Handle<engine::Rigidbody>> m_childRigidbodies;
    bool m_piecesGathered = false;
    bool m_isDestroyed = false;
};

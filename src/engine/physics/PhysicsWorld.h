#pragma once
// The rigid-body simulation of a runtime (Bullet inside), stepped by the runtime's fixed steps.
//
// Each fixed step, in the Physics stage: the world takes in what changed since the last step (colliders and
// bodies enabled, disabled or destroyed, shapes, static and kinematic poses, dynamic bodies whose transform
// was set), simulates one fixed step of game time, writes the poses of the bodies that moved to their
// transforms and gathers the contacts. In the Contacts stage it delivers them: pairs in a fixed order (by
// collider registration), the lower side first, each receiver re-checked alive just before its call.
// Components on the collider's object and, when different, on its body's object receive; disabled ones don't.
// Which colliders meet is decided by each collider's own layer (a blade on "Weapon" under a body on
// "Default" meets only what "Weapon" meets), for contacts as for queries.
// Enter and exit are sent to everyone; stay only to components that ask for kTickContactStay.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Joint;
class Rigidbody;
class Runtime;

class PhysicsWorld {
public:
    /// What every body and collider is built with. The defaults give the feel the game's content was tuned
    /// with: contacts that grip (friction 0.6 on each side) and loose pieces that settle before they sleep.
    struct BodyDefaults {
        float friction = 0.6f;      ///< of every collider; a contact multiplies both sides'
        float sleepLinear = 0.1f;   ///< m/s: a body slower than this (and than sleepAngular) for 2 s sleeps
        float sleepAngular = 0.1f;  ///< rad/s
    };

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Runtime& Rt() const { return m_runtime; }

    /// m/s² (default (0, -9.81, 0)).
    Vec3 Gravity() const { return m_gravity; }
    void SetGravity(const Vec3& gravity);

    const BodyDefaults& GetBodyDefaults() const { return m_bodyDefaults; }
    /// Everything is built again with the new settings at the next step.
    void SetBodyDefaults(const BodyDefaults& defaults);

    /// The layer collision matrix: by default every layer collides with every layer.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    /// Whether queries report triggers when they don't say (default true).
    bool QueriesHitTriggers() const { return m_queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { m_queriesHitTriggers = hit; }

    /// The nearest collider the ray meets within `maxDistance` metres on a layer of `layerMask`; false when
    /// none. `direction` need not be unit length (a zero direction hits nothing).
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = 1e30f,
                 std::uint32_t layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider the ray meets, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = 1e30f,
                                       std::uint32_t layerMask = kDefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Colliders touching or inside the sphere, in registration order. The pointers are valid for the
    /// current call only.
    std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius, std::uint32_t layerMask = kAllLayers,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Runs one step of `seconds` (the Physics stage calls it with the fixed step).
    void Step(float seconds);
    /// Sends the contacts gathered by the last step (the Contacts stage calls it).
    void DeliverContacts();
    /// While contacts are being delivered, runs `action` after the delivery's last handler (actions in the
    /// order given); otherwise at once. A handler that takes a body or collider out through it leaves the
    /// other handlers of the same delivery finding both as the step left them.
    void AfterContacts(std::function<void()> action);
    /// Takes in pending changes now (queries do this themselves).
    void SyncTransforms();

    /// Outlines of every collider in the world as line segments: dynamic bodies green (grey asleep),
    /// kinematic blue, static white, triggers yellow.
    void CollectDebugLines(std::vector<DebugLine>& out);
    /// Whether the window draws the outlines (F3 toggles it).
    bool DebugDrawEnabled() const { return m_debugDraw; }
    void SetDebugDrawEnabled(bool on) { m_debugDraw = on; }

    std::size_t BodyCount() const;
    std::size_t ColliderCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;
    struct Impl;

    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);
    void Register(Joint& j);
    void Unregister(Joint& j);
    void MarkDirty(Collider& c);
    void MarkDirty(Rigidbody& b);
    void MarkDirty(Joint& j);
    void ApplyBodySettings(Rigidbody& b);

    Runtime& m_runtime;
    std::unique_ptr<Impl> m_impl;
    Vec3 m_gravity{0.0f, -9.81f, 0.0f};
    std::array<std::uint32_t, 32> m_layerMasks;
    BodyDefaults m_bodyDefaults;
    bool m_queriesHitTriggers = true;
    bool m_debugDraw = false;
};

}  // namespace engine

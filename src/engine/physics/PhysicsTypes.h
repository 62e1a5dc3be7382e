#pragma once
// Value types of the physics layer: flags, modes, contact records and query results.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/FieldType.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;

/// Per-axis freezes of a body, as bit flags (the values content and game code use: FreezePositionZ = 8).
enum RigidbodyConstraints : std::int32_t {
    kConstraintsNone = 0,
    kFreezePositionX = 2,
    kFreezePositionY = 4,
    kFreezePositionZ = 8,
    kFreezeRotationX = 16,
    kFreezeRotationY = 32,
    kFreezeRotationZ = 64,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

/// How AddForce / AddTorque read their vector.
enum class ForceMode : std::uint8_t {
    Force,           ///< newtons, spread over the next step (mass matters)
    Acceleration,    ///< m/s², spread over the next step (mass ignored)
    Impulse,         ///< N·s, at once (mass matters)
    VelocityChange,  ///< m/s, at once (mass ignored)
};

/// How fast bodies are kept from tunnelling. Every continuous mode sweeps the body's core sphere between
/// steps; Discrete tests only the poses at the steps.
enum class CollisionDetectionMode : std::uint8_t { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

/// Whether a query reports trigger colliders: as the world's setting, never, or always.
enum class QueryTriggerInteraction : std::uint8_t { UseGlobal, Ignore, Collide };

template <>
struct EnumNames<CollisionDetectionMode> {
    static std::span<const EnumName> Get();
};

/// Layer masks: bit i set = layer i included.
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
/// Every layer but "Ignore Raycast" (layer 2): the default of the queries.
inline constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);

/// One point where two colliders touch, in world space.
struct ContactPoint {
    Vec3 point{0.0f};           ///< midway between the two surfaces
    Vec3 normal{0.0f};          ///< unit, pointing from the other collider toward this one
    float separation = 0.0f;    ///< metres; negative while the colliders overlap
    Handle<Collider> thisCollider;
    Handle<Collider> otherCollider;
};

/// What a collision callback receives, seen from the receiving collider's side. Handles read null when the
/// other side was destroyed earlier in the same delivery.
struct Collision {
    Handle<Collider> collider;       ///< the other collider
    Handle<Rigidbody> rigidbody;     ///< the other collider's body, or null for a static collider
    Handle<Collider> thisCollider;   ///< the receiving side's collider
    Vec3 relativeVelocity{0.0f};     ///< other body's velocity minus this one's after the step, m/s
    Vec3 impulse{0.0f};              ///< total impulse the solver applied this step (zero on kinematic pairs), N·s
    std::vector<ContactPoint> contacts;

    int ContactCount() const { return static_cast<int>(contacts.size()); }
    /// Contact i; the first one when i is out of range; a zero contact when there is none.
    const ContactPoint& GetContact(int i) const;
};

/// The result of a raycast.
struct RaycastHit {
    Handle<Collider> collider;
    Handle<Rigidbody> rigidbody;  ///< the collider's body, or null
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;        ///< metres from the ray's origin along its direction
};

/// A line segment in world space for debug drawing.
struct DebugLine {
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    Color color{1.0f};
};

}  // namespace engine

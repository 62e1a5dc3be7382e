#pragma once
// A rigid body: the colliders on its object and below become one compound that the simulation moves.
//
// A dynamic body's transform is written after every step it moved in; setting the transform yourself
// teleports it before the next step. A kinematic body follows its transform (or MovePosition) and pushes
// dynamic bodies; it is not pushed. Velocities are world-space m/s and rad/s.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider;
class PhysicsWorld;
namespace detail {
struct BodyState;
}

class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;
    static void Describe(TypeBuilder<Rigidbody>& t);

    /// Kilograms (default 1); values below 1e-7 are raised to it with a warning.
    float Mass() const { return m_mass; }
    void SetMass(float mass);
    /// Linear and angular damping per second (defaults 0 and 0.05).
    float Drag() const { return m_drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool kinematic);
    /// RigidbodyConstraints flags; frozen axes keep their velocity component at zero.
    std::int32_t Constraints() const { return m_constraints; }
    void SetConstraints(std::int32_t constraints);
    CollisionDetectionMode GetCollisionDetectionMode() const { return m_collisionDetection; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    /// World m/s. Ignored on a kinematic body (it moves by its transform).
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    /// World rad/s.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);
    /// Applied in the next step (Force, Acceleration) or at once (Impulse, VelocityChange); wakes the body.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    /// Kinematic: the pose the next step moves the body to (the transform follows after the step). A
    /// dynamic body is teleported there.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    /// Speeds below which the body counts as resting, m/s and rad/s; negative (the default): the world's body
    /// defaults. A small ball rolls fast for its surface speed, so it rests by a higher angular speed.
    float SleepLinear() const { return m_sleepLinear; }
    float SleepAngular() const { return m_sleepAngular; }
    void SetSleepThresholds(float linear, float angular);
    /// Seconds a body rests before it sleeps (default 2).
    float SleepDelay() const { return m_sleepDelay; }
    void SetSleepDelay(float seconds);

    /// True while the simulation keeps the body still (it came to rest); a kinematic body never sleeps.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    std::int32_t m_constraints = kConstraintsNone;
    CollisionDetectionMode m_collisionDetection = CollisionDetectionMode::Discrete;
    float m_sleepLinear = -1.0f;
    float m_sleepAngular = -1.0f;
    float m_sleepDelay = 2.0f;

    // Velocities set before the body is in the world.
    Vec3 m_velocity{0.0f};
    Vec3 m_angularVelocity{0.0f};

    PhysicsWorld* m_world = nullptr;
    detail::BodyState* m_state = nullptr;
    std::uint32_t m_id = 0;
    std::int32_t m_registryIndex = -1;
};

}  // namespace engine

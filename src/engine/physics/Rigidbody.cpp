/*
 * Keeps a body's settings and turns calls on the component into Bullet calls or stored requests,
 * depending on how far the body has come. Without m_world a setter changes just its field. With
 * m_state but no rigidBody, forces and velocity changes add up in the state and in the component.
 * Once rigidBody exists they go straight to it. Setters write the field before they call the
 * world, which is handed the whole component rather than the new value.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletState.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

namespace {
constexpr float kMinMass = 1e-7f;

bool FiniteVec(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// The sleep thresholds, the sleep delay and the velocities are not registered, so code working
// from this description does not see them.
void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
    t.Name("Engine.Physics.Rigidbody").Base<Component>();
    t.Field("m_mass", &Rigidbody::m_mass);
    t.Field("m_drag", &Rigidbody::m_drag);
    t.Field("m_angularDrag", &Rigidbody::m_angularDrag);
    t.Field("m_useGravity", &Rigidbody::m_useGravity);
    t.Field("m_isKinematic", &Rigidbody::m_isKinematic);
    t.Field("m_constraints", &Rigidbody::m_constraints);
    t.Field("m_collisionDetection", &Rigidbody::m_collisionDetection);
}

Rigidbody::~Rigidbody() {
    if (m_world) m_world->Unregister(*this);
}

void Rigidbody::OnEnable() {
    // The mass is checked here as well as in SetMass because a value written through the described
    // field bypasses the setter. The negated comparison catches NaN, which fails every comparison;
    // infinity would pass it and needs the second test.
    if (!(m_mass >= kMinMass) || !std::isfinite(m_mass)) {
        log::Warning("Rigidbody: the mass of '" + Object().Name() + "' must be at least 1e-7 kg; using 1e-7.");
        m_mass = kMinMass;
    }
    Rt().Get<PhysicsWorld>().Register(*this);
}

void Rigidbody::OnDisable() {
    if (m_world) m_world->Unregister(*this);
}

void Rigidbody::SetMass(float mass) {
    if (!(mass >= kMinMass) || !std::isfinite(mass)) {
        log::Warning("Rigidbody: the mass of '" + Object().Name() + "' must be at least 1e-7 kg; using 1e-7.");
        mass = kMinMass;
    }
    m_mass = mass;
    if (m_world) m_world->ApplyBodySettings(*this);
}

void Rigidbody::SetDrag(float drag) {
    // The argument order matters: std::max returns its first argument when the comparison fails,
    // so NaN becomes 0 just as -0.5 does.
    m_drag = std::max(0.0f, drag);
    if (m_world) m_world->ApplyBodySettings(*this);
}

void Rigidbody::SetAngularDrag(float drag) {
    m_angularDrag = std::max(0.0f, drag);
    if (m_world) m_world->ApplyBodySettings(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    if (m_useGravity == use) return;
    m_useGravity = use;
    if (m_world) m_world->ApplyBodySettings(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (m_isKinematic == kinematic) return;
    m_isKinematic = kinematic;
    // Goes through MarkDirty, where the other setters use ApplyBodySettings.
    if (m_world) m_world->MarkDirty(*this);
}

void Rigidbody::SetConstraints(std::int32_t constraints) {
    // Bits outside kFreezeAll are dropped, so Constraints() can return less than was passed in.
    m_constraints = constraints & kFreezeAll;
    if (m_world) m_world->ApplyBodySettings(*this);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    m_collisionDetection = mode;
    if (m_world) m_world->ApplyBodySettings(*this);
}

void Rigidbody::SetSleepThresholds(float linear, float angular) {
    // NaN and infinity become -1, and like any negative value select the world's defaults.
    m_sleepLinear = std::isfinite(linear) ? linear : -1.0f;
    m_sleepAngular = std::isfinite(angular) ? angular : -1.0f;
    if (m_world) m_world->ApplyBodySettings(*this);
}

void Rigidbody::SetSleepDelay(float seconds) {
    m_sleepDelay = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 2.0f;
}

Vec3 Rigidbody::Velocity() const {
    // The live body is asked first because m_velocity goes stale: AddForce and the simulation
    // change the body without writing it back.
    if (m_state && m_state->rigidBody) return FromBt(m_state->rigidBody->getLinearVelocity());
    return m_velocity;
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    if (!FiniteVec(velocity) || m_isKinematic) return;
    m_velocity = velocity;
    if (m_state && m_state->rigidBody) {
        btRigidBody& rb = *m_state->rigidBody;
        // Bullet does not apply the linear factor in setLinearVelocity, so frozen axes are cleared
        // here: (3, 2, 0) with factor (1, 0, 1) gives (3, 0, 0).
        rb.setLinearVelocity(ToBt(velocity) * rb.getLinearFactor());
        // Setting zero does not wake a sleeping body.
        if (velocity != Vec3(0.0f)) rb.activate(true);
    }
}

Vec3 Rigidbody::AngularVelocity() const {
    if (m_state && m_state->rigidBody) return FromBt(m_state->rigidBody->getAngularVelocity());
    return m_angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
    if (!FiniteVec(velocity) || m_isKinematic) return;
    m_angularVelocity = velocity;
    if (m_state && m_state->rigidBody) {
        btRigidBody& rb = *m_state->rigidBody;
        rb.setAngularVelocity(ToBt(velocity) * rb.getAngularFactor());
        if (velocity != Vec3(0.0f)) rb.activate(true);
    }
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (!FiniteVec(force) || m_isKinematic || !m_state) return;
    btRigidBody* rb = m_state->rigidBody.get();
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration: {
            // An acceleration is scaled by mass so that Bullet's division cancels it: 3 m/s² on 2
            // kg is applied as 6 N.
            const Vec3 f = mode == ForceMode::Force ? force : force * m_mass;
            if (rb) rb->applyCentralForce(ToBt(f));
            else m_state->pendingForce += f;
            break;
        }
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: {
            // An impulse of 10 on 2 kg adds 5 m/s; VelocityChange skips the division.
            const Vec3 dv = mode == ForceMode::Impulse ? force / m_mass : force;
            if (rb) rb->setLinearVelocity(rb->getLinearVelocity() + ToBt(dv) * rb->getLinearFactor());
            else m_velocity += dv;
            break;
        }
    }
    if (rb) rb->activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!FiniteVec(torque) || m_isKinematic || !m_state) return;
    btRigidBody* rb = m_state->rigidBody.get();
    if (!rb) {
        if (mode == ForceMode::Force || mode == ForceMode::Acceleration) m_state->pendingTorque += torque;
        else m_angularVelocity += torque;  // before the first step the inertia is not known yet
        return;
    }
    switch (mode) {
        case ForceMode::Force: rb->applyTorque(ToBt(torque)); break;
        // Inverting the inverse world inertia gives the inertia itself, which turns angular
        // acceleration into torque: 5 rad/s² about an axis with inertia 0.4 needs a torque of 2.
        case ForceMode::Acceleration: rb->applyTorque(rb->getInvInertiaTensorWorld().inverse() * ToBt(torque)); break;
        case ForceMode::Impulse: rb->applyTorqueImpulse(ToBt(torque)); break;
        case ForceMode::VelocityChange:
            rb->setAngularVelocity(rb->getAngularVelocity() + ToBt(torque) * rb->getAngularFactor());
            break;
    }
    rb->activate(true);
}

void Rigidbody::MovePosition(const Vec3& position) {
    if (!FiniteVec(position)) return;
    // Without a state there is nowhere to store the request, so the transform moves at once.
    // Otherwise a later call overwrites an earlier one, and position and rotation carry separate
    // flags so either can be requested alone.
    if (!m_state) {
        GetTransform().SetPosition(position);
        return;
    }
    m_state->movePosition = position;
    m_state->hasMovePosition = true;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    if (!m_state) {
        GetTransform().SetRotation(rotation);
        return;
    }
    m_state->moveRotation = glm::normalize(rotation);
    m_state->hasMoveRotation = true;
}

bool Rigidbody::IsSleeping() const {
    // A body Bullet has merely marked as ready to sleep (WANTS_DEACTIVATION) does not count yet.
    return m_state && m_state->rigidBody && !m_isKinematic &&
           m_state->rigidBody->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (!m_state || !m_state->rigidBody || m_isKinematic) return;
    btRigidBody& rb = *m_state->rigidBody;
    // Velocities are cleared so that the body does not resume its old motion when it is woken.
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    // Activating also resets Bullet's deactivation timer, so an awake body starts its rest time
    // again.
    if (m_state && m_state->rigidBody && !m_isKinematic) m_state->rigidBody->activate(true);
}

}  // namespace engine

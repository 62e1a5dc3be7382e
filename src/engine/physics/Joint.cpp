/*
 * Holds the settings of the joints and reports changes to the physics world. Enabling registers a
 * joint, and disabling or destroying it unregisters it if m_world is set. The setters store their
 * values and call Changed, which marks a registered joint dirty; nothing here builds the
 * constraint itself.
 */
#include "engine/physics/Joint.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"

namespace engine {

void Joint::Describe(TypeBuilder<Joint>& t) {
    t.Name("Engine.Physics.Joint").Base<Component>();
    t.Field("m_connectedBody", &Joint::m_connectedBody);
    t.Field("m_anchor", &Joint::m_anchor);
    t.Field("m_enableCollision", &Joint::m_enableCollision);
}

Joint::~Joint() {
    // Covers a joint destroyed while still registered, which the world must not go on referring
    // to.
    if (m_world) m_world->Unregister(*this);
}

void Joint::OnEnable() { Rt().Get<PhysicsWorld>().Register(*this); }

void Joint::OnDisable() {
    if (m_world) m_world->Unregister(*this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    // The joint setters do not compare with the old value, so each call on a registered joint
    // marks it dirty.
    m_connectedBody = body;
    Changed();
}

void Joint::SetAnchor(const Vec3& anchor) {
    m_anchor = anchor;
    Changed();
}

void Joint::SetEnableCollision(bool enable) {
    m_enableCollision = enable;
    Changed();
}

void Joint::Changed() {
    // Before registration a change is only stored in the fields.
    if (m_world) m_world->MarkDirty(*this);
}

void CharacterJoint::Describe(TypeBuilder<CharacterJoint>& t) {
    t.Name("Engine.Physics.CharacterJoint").Base<Joint>();
    t.Field("m_axis", &CharacterJoint::m_axis);
    t.Field("m_swingAxis", &CharacterJoint::m_swingAxis);
    t.Field("m_lowTwistLimit", &CharacterJoint::m_lowTwistLimit);
    t.Field("m_highTwistLimit", &CharacterJoint::m_highTwistLimit);
    t.Field("m_swing1Limit", &CharacterJoint::m_swing1Limit);
    t.Field("m_swing2Limit", &CharacterJoint::m_swing2Limit);
}

void CharacterJoint::SetAxis(const Vec3& axis) {
    m_axis = axis;
    Changed();
}

void CharacterJoint::SetSwingAxis(const Vec3& axis) {
    m_swingAxis = axis;
    Changed();
}

void CharacterJoint::SetTwistLimits(float low, float high) {
    // Degrees, with each end clamped on its own: a low of -200 is stored as -180.
    m_lowTwistLimit = std::clamp(low, -180.0f, 180.0f);
    m_highTwistLimit = std::clamp(high, -180.0f, 180.0f);
    Changed();
}

void CharacterJoint::SetSwingLimits(float swing1, float swing2) {
    // Swing limits have no negative side: -10 becomes 0, and 200 becomes 180.
    m_swing1Limit = std::clamp(swing1, 0.0f, 180.0f);
    m_swing2Limit = std::clamp(swing2, 0.0f, 180.0f);
    Changed();
}

// Adds no fields of its own; the base joint's settings are all it describes.
void FixedJoint::Describe(TypeBuilder<FixedJoint>& t) { t.Name("Engine.Physics.FixedJoint").Base<Joint>(); }

}  // namespace engine

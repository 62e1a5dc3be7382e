#pragma once
// Joints between the Rigidbody on their object and a connected body (or the world when none is set).
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct JointState;
}

class Joint : public Component {
public:
    ~Joint() override;
    static void Describe(TypeBuilder<Joint>& t);

    /// The other body; null joins the body to its place in the world.
    Rigidbody* ConnectedBody() const { return m_connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);
    /// Where the bodies are held together, in this object's local space.
    const Vec3& Anchor() const { return m_anchor; }
    void SetAnchor(const Vec3& anchor);
    /// Whether the two joined bodies collide with each other (default false).
    bool EnableCollision() const { return m_enableCollision; }
    void SetEnableCollision(bool enable);

    void OnEnable() override;
    void OnDisable() override;

protected:
    Joint() = default;
    /// Tells the world to rebuild the joint before the next step.
    void Changed();

private:
    friend class PhysicsWorld;

    Handle<Rigidbody> m_connectedBody;
    Vec3 m_anchor{0.0f};
    bool m_enableCollision = false;

    PhysicsWorld* m_world = nullptr;
    detail::JointState* m_state = nullptr;
    std::int32_t m_registryIndex = -1;
};

/// A ball joint with limits: twist about `Axis` between the low and high limits, swing about `SwingAxis`
/// within ±Swing1 and about their cross product within ±Swing2. Degrees.
class CharacterJoint final : public Joint {
public:
    static void Describe(TypeBuilder<CharacterJoint>& t);

    const Vec3& Axis() const { return m_axis; }
    void SetAxis(const Vec3& axis);
    const Vec3& SwingAxis() const { return m_swingAxis; }
    void SetSwingAxis(const Vec3& axis);
    float LowTwistLimit() const { return m_lowTwistLimit; }
    float HighTwistLimit() const { return m_highTwistLimit; }
    void SetTwistLimits(float low, float high);
    float Swing1Limit() const { return m_swing1Limit; }
    float Swing2Limit() const { return m_swing2Limit; }
    void SetSwingLimits(float swing1, float swing2);

private:
    friend class PhysicsWorld;
    Vec3 m_axis{1.0f, 0.0f, 0.0f};
    Vec3 m_swingAxis{0.0f, 1.0f, 0.0f};
    float m_lowTwistLimit = -20.0f;
    float m_highTwistLimit = 70.0f;
    float m_swing1Limit = 40.0f;
    float m_swing2Limit = 40.0f;
};

/// Holds the two bodies in their relative pose at the time the joint was made.
class FixedJoint final : public Joint {
public:
    static void Describe(TypeBuilder<FixedJoint>& t);
};

}  // namespace engine

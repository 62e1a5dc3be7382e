#pragma once
// The movement tuning that every fighter shares: the run's ease, the turn back after a tilted run, the jump.
// The run speed, the end points' raise and the platform tilt are not stored: each level writes its own.
#include "engine/core/TypeRegistry.h"
#include "engine/tween/AnimationCurve.h"

namespace Configs {

class PersonConfig final {
public:
    /// The ease of the whole run, over its progress 0 to 1.
    const engine::AnimationCurve& Ease() const { return m_ease; }
    float AngleRotationDuration() const { return m_angleRotationDuration; }
    float PlatformEndPointOffsetOy() const { return m_platformEndPointOffsetOy; }
    float JumpForce() const { return m_jumpForce; }
    float JumpDuration() const { return m_jumpDuration; }
    float ForwardRawSpeed() const { return m_forwardRawSpeed; }
    float UpOffset() const { return m_upOffset; }
    float Angle() const { return m_angle; }

    void SetForwardRawSpeed(float speed) { m_forwardRawSpeed = speed; }
    void SetUpOffset(float offset) { m_upOffset = offset; }
    void SetAngle(float degrees) { m_angle = degrees; }

    static void Describe(engine::TypeBuilder<PersonConfig>& t);

    engine::AnimationCurve m_ease = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float m_angleRotationDuration = 0.2f;   ///< seconds to turn back to the start rotation
    float m_platformEndPointOffsetOy = 0.0f;  ///< world units the end point of a run on platforms is raised
    float m_jumpForce = 0.0f;               ///< world units: the height of the jump
    float m_jumpDuration = 1.0f;            ///< seconds

private:
    float m_forwardRawSpeed = 2.0f;  ///< units per second along x; each level sets its own
    float m_upOffset = 0.0f;         ///< how far the level raised the end points for a tilted player platform
    float m_angle = 0.0f;            ///< degrees of the player platform's tilt; 0 on a flat level
};

}  // namespace Configs

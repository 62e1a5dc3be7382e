/*
 * Holds a dragged handle inside a rectangle or on a circle. Setup has to run first, because
 * ClampPosition measures from the centre it stores. The circle also remembers the angle of its
 * last clamped point, and RotateDummyAround starts from that angle to swing centre and handle
 * together.
 */
#include "fighters/pose/AbstractClamp.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace Fighters {

namespace m = engine::math;
using engine::Vec3;

void AbstractClamp::Describe(engine::TypeBuilder<AbstractClamp>& t) {
    t.Name("Fighters.AbstractClamp").Base<engine::Component>();
}

void AbstractClamp::Setup(const Vec3& playerCenter, EMovePlane movePlane) {
    m_startClampPosition = m_playerCenter = playerCenter;
    m_movePlane = movePlane;
}

void SquareClamp::Describe(engine::TypeBuilder<SquareClamp>& t) {
    t.Name("Fighters.SquareClamp").Base<AbstractClamp>();
    t.Field("m_OxClamp", &SquareClamp::m_OxClamp);
    t.Field("m_OyClamp", &SquareClamp::m_OyClamp);
    t.Field("m_OzBonusClamp", &SquareClamp::m_OzBonusClamp);
    t.Field("m_OyBonusClamp", &SquareClamp::m_OyBonusClamp);
    t.Field("m_centerOffset", &SquareClamp::m_centerOffset);
    t.Field("m_centerBonusOffset", &SquareClamp::m_centerBonusOffset);
}

// The base call goes first because it resets the centre, which is then shifted; m_playerCenter
// keeps the point as given. In the Bonus plane the offset's x goes to world z.
void SquareClamp::Setup(const Vec3& playerCenter, EMovePlane movePlane) {
    AbstractClamp::Setup(playerCenter, movePlane);
    m_startClampPosition = movePlane == EMovePlane::Fight
                               ? playerCenter + Vec3(m_centerOffset.x, m_centerOffset.y, 0.0f)
                               : playerCenter + Vec3(0.0f, m_centerBonusOffset.y, m_centerBonusOffset.x);
}

Vec3 SquareClamp::ClampPosition(const Vec3& p) {
    const Vec3& s = m_startClampPosition;
    // The axis outside the move plane passes through unchanged. With centre x 2 and half width 1,
    // a Fight x of 3.5 becomes 3.
    Vec3 out = p;
    if (m_movePlane == EMovePlane::Fight) {
        out.x = m::Clamp(p.x, s.x - m_OxClamp, s.x + m_OxClamp);
        out.y = m::Clamp(p.y, s.y - m_OyClamp, s.y + m_OyClamp);
    } else {
        out.z = m::Clamp(p.z, s.z - m_OzBonusClamp, s.z + m_OzBonusClamp);
        out.y = m::Clamp(p.y, s.y - m_OyBonusClamp, s.y + m_OyBonusClamp);
    }
    return out;
}

void CircleClamp::Describe(engine::TypeBuilder<CircleClamp>& t) {
    t.Name("Fighters.CircleClamp").Base<AbstractClamp>();
    t.Field("m_clampRadius", &CircleClamp::m_clampRadius);
}

// The circle is centred on the given point itself (Setup stores it): the model templates place their circle
// clamps' handles one radius from the point they give.
Vec3 CircleClamp::ClampPosition(const Vec3& p) {
    const Vec3& s = m_startClampPosition;
    const Vec3 d = m::ProjectOnPlane(m::Normalized(p - s), Vec3(0.0f, 0.0f, 1.0f));
    // Angle 0 is straight up and grows towards +x, hence sine for x and cosine for y. A point
    // directly right of the centre gives 90 and, at radius 0.5, lands on (s.x + 0.5, s.y).
    const float a = m::SignedAngle(d, m_referenceVector, Vec3(0.0f, 0.0f, 1.0f));
    m_angle = a;
    const float r = a * m::kDeg2Rad;
    return Vec3(s.x + std::sin(r) * m_clampRadius, s.y + std::cos(r) * m_clampRadius, p.z);
}

void CircleClamp::RotateDummyAround(const Vec3& pivot, float angle) {
    const float length = m::Magnitude(m_startClampPosition - pivot);
    // The centre is placed at this angle from straight up over the pivot, not turned from where it
    // was: length 2 and angle 90 put it at pivot + (2, 0, 0).
    m_startClampPosition = pivot + length * (m::AngleAxis(angle, Vec3(0.0f, 0.0f, -1.0f)) * Vec3(0.0f, 1.0f, 0.0f));
    // m_angle is left as it was, so the angle passed in is the whole turn since the last clamp,
    // not a step.
    const float r = (m_angle + angle) * m::kDeg2Rad;
    engine::Transform& t = GetTransform();
    const Vec3 s = m_startClampPosition;
    t.SetPosition(Vec3(s.x + std::sin(r) * m_clampRadius, s.y + std::cos(r) * m_clampRadius, t.Position().z));
}

}  // namespace Fighters

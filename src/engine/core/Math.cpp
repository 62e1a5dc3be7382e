#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::math {
namespace {

// Squared length under which a vector has no usable direction (angles, projections).
constexpr float kSqrNearZero = 1e-15f;
// Squared length used for "equal" vector comparisons.
constexpr float kSqrEqual = 1e-10f;

}  // namespace

// ---- scalars ----

bool Approximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

float Sign(float x) { return x >= 0.0f ? 1.0f : -1.0f; }

float Clamp(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
    // The clamp guards against t - floor(..)*length rounding up to length itself.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float DeltaAngle(float a, float b) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// ---- vectors ----

float Magnitude(const Vec3& v) { return std::sqrt(SqrMagnitude(v)); }
float SqrMagnitude(const Vec3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
float Distance(const Vec3& a, const Vec3& b) { return Magnitude(a - b); }
float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(const Vec3& a, const Vec3& b) { return glm::cross(a, b); }

Vec3 Normalized(const Vec3& v) {
    const float mag = Magnitude(v);
    if (mag > kEpsilon) return v / mag;
    return Vec3(0.0f);
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
Vec2 Lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * Clamp01(t); }

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) {
    const float sqr = Dot(planeNormal, planeNormal);
    if (sqr < kSqrNearZero) return v;
    return v - planeNormal * (Dot(v, planeNormal) / sqr);
}

Vec3 Project(const Vec3& v, const Vec3& onNormal) {
    const float sqr = Dot(onNormal, onNormal);
    if (sqr < kSqrNearZero) return Vec3(0.0f);
    return onNormal * (Dot(v, onNormal) / sqr);
}

float Angle(const Vec3& a, const Vec3& b) {
    const float sa = SqrMagnitude(a);
    const float sb = SqrMagnitude(b);
    if (sa < kSqrNearZero || sb < kSqrNearZero) return 0.0f;
    const float cosine = Clamp(Dot(a, b) / std::sqrt(sa * sb), -1.0f, 1.0f);
    return std::acos(cosine) * kRad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

bool IsZero(const Vec3& v) { return SqrMagnitude(v) < kSqrEqual; }

bool Approximately(const Vec3& a, const Vec3& b) { return SqrMagnitude(a - b) < kSqrEqual; }

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    const float sqr = SqrMagnitude(v);
    if (sqr > maxLength * maxLength) return v * (maxLength / std::sqrt(sqr));
    return v;
}

// ---- quaternions ----

Quat Identity() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

Quat Euler(float x, float y, float z) {
    // Composed in double so that the float result is the correctly rounded rotation.
    const double hx = double(x) * (3.14159265358979323846 / 360.0);
    const double hy = double(y) * (3.14159265358979323846 / 360.0);
    const double hz = double(z) * (3.14159265358979323846 / 360.0);
    const glm::dquat qx(std::cos(hx), std::sin(hx), 0.0, 0.0);
    const glm::dquat qy(std::cos(hy), 0.0, std::sin(hy), 0.0);
    const glm::dquat qz(std::cos(hz), 0.0, 0.0, std::sin(hz));
    const glm::dquat r = qy * qx * qz;
    return Quat(float(r.w), float(r.x), float(r.y), float(r.z));
}

Quat Euler(const Vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Vec3 ToEuler(const Quat& q) {
    glm::dquat d(q.w, q.x, q.y, q.z);
    const double len = std::sqrt(d.w * d.w + d.x * d.x + d.y * d.y + d.z * d.z);
    if (len <= 0.0) return Vec3(0.0f);
    d = d * (1.0 / len);
    const double w = d.w, x = d.x, y = d.y, z = d.z;
    // Rotation matrix elements, mRC = row R, column C.
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m01 = 2.0 * (x * y - w * z);
    const double m02 = 2.0 * (x * z + w * y);
    const double m12 = 2.0 * (y * z - w * x);
    const double m20 = 2.0 * (x * z - w * y);
    const double m21 = 2.0 * (y * z + w * x);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);

    // For Ry*Rx*Rz: m12 = -sin x, (m02, m22) = cos x * (sin y, cos y).
    const double cosX = std::sqrt(m02 * m02 + m22 * m22);
    const double ax = std::atan2(-m12, cosX);
    // Near x = +-90 only y +- z is defined; give it all to y so that z comes out 0.
    const double ay = cosX > 1e-6 ? std::atan2(m02, m22) : std::atan2(-m20, m00);
    // z from what remains after undoing y: row 0 of Ry(-y) * M is (cos z, -sin z, 0). Deriving z this way
    // keeps the three angles consistent even where y is poorly conditioned.
    const double cy = std::cos(ay), sy = std::sin(ay);
    const double az = std::atan2(-(cy * m01 - sy * m21), cy * m00 - sy * m20);

    auto wrap = [](double radians) {
        double deg = std::fmod(radians * (180.0 / 3.14159265358979323846), 360.0);
        if (deg < 0.0) deg += 360.0;
        float f = float(deg);
        if (f >= 360.0f) f = 0.0f;  // just below 360 in double can round up to 360 in float
        return f + 0.0f;            // turns -0 into +0
    };
    return Vec3(wrap(ax), wrap(ay), wrap(az));
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    const Vec3 n = Normalized(axis);
    if (n == Vec3(0.0f)) return Identity();
    return glm::angleAxis(degrees * kDeg2Rad, n);
}

float Dot(const Quat& a, const Quat& b) { return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z; }

float Angle(const Quat& a, const Quat& b) {
    const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    if (d > 1.0f - 1e-6f) return 0.0f;
    return 2.0f * std::acos(d) * kRad2Deg;
}

Quat Lerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    const Quat target = Dot(a, b) < 0.0f ? -b : b;
    const Quat blend(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t,
                     a.z + (target.z - a.z) * t);
    return glm::normalize(blend);
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    // glm::slerp takes the shorter arc and falls back to a linear blend for nearly equal inputs.
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

Quat Inverse(const Quat& q) { return glm::conjugate(q); }

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 f = Normalized(forward);
    if (f == Vec3(0.0f)) return Identity();
    const Vec3 side = Cross(up, f);
    const float sideLen = Magnitude(side);
    // Up parallel to forward (or zero) leaves the roll undefined; the shortest turn from +z is a fixed choice.
    if (sideLen <= kEpsilon * std::max(1.0f, Magnitude(up))) return FromToRotation(Vec3(0.0f, 0.0f, 1.0f), f);
    const Vec3 right = side / sideLen;
    const Vec3 newUp = Cross(f, right);
    const glm::mat3 basis(right, newUp, f);  // columns: where x, y and z go
    return glm::normalize(glm::quat_cast(basis));
}

Quat FromToRotation(const Vec3& a, const Vec3& b) {
    const Vec3 from = Normalized(a);
    const Vec3 to = Normalized(b);
    if (from == Vec3(0.0f) || to == Vec3(0.0f)) return Identity();
    const float d = Dot(from, to);
    if (d < -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any perpendicular axis; pick one away from from's dominant axis.
        Vec3 axis = Cross(Vec3(1.0f, 0.0f, 0.0f), from);
        if (SqrMagnitude(axis) < 1e-6f) axis = Cross(Vec3(0.0f, 1.0f, 0.0f), from);
        axis = Normalized(axis);
        return Quat(0.0f, axis.x, axis.y, axis.z);
    }
    const Vec3 c = Cross(from, to);
    return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    const float t = std::min(1.0f, maxDegrees / angle);
    if (t >= 1.0f) return to;
    return glm::normalize(glm::slerp(from, to, t));
}

bool ApproxEqual(const Quat& a, const Quat& b) { return std::fabs(Dot(a, b)) > 1.0f - 1e-6f; }

bool IsIdentityApprox(const Quat& q) { return ApproxEqual(q, Identity()); }

// ---- matrices ----

Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    Mat4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1.0f);
    return m;
}

Vec3 MultiplyPoint(const Mat4& m, const Vec3& p) {
    const Vec4 r = m * Vec4(p, 1.0f);
    if (r.w == 0.0f || r.w == 1.0f) return Vec3(r);
    return Vec3(r) / r.w;
}

Vec3 MultiplyVector(const Mat4& m, const Vec3& v) { return glm::mat3(m) * v; }

}  // namespace math

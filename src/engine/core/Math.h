#pragma once
// Maths value types (glm) and the scalar, vector, quaternion and matrix helpers the game relies on.
//
// World axes: x right, y up, z forward. Angles taken or returned by this API are in degrees; glm works in
// radians underneath. Rotations use glm's formulas unchanged, which with these axes means: AngleAxis(90, x)
// takes +z to -y (pitch down), AngleAxis(90, y) takes +z to +x (turn right), AngleAxis(90, z) takes +x to +y.
// All maths is single precision unless a comment says otherwise.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  ///< constructor order is (w, x, y, z)
using Mat4 = glm::mat4;  ///< column-major; m[column][row]
using Color = glm::vec4; ///< r, g, b, a in 0..1

// `Quat * Vec3` is glm's operator: it rotates the vector by the quaternion (v + 2w(q×v) + 2q×(q×v)), so an
// all-zero quaternion leaves the vector unchanged. `Quat * Quat` applies the right operand first.

namespace math {

inline constexpr float kEpsilon = 1e-5f;                       ///< below this length a vector counts as zero
inline constexpr float kDeg2Rad = 3.14159265358979f / 180.0f; ///< 0.017453292
inline constexpr float kRad2Deg = 180.0f / 3.14159265358979f; ///< 57.29578

// ---- scalars ----

/// True when a and b differ by less than a millionth of the larger magnitude (or a few denormals near zero).
bool Approximately(float a, float b);
/// +1 for x >= 0 (Sign(0) = +1), else -1.
float Sign(float x);
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
/// a + (b - a) * t with t clamped to [0, 1].
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
/// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float v);
/// Moves current toward target by at most maxDelta, never past it (a negative maxDelta moves away).
float MoveTowards(float current, float target, float maxDelta);
/// Wraps t into [0, length).
float Repeat(float t, float length);
/// Bounces t between 0 and length.
float PingPong(float t, float length);
/// Shortest signed difference from a to b in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
/// Lerp between angles in degrees along the shortest way round; t clamped.
float LerpAngle(float a, float b, float t);

// ---- vectors ----

float Magnitude(const Vec3& v);
float SqrMagnitude(const Vec3& v);
float Distance(const Vec3& a, const Vec3& b);
float Dot(const Vec3& a, const Vec3& b);
Vec3 Cross(const Vec3& a, const Vec3& b);
/// Unit vector along v, or the zero vector when |v| <= kEpsilon.
Vec3 Normalized(const Vec3& v);
/// a + (b - a) * t with t clamped to [0, 1].
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Vec2 Lerp(const Vec2& a, const Vec2& b, float t);
/// v with its component along n removed; v itself when n is (near) zero.
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
/// Component of v along onNormal; zero when onNormal is (near) zero.
Vec3 Project(const Vec3& v, const Vec3& onNormal);
/// Unsigned angle between a and b in degrees [0, 180]; 0 when either is (near) zero.
float Angle(const Vec3& a, const Vec3& b);
/// Angle(from, to) signed by which side of axis the turn lies; Sign(0) = +1, so opposite vectors give +180.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
/// True when the squared length is below 1e-10.
bool IsZero(const Vec3& v);
/// True when the squared length of a - b is below 1e-10.
bool Approximately(const Vec3& a, const Vec3& b);
/// v shortened to maxLength when it is longer.
Vec3 ClampMagnitude(const Vec3& v, float maxLength);

// ---- quaternions ----

Quat Identity();
/// Rotation from Euler angles in degrees, turning about z first, then x, then y (world axes): Ry * Rx * Rz.
Quat Euler(float x, float y, float z);
Quat Euler(const Vec3& degrees);
/// Euler angles in degrees (each in [0, 360)) such that Euler(ToEuler(q)) is q. At x = +-90 z is reported as 0.
Vec3 ToEuler(const Quat& q);
/// Rotation of `degrees` about axis (normalised here); identity for a zero axis.
Quat AngleAxis(float degrees, const Vec3& axis);
float Dot(const Quat& a, const Quat& b);
/// Angle in degrees [0, 180] of the rotation that takes a to b.
float Angle(const Quat& a, const Quat& b);
/// Normalised linear blend along the shorter arc, t clamped to [0, 1].
Quat Lerp(const Quat& a, const Quat& b, float t);
/// Spherical blend along the shorter arc, t clamped to [0, 1].
Quat Slerp(const Quat& a, const Quat& b, float t);
/// Conjugate; equals the inverse for unit quaternions.
Quat Inverse(const Quat& q);
/// Rotation taking +z onto forward with +y as close to up as possible. Identity for a zero forward; when
/// forward is parallel to up (or up is zero) it falls back to FromToRotation(+z, forward).
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0.0f, 1.0f, 0.0f));
/// Shortest rotation taking the direction of a onto the direction of b; identity when either is zero.
Quat FromToRotation(const Vec3& a, const Vec3& b);
/// Turns from toward to by at most maxDegrees (reaching to exactly when closer than that).
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
/// True when a and b are the same rotation: |dot| > 1 - 1e-6.
bool ApproxEqual(const Quat& a, const Quat& b);
bool IsIdentityApprox(const Quat& q);

// ---- matrices ----

/// Translation * rotation * scale: scales first, then rotates, then translates.
Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale);
/// m * (p, 1), divided by the resulting w (1 for affine matrices; no divide when w is 0).
Vec3 MultiplyPoint(const Mat4& m, const Vec3& p);
/// The upper 3x3 of m applied to v (no translation).
Vec3 MultiplyVector(const Mat4& m, const Vec3& v);

}  // namespace math
}  // namespace engine

/*
 * Compares the scalar, vector, quaternion and matrix helpers of engine::math with values worked
 * out by hand; angles are in degrees throughout. Tables of cases feed the parameterised suites,
 * and single tests cover identities and degenerate input. Vectors are mostly compared with Near,
 * while rotations are compared with ApproxEqual or by what they do to a vector, because q and -q
 * describe the same rotation. EXPECT_EQ on floats marks results that must be exact, such as a
 * clamped end or a zero fallback.
 */
#include "engine/core/Math.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace engine::math;

::testing::AssertionResult Near(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
    // The tolerance applies to each axis by itself, not to the distance. A NaN component makes its
    // comparison false, so NaN ends in the failure branch.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

bool IsFinite(const Quat& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

// ---- scalars ----

struct ApproxCase {
    const char* name;
    float a;
    float b;
    bool expected;
};
// gtest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the case
// type. Without it a failure would show the raw bytes of the struct.
void PrintTo(const ApproxCase& c, std::ostream* os) { *os << c.name; }

class MathApproximately : public ::testing::TestWithParam<ApproxCase> {};

// The swapped call pins symmetry: the tolerance may not depend on which argument comes first.
TEST_P(MathApproximately, MatchesRelativeAndDenormalTolerance) {
    const ApproxCase& c = GetParam();
    EXPECT_EQ(Approximately(c.a, c.b), c.expected);
    EXPECT_EQ(Approximately(c.b, c.a), c.expected);
}

constexpr float kDenorm = std::numeric_limits<float>::denorm_min();

// Next to zero a relative tolerance shrinks to nothing, so an absolute one takes over, and its
// limit lies between seven and eight denormal steps. For larger numbers the limit is relative:
// 1.0f + 1e-7f rounds to the next float after 1 and passes, 1e20 passes with a relative gap of
// 5e-7, and both scales fail at 1e-5.
INSTANTIATE_TEST_SUITE_P(
    Cases, MathApproximately,
    ::testing::Values(ApproxCase{"Equal", 1.0f, 1.0f, true}, ApproxCase{"ZeroZero", 0.0f, 0.0f, true},
                      ApproxCase{"ZeroVsDenorm", 0.0f, kDenorm, true},
                      ApproxCase{"ZeroVsSevenDenorms", 0.0f, 7.0f * kDenorm, true},
                      ApproxCase{"ZeroVsEightDenorms", 0.0f, 8.0f * kDenorm, false},
                      ApproxCase{"ZeroVsSmallNormal", 0.0f, 1e-30f, false},
                      ApproxCase{"OneVsOnePlus1e7", 1.0f, 1.0f + 1e-7f, true},
                      ApproxCase{"OneVsOnePlus1e5", 1.0f, 1.00001f, false},
                      ApproxCase{"LargeClose", 1e20f, 1.0000005e20f, true},
                      ApproxCase{"LargeApart", 1e20f, 1.00001e20f, false},
                      ApproxCase{"OppositeSigns", -1.0f, 1.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// -0.0f compares equal to 0.0f, so a comparison with zero gives 1 for both, while a test of the
// sign bit would give -1 for the second.
TEST(Math, SignTreatsZeroAsPositive) {
    EXPECT_EQ(Sign(0.0f), 1.0f);
    EXPECT_EQ(Sign(-0.0f), 1.0f);
    EXPECT_EQ(Sign(3.0f), 1.0f);
    EXPECT_EQ(Sign(-1e-30f), -1.0f);
}

struct ScalarCase {
    const char* name;
    // Holds a finished result: the call under test runs while the case table is built, so a
    // breakpoint in the test body comes too late to step into it.
    float actual;
    float expected;
};
void PrintTo(const ScalarCase& c, std::ostream* os) { *os << c.name; }

class MathScalar : public ::testing::TestWithParam<ScalarCase> {};

TEST_P(MathScalar, GivesExpectedValue) { EXPECT_NEAR(GetParam().actual, GetParam().expected, 1e-5f); }

// Equal bounds must give 0 in InverseLerp, where the plain formula would divide 0 by 0. Repeat
// wraps into the range from 0 up to the length, so -1 with length 3 gives 2, where fmod would give
// -1. PingPong(4, 3) has gone 1 past the top and comes back to 2. DeltaAngle keeps its result
// above -180 and up to 180, which turns -180 into 180. LerpAngle adds half of the 20 degree
// difference to 350 and leaves 360 unwrapped.
INSTANTIATE_TEST_SUITE_P(
    Cases, MathScalar,
    ::testing::Values(ScalarCase{"ClampLow", Clamp(-2.0f, -1.0f, 1.0f), -1.0f},
                      ScalarCase{"ClampHigh", Clamp(2.0f, -1.0f, 1.0f), 1.0f},
                      ScalarCase{"Clamp01Inside", Clamp01(0.25f), 0.25f},
                      ScalarCase{"Clamp01Above", Clamp01(1.5f), 1.0f},
                      ScalarCase{"LerpClampsAbove", Lerp(2.0f, 4.0f, 1.5f), 4.0f},
                      ScalarCase{"LerpClampsBelow", Lerp(2.0f, 4.0f, -1.0f), 2.0f},
                      ScalarCase{"LerpMiddle", Lerp(2.0f, 4.0f, 0.25f), 2.5f},
                      ScalarCase{"LerpUnclamped", LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f},
                      ScalarCase{"InverseLerp", InverseLerp(2.0f, 4.0f, 3.0f), 0.5f},
                      ScalarCase{"InverseLerpClamped", InverseLerp(2.0f, 4.0f, 9.0f), 1.0f},
                      ScalarCase{"InverseLerpEqualBounds", InverseLerp(3.0f, 3.0f, 3.0f), 0.0f},
                      ScalarCase{"MoveTowardsStep", MoveTowards(0.0f, 10.0f, 3.0f), 3.0f},
                      ScalarCase{"MoveTowardsDown", MoveTowards(0.0f, -10.0f, 3.0f), -3.0f},
                      ScalarCase{"MoveTowardsNoOvershoot", MoveTowards(9.0f, 10.0f, 3.0f), 10.0f},
                      ScalarCase{"Repeat", Repeat(7.5f, 3.0f), 1.5f},
                      ScalarCase{"RepeatNegative", Repeat(-1.0f, 3.0f), 2.0f},
                      ScalarCase{"PingPongRising", PingPong(1.0f, 3.0f), 1.0f},
                      ScalarCase{"PingPongFalling", PingPong(4.0f, 3.0f), 2.0f},
                      ScalarCase{"DeltaAngleWraps", DeltaAngle(350.0f, 10.0f), 20.0f},
                      ScalarCase{"DeltaAngleBackwards", DeltaAngle(10.0f, 350.0f), -20.0f},
                      ScalarCase{"DeltaAngleHalfTurnIsPositive", DeltaAngle(0.0f, 180.0f), 180.0f},
                      ScalarCase{"DeltaAngleMinusHalfTurnIsPositive", DeltaAngle(0.0f, -180.0f), 180.0f},
                      ScalarCase{"LerpAngleShortWay", LerpAngle(350.0f, 10.0f, 0.5f), 360.0f},
                      ScalarCase{"LerpAngleClamped", LerpAngle(0.0f, 90.0f, 2.0f), 90.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- vectors ----

TEST(Math, NormalizedGivesZeroAtOrBelowEpsilon) {
    // A length of 1e-5 still counts as too short and gives exactly zero; twice that length is
    // already scaled up to a full unit vector.
    EXPECT_EQ(Normalized(Vec3(1e-5f, 0.0f, 0.0f)), Vec3(0.0f));
    EXPECT_EQ(Normalized(Vec3(0.0f)), Vec3(0.0f));
    EXPECT_TRUE(Near(Normalized(Vec3(2e-5f, 0.0f, 0.0f)), Vec3(1.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(Near(Normalized(Vec3(3.0f, 0.0f, 4.0f)), Vec3(0.6f, 0.0f, 0.8f)));
}

TEST(Math, ProjectOnPlaneRemovesNormalComponent) {
    // The normal has length 5, so the projection must divide by its squared length: the dot
    // product 10 over 25 is 0.4, and 0.4 * 5 takes the whole 2 out of y.
    EXPECT_TRUE(Near(ProjectOnPlane(Vec3(1.0f, 2.0f, 3.0f), Vec3(0.0f, 5.0f, 0.0f)), Vec3(1.0f, 0.0f, 3.0f)));
    const Vec3 n = Normalized(Vec3(1.0f, 1.0f, 0.0f));
    // The dot product with n is about 1.414, so the part along n is (1, 1, 0), and taking it from
    // (2, 0, 1) leaves (1, -1, 1).
    const Vec3 p = ProjectOnPlane(Vec3(2.0f, 0.0f, 1.0f), n);
    EXPECT_NEAR(Dot(p, n), 0.0f, 1e-6f);
    EXPECT_TRUE(Near(p, Vec3(1.0f, -1.0f, 1.0f)));
    // A zero normal leaves the vector alone.
    EXPECT_EQ(ProjectOnPlane(Vec3(1.0f, 2.0f, 3.0f), Vec3(0.0f)), Vec3(1.0f, 2.0f, 3.0f));
    // Project returns the part that ProjectOnPlane removes: (0, 2, 0) and (1, 0, 3) add up to the
    // input. With a zero normal that split still holds, as zero plus the whole vector.
    EXPECT_TRUE(Near(Project(Vec3(1.0f, 2.0f, 3.0f), Vec3(0.0f, 5.0f, 0.0f)), Vec3(0.0f, 2.0f, 0.0f)));
    EXPECT_EQ(Project(Vec3(1.0f, 2.0f, 3.0f), Vec3(0.0f)), Vec3(0.0f));
}

struct SignedAngleCase {
    const char* name;
    Vec3 from;
    Vec3 to;
    Vec3 axis;
    float expected;
};
void PrintTo(const SignedAngleCase& c, std::ostream* os) { *os << c.name; }

class MathSignedAngle : public ::testing::TestWithParam<SignedAngleCase> {};

TEST_P(MathSignedAngle, SignsByAxisWithZeroPositive) {
    const SignedAngleCase& c = GetParam();
    EXPECT_NEAR(SignedAngle(c.from, c.to, c.axis), c.expected, 1e-3f);
}

// The sign tells whether the axis points to the same side as the cross product of from and to. For
// (1, 0, 0) and (0, 0, 1) that product is (0, -1, 0), so the axis (0, -1, 0) gives +90 and its
// opposite -90. Opposite vectors have a zero cross product, so no axis can choose a side and the
// result stays at +180.
INSTANTIATE_TEST_SUITE_P(
    Cases, MathSignedAngle,
    ::testing::Values(SignedAngleCase{"QuarterTurnPositive", {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, 90.0f},
                      SignedAngleCase{"QuarterTurnNegative", {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, -90.0f},
                      SignedAngleCase{"OppositeGivesPlus180", {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, 180.0f},
                      SignedAngleCase{"OppositeGivesPlus180OtherAxis", {0, 0, 1}, {0, 0, -1}, {0, -1, 0}, 180.0f},
                      SignedAngleCase{"Same", {0, 0, 1}, {0, 0, 2}, {0, 1, 0}, 0.0f},
                      SignedAngleCase{"ZeroVector", {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Math, AngleIsUnsignedAndZeroForTinyVectors) {
    EXPECT_NEAR(Angle(Vec3(1, 0, 0), Vec3(0, 1, 0)), 90.0f, 1e-4f);
    EXPECT_NEAR(Angle(Vec3(1, 0, 0), Vec3(-1, 0, 0)), 180.0f, 1e-4f);
    EXPECT_NEAR(Angle(Vec3(0, 1, 0), Vec3(1, 1, 0)), 45.0f, 1e-4f);
    // The vectors are perpendicular, but the first is too short to have a usable direction, so the
    // result is 0 and not 90.
    EXPECT_EQ(Angle(Vec3(1e-8f, 0, 0), Vec3(0, 1, 0)), 0.0f);
}

TEST(Math, VectorEqualityUsesSquaredTolerance) {
    EXPECT_TRUE(IsZero(Vec3(9e-6f, 0.0f, 0.0f)));   // squared 8.1e-11
    EXPECT_FALSE(IsZero(Vec3(1.1e-5f, 0.0f, 0.0f)));  // squared 1.21e-10
    // The vectors differ only in z, by about 9e-6 here and 1e-4 in the next check. Squared, that
    // is about 8e-11 and 1e-8, on either side of the limit seen with IsZero.
    EXPECT_TRUE(Approximately(Vec3(1.0f, 2.0f, 3.0f), Vec3(1.0f, 2.0f, 3.000009f)));
    EXPECT_FALSE(Approximately(Vec3(1.0f, 2.0f, 3.0f), Vec3(1.0f, 2.0f, 3.0001f)));
}

TEST(Math, VectorLerpClampsAndClampMagnitudeShortens) {
    EXPECT_EQ(Lerp(Vec3(0.0f), Vec3(2.0f, 4.0f, 6.0f), 0.5f), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Lerp(Vec3(0.0f), Vec3(2.0f, 4.0f, 6.0f), 3.0f), Vec3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(Lerp(Vec2(1.0f, 1.0f), Vec2(3.0f, 5.0f), -1.0f), Vec2(1.0f, 1.0f));
    // The length 5 is cut to 2.5 by halving each component. Below the limit, as in the next check,
    // the vector must come back exactly as it was.
    EXPECT_TRUE(Near(ClampMagnitude(Vec3(3.0f, 0.0f, 4.0f), 2.5f), Vec3(1.5f, 0.0f, 2.0f)));
    EXPECT_EQ(ClampMagnitude(Vec3(3.0f, 0.0f, 4.0f), 6.0f), Vec3(3.0f, 0.0f, 4.0f));
}

// ---- quaternions ----

struct RotateCase {
    const char* name;
    Vec3 euler;
    Vec3 input;
    Vec3 expected;
};
void PrintTo(const RotateCase& c, std::ostream* os) { *os << c.name; }

class MathEulerRotates : public ::testing::TestWithParam<RotateCase> {};

TEST_P(MathEulerRotates, AppliesZThenXThenY) {
    const RotateCase& c = GetParam();
    EXPECT_TRUE(Near(Euler(c.euler) * c.input, c.expected));
}

// The single-axis cases fix the direction in which each positive angle turns; the wrong direction
// would flip the sign of the output. The combined cases fix the order of the three turns.
INSTANTIATE_TEST_SUITE_P(
    Cases, MathEulerRotates,
    ::testing::Values(RotateCase{"XQuarterTakesForwardDown", {90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
                      RotateCase{"YQuarterTakesForwardRight", {0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
                      RotateCase{"ZQuarterTakesRightUp", {0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
                      // z first: right -> up; then x: up -> forward; then y: forward -> right.
                      RotateCase{"ZThenXThenY", {90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
                      // y before z would give (0, 0, -1) here, and x before y would leave up pointing forward below.
                      RotateCase{"ZThenY", {0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
                      RotateCase{"XThenY", {90, 90, 0}, {0, 1, 0}, {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Math, EulerComposesAsYTimesXTimesZ) {
    const Quat q = Euler(30.0f, 50.0f, 70.0f);
    // In a quaternion product the rightmost factor acts first, so this is z, then x, then y. Three
    // different angles keep a mix-up of the axes from going unnoticed.
    const Quat expected = AngleAxis(50.0f, Vec3(0, 1, 0)) * AngleAxis(30.0f, Vec3(1, 0, 0)) *
                          AngleAxis(70.0f, Vec3(0, 0, 1));
    EXPECT_TRUE(ApproxEqual(q, expected));
}

// The wrapper is a type of this namespace, which lets gtest find the PrintTo below. These cases
// have no names, so the angles identify them in a failure.
struct EulerCase {
    Vec3 angles;
};
void PrintTo(const EulerCase& c, std::ostream* os) {
    *os << "(" << c.angles.x << ", " << c.angles.y << ", " << c.angles.z << ")";
}

class MathToEuler : public ::testing::TestWithParam<EulerCase> {};

TEST_P(MathToEuler, RoundTripsTheRotation) {
    const Vec3 input = GetParam().angles;
    const Quat q = Euler(input);
    const Vec3 e = ToEuler(q);
    // The range is half-open. A tiny negative angle such as -1e-6 rounds to exactly 360 when 360
    // is added in float, and that must not come out either.
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(e[i], 0.0f);
        EXPECT_LT(e[i], 360.0f);
    }
    // Compares rotations, not angles: -10 comes back as 350, and half of 350 has a negative
    // cosine, so the rebuilt quaternion may have the opposite sign.
    EXPECT_TRUE(ApproxEqual(Euler(e), q)) << e.x << ", " << e.y << ", " << e.z;
    // Away from x = +-90 the angles themselves come back, modulo 360, when x is already in [-90, 90].
    const float x = DeltaAngle(0.0f, input.x);
    // Past 90 degrees of x the same rotation has another set of angles: (120, 30, 40) equals (60,
    // 210, 220), so only the rotation can be compared there. An input of 300 becomes -60 and does
    // enter this branch.
    if (std::fabs(x) < 89.0f) {
        // DeltaAngle measures the gap around the circle, so 359.9999 against 0 counts as close.
        EXPECT_NEAR(DeltaAngle(e.x, input.x), 0.0f, 1e-3f);
        EXPECT_NEAR(DeltaAngle(e.y, input.y), 0.0f, 1e-3f);
        EXPECT_NEAR(DeltaAngle(e.z, input.z), 0.0f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, MathToEuler,
                         ::testing::Values(EulerCase{{0, 0, 0}}, EulerCase{{10, 20, 30}}, EulerCase{{-10, -20, -30}},
                                           EulerCase{{45, 180, 270}}, EulerCase{{0, 359.5f, 0}},
                                           EulerCase{{80, 200, 100}}, EulerCase{{300, 10, 350}},
                                           EulerCase{{89.9f, 15, 25}}, EulerCase{{-89.9f, 40, 5}},
                                           EulerCase{{90, 0, 0}}, EulerCase{{90, 30, 0}}, EulerCase{{90, 30, 40}},
                                           EulerCase{{-90, 0, 45}}, EulerCase{{270, 120, 60}},
                                           EulerCase{{120, 30, 40}}, EulerCase{{180, 0, 0}}));

// With x at 90 the y and z turns share one axis and only y - z matters: (90, 30, 0) and (90, 40,
// 10) are the same rotation. Of all these sets the test expects the one with z at 0 and the whole
// turn in y.
TEST(Math, ToEulerAtGimbalGivesZeroZ) {
    const Vec3 e = ToEuler(Euler(90.0f, 30.0f, 0.0f));
    EXPECT_NEAR(e.x, 90.0f, 1e-3f);
    EXPECT_NEAR(e.y, 30.0f, 1e-3f);
    EXPECT_NEAR(DeltaAngle(e.z, 0.0f), 0.0f, 1e-3f);
}

TEST(Math, LookRotationPointsForwardAndKeepsUp) {
    const Vec3 forward = Normalized(Vec3(1.0f, 0.5f, -2.0f));
    const Quat q = LookRotation(forward);
    EXPECT_TRUE(Near(q * Vec3(0, 0, 1), forward));
    const Vec3 up = q * Vec3(0, 1, 0);
    EXPECT_GT(up.y, 0.0f);
    EXPECT_NEAR(Dot(up, Cross(Vec3(0, 1, 0), forward)), 0.0f, 1e-5f);  // no roll: up stays in the vertical plane
    EXPECT_TRUE(IsIdentityApprox(LookRotation(Vec3(0, 0, 1))));
    // This up vector is perpendicular to forward, so it can be met exactly and local up must land
    // on it.
    EXPECT_TRUE(Near(LookRotation(Vec3(0, 0, 1), Vec3(1, 0, 0)) * Vec3(0, 1, 0), Vec3(1, 0, 0)));
    // Looking along +x is a quarter turn about y, which carries local right to -z.
    EXPECT_TRUE(Near(LookRotation(Vec3(1, 0, 0)) * Vec3(1, 0, 0), Vec3(0, 0, -1)));
}

TEST(Math, LookRotationDegenerateInputsStayFinite) {
    EXPECT_TRUE(IsIdentityApprox(LookRotation(Vec3(0.0f))));
    // These directions are parallel to the default up, so their cross product is zero, and
    // normalising it by plain division would give NaN. The last one is short but above the 1e-5
    // limit of Normalized, so it still has to be followed.
    for (const Vec3& f : {Vec3(0, 1, 0), Vec3(0, -3, 0), Vec3(0, 1e-3f, 0)}) {
        const Quat q = LookRotation(f);
        ASSERT_TRUE(IsFinite(q));
        EXPECT_TRUE(Near(q * Vec3(0, 0, 1), Normalized(f)));
    }
    // A zero up vector makes the same cross product vanish for a forward that is otherwise
    // ordinary.
    const Quat zeroUp = LookRotation(Vec3(1, 0, 0), Vec3(0.0f));
    ASSERT_TRUE(IsFinite(zeroUp));
    EXPECT_TRUE(Near(zeroUp * Vec3(0, 0, 1), Vec3(1, 0, 0)));
}

TEST(Math, QuatLerpTakesShorterArcAndClamps) {
    const Quat a = Identity();
    const Quat b = AngleAxis(90.0f, Vec3(0, 1, 0));
    // -b is the same rotation written the long way round; the blend must still pass through 45 degrees.
    const Quat half = Lerp(a, -b, 0.5f);
    // Blending straight towards -b without flipping its sign would end at 135 degrees the other
    // way round.
    EXPECT_TRUE(ApproxEqual(half, AngleAxis(45.0f, Vec3(0, 1, 0))));
    // The plain average of the two quaternions has length cos(22.5 degrees), about 0.924, so this
    // fails unless the blend is normalised.
    EXPECT_NEAR(std::sqrt(Dot(half, half)), 1.0f, 1e-6f);
    EXPECT_TRUE(ApproxEqual(Lerp(a, b, 2.0f), b));
    EXPECT_TRUE(ApproxEqual(Lerp(a, b, -1.0f), a));
    // Halfway between the ends the normalised blend and the spherical one agree by symmetry, so
    // both expect 45 degrees.
    EXPECT_TRUE(ApproxEqual(Slerp(a, -b, 0.5f), AngleAxis(45.0f, Vec3(0, 1, 0))));
    EXPECT_TRUE(ApproxEqual(Slerp(a, b, 5.0f), b));
}

TEST(Math, QuatAngleInverseAndRotateTowards) {
    const Quat a = AngleAxis(10.0f, Vec3(1, 0, 0));
    const Quat b = AngleAxis(70.0f, Vec3(1, 0, 0));
    EXPECT_NEAR(Angle(a, b), 60.0f, 1e-3f);
    // Rounding can leave the dot product of a unit quaternion with itself just below 1, and acos
    // would turn that into about 0.04 degrees. An exact 0 requires such values to count as equal.
    EXPECT_EQ(Angle(a, a), 0.0f);
    EXPECT_TRUE(IsIdentityApprox(Inverse(b) * b));
    // A step of 20 from 10 towards 70 gives 30. The next call allows 90 for a gap of 60 and must
    // return the target itself, without overshoot.
    EXPECT_TRUE(ApproxEqual(RotateTowards(a, b, 20.0f), AngleAxis(30.0f, Vec3(1, 0, 0))));
    EXPECT_EQ(RotateTowards(a, b, 90.0f), b);
    EXPECT_TRUE(IsIdentityApprox(AngleAxis(45.0f, Vec3(0.0f))));
}

TEST(Math, FromToRotationHandlesOppositeDirections) {
    // The second and third pairs are opposite, so their cross product gives no axis and a
    // perpendicular one has to be chosen. A fixed choice of z or x would fail for the pair lying
    // along it. Several lengths differ from 1, so the inputs must not be taken as unit vectors.
    const Vec3 cases[][2] = {{{1, 0, 0}, {0, 1, 0}}, {{0, 0, 2}, {0, 0, -1}}, {{1, 0, 0}, {-3, 0, 0}},
                             {{1, 2, 3}, {-1, 0.5f, 2}}};
    for (const auto& c : cases) {
        const Quat q = FromToRotation(c[0], c[1]);
        ASSERT_TRUE(IsFinite(q));
        // Only the mapped direction is checked, because for opposite vectors every perpendicular
        // axis is a correct answer.
        EXPECT_TRUE(Near(q * Normalized(c[0]), Normalized(c[1])));
    }
    EXPECT_TRUE(IsIdentityApprox(FromToRotation(Vec3(0.0f), Vec3(1, 0, 0))));
}

TEST(Math, ZeroQuaternionLeavesVectorsUnchanged) {
    // This holds when the product is v plus terms that carry the quaternion's components as
    // factors; computing q * v * conjugate(q) would give a zero vector.
    EXPECT_EQ(Quat(0, 0, 0, 0) * Vec3(1, 2, 3), Vec3(1, 2, 3));
}

// ---- matrices ----

TEST(Math, TrsScalesThenRotatesThenTranslates) {
    // The point (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved to (12, 0, 0).
    // MultiplyVector leaves out the move and stops at (2, 0, 0).
    const Mat4 m = TRS(Vec3(10, 0, 0), AngleAxis(90.0f, Vec3(0, 1, 0)), Vec3(2, 2, 2));
    EXPECT_TRUE(Near(MultiplyPoint(m, Vec3(0, 0, 1)), Vec3(12, 0, 0)));
    EXPECT_TRUE(Near(MultiplyVector(m, Vec3(0, 0, 1)), Vec3(2, 0, 0)));
    // With 2 in the last corner every point gets w = 2, and MultiplyPoint must divide by it.
    Mat4 projective(1.0f);
    projective[3][3] = 2.0f;
    EXPECT_TRUE(Near(MultiplyPoint(projective, Vec3(2, 4, 6)), Vec3(1, 2, 3)));
}

}  // namespace
}  // namespace engine

// The curve maths: the clamped cubic and quadratic points, the derivative, and the sampled nearest parameter
// with its single-precision accumulation (101 samples, the last just below 1).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "techart/bezier/BezierFixture.h"
#include "techart/bezier/BezierCurve.h"

namespace TechArtTests {
namespace {

using Korvo::TechArt::Tools::Extensions::Math::BezierCurve;
using engine::Vec3;

// The default path's first segment: a straight line along z from -1 to 4 with uneven controls.
const Vec3 kP0(0, 0, -1), kP1(0, 0, 1), kP2(0, 0, 2), kP3(0, 0, 4);

struct CubeCase {
    const char* name;
    float t;
    Vec3 expected;
};
void PrintTo(const CubeCase& c, std::ostream* os) { *os << c.name; }

class CubeCases : public ::testing::TestWithParam<CubeCase> {};

TEST_P(CubeCases, GivesThePoint) {
    const CubeCase& c = GetParam();
    EXPECT_TRUE(Near(BezierCurve::Cube(kP0, kP1, kP2, kP3, c.t), c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cube, CubeCases,
    ::testing::Values(CubeCase{"StartsAtTheFirstPoint", 0.0f, kP0}, CubeCase{"EndsAtTheLastPoint", 1.0f, kP3},
                      CubeCase{"ClampsAboveOne", 1.5f, kP3}, CubeCase{"ClampsBelowZero", -2.0f, kP0},
                      // (1-t)^3 P0 + 3(1-t)^2 t P1 + 3(1-t) t^2 P2 + t^3 P3 at t = 0.5.
                      CubeCase{"TheMiddle", 0.5f, Vec3(0, 0, (-1.0f + 3.0f * 1.0f + 3.0f * 2.0f + 4.0f) / 8.0f)}),
    [](const ::testing::TestParamInfo<CubeCase>& info) { return std::string(info.param.name); });

TEST(BezierCurve, SquareIsTheClampedQuadratic) {
    const Vec3 a(0, 0, 0), b(2, 0, 0), c(2, 2, 0);
    EXPECT_TRUE(Near(BezierCurve::Square(a, b, c, 0.5f), Vec3(1.5f, 0.5f, 0.0f)));
    EXPECT_TRUE(Near(BezierCurve::Square(a, b, c, 3.0f), c));
    EXPECT_TRUE(Near(BezierCurve::Square(a, b, c, -1.0f), a));
}

TEST(BezierCurve, TangentIsTheUnclampedUnnormalisedDerivative) {
    EXPECT_TRUE(Near(BezierCurve::Tangent(kP0, kP1, kP2, kP3, 0.0f), Vec3(0, 0, 6)));
    EXPECT_TRUE(Near(BezierCurve::Tangent(kP0, kP1, kP2, kP3, 1.0f), Vec3(0, 0, 6)));
    // 3 (P1 - P0) (1-t)^2 + 6 (P2 - P1)(1-t) t + 3 (P3 - P2) t^2 at t = 2: not clamped.
    EXPECT_TRUE(Near(BezierCurve::Tangent(kP0, kP1, kP2, kP3, 2.0f), Vec3(0, 0, 6.0f - 12.0f + 24.0f)));
}

TEST(BezierCurve, CubeInverseSamplesBelowOneAndNeverReturnsOne) {
    // The samples accumulate 0.01 in single precision: the 101st lies just below 1 and is the last.
    float last = 0.0f;
    int samples = 0;
    for (float t = 0.0f; t < 1.0f; t += 0.01f) {
        last = t;
        ++samples;
    }
    ASSERT_EQ(samples, 101);
    EXPECT_LT(last, 1.0f);
    EXPECT_NEAR(last, 0.9999993f, 1e-7f);

    float distance = 0.0f;
    const float beyond = BezierCurve::CubeInverse(kP0, kP1, kP2, kP3, Vec3(0, 0, 10), distance);
    EXPECT_EQ(beyond, last) << "a point past the end comes back as the last sample, not 1";
    EXPECT_NEAR(distance, 6.0f, 1e-4f);

    EXPECT_EQ(BezierCurve::CubeInverse(kP0, kP1, kP2, kP3, Vec3(0, 0, -5), distance), 0.0f);
    EXPECT_FLOAT_EQ(distance, 4.0f);
}

TEST(BezierCurve, CubeInverseKeepsTheFirstSampleOnATie) {
    // A curve shrunk to one point: every sample is equally near, and the first one stays.
    const Vec3 a(1, 2, 3);
    float distance = 0.0f;
    EXPECT_EQ(BezierCurve::CubeInverse(a, a, a, a, Vec3(1, 2, 4), distance), 0.0f);
    EXPECT_FLOAT_EQ(distance, 1.0f);
}

}  // namespace
}  // namespace TechArtTests

// The toolkit's helpers: switching a component's object, the fractional part and swizzle, the even sphere
// distribution (its points, their spread, and the test component that shows them) and the integer parse.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/DebugDraw.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "techart/extensions/ComponentExtensions.h"
#include "techart/extensions/EvenSphereDistribution.h"
#include "techart/extensions/MathExtensions.h"
#include "techart/extensions/StringExtentions.h"

namespace TechArtTests {
namespace {

using Korvo::TechArt::Tools::Extensions::ComponentExtensions;
using Korvo::TechArt::Tools::Extensions::StringExtentions;
using Korvo::TechArt::Tools::Extensions::Math::DistributionTest;
using Korvo::TechArt::Tools::Extensions::Math::EvenSphereDistribution;
using Korvo::TechArt::Tools::Extensions::Math::MathExtensions;
using engine::Vec3;
using engine::Vec4;

// Counts the enable and disable callbacks, which shows whether a switch really reached a component
// and how often.
class Probe final : public engine::Component {
public:
    void OnEnable() override { ++enabled; }
    void OnDisable() override { ++disabled; }
    int enabled = 0;
    int disabled = 0;
};

// The child is reached through the hierarchy: its own flag is not touched, but it stops being
// active in the hierarchy and its component gets one disable call.
TEST(ComponentExtensions, SetActiveSwitchesTheWholeObjectWithItsChildrenOffAndOn) {
    engine::TestRuntime rt;
    engine::SceneObject* holder = rt.Create("Holder");
    engine::SceneObject* child = rt.Create("Child", &holder->GetTransform());
    auto* probe = holder->AddComponent<Probe>();
    auto* childProbe = child->AddComponent<Probe>();

    ComponentExtensions::SetActive(probe, false);
    EXPECT_FALSE(holder->ActiveSelf());
    EXPECT_TRUE(probe->Enabled()) << "the object goes off, not the component";
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(childProbe->disabled, 1);

    ComponentExtensions::SetActive(probe, true);
    EXPECT_TRUE(holder->ActiveSelf());
    EXPECT_TRUE(child->ActiveInHierarchy());
    // The first of the two calls came when the component was added to the active object, the
    // second from switching the object back on.
    EXPECT_EQ(probe->enabled, 2);
}

TEST(ComponentExtensions, SetActiveOnAMissingComponentLogsAnErrorAndDoesNothing) {
    engine::TestRuntime rt;
    rt.ExpectError("ComponentExtensions -> SetActive: component is NULL!");
    ComponentExtensions::SetActive(nullptr, false);

    engine::SceneObject* holder = rt.Create("Holder");
    auto* probe = holder->AddComponent<Probe>();
    // The pointer handed over next is not null, so this is a separate case from the one above: the
    // helper has to recognise a destroyed component, and the object it sat on must stay active.
    rt.World().Destroy(probe);
    ComponentExtensions::SetActive(probe, false);
    EXPECT_TRUE(holder->ActiveSelf()) << "a destroyed component switches nothing";
}

struct SphereCase {
    const char* name;
    int count, index;
    float radius;
    Vec3 expected;
};
void PrintTo(const SphereCase& c, std::ostream* os) { *os << c.name; }

class EvenSphereDistributionCases : public ::testing::TestWithParam<SphereCase> {};

// Compared with a small tolerance, since the points come out of float sines and cosines: the
// poles' x and y need not be exactly zero.
TEST_P(EvenSphereDistributionCases, GivesThePoint) {
    const SphereCase& c = GetParam();
    const Vec3 p = EvenSphereDistribution::Calculate(c.count, c.index, c.radius);
    EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(p.z, c.expected.z, 1e-5f);
}

// Heights run from 1 to -1 over count - 1 steps, which would divide by zero for one point; that
// case gives the origin instead, as does a count of zero. For index 1 of 3 the height is 1 - 2 * 1
// / 2 = 0, on the equator, and the angle is one full turn times the ratio.
INSTANTIATE_TEST_SUITE_P(
    Calculate, EvenSphereDistributionCases,
    ::testing::Values(SphereCase{"OnePointIsTheOrigin", 1, 0, 5.0f, Vec3(0.0f)},
                      SphereCase{"NoPointsIsTheOriginWhateverTheIndex", 0, 3, 5.0f, Vec3(0.0f)},
                      SphereCase{"TheFirstOfTwoIsTheTop", 2, 0, 1.0f, Vec3(0, 0, 1)},
                      // phi = 2 pi * 0.618003 turns the bottom point only round the z axis: x, y stay ~0.
                      SphereCase{"TheLastOfTwoIsTheBottom", 2, 1, 1.0f, Vec3(0, 0, -1)},
                      SphereCase{"TheFirstOfManyIsTheTopTimesTheRadius", 50, 0, 3.0f, Vec3(0, 0, 3)},
                      SphereCase{"TheMiddleOfThreeLiesOnTheEquatorAtTheRatiosTurn", 3, 1, 1.0f,
                                 Vec3(std::cos(6.2831855f * 0.618003f), std::sin(6.2831855f * 0.618003f), 0.0f)}),
    [](const ::testing::TestParamInfo<SphereCase>& info) { return std::string(info.param.name); });

// Checks three things that together make the spread even: the length of each point, the equal
// height steps, and the distance to the nearest neighbour, which shows whether the turning angle
// leaves clumps or gaps.
TEST(EvenSphereDistribution, EveryPointLiesOnTheSphereAndTheyAreSpreadEvenly) {
    constexpr int kCount = 200;
    std::vector<Vec3> points;
    for (int i = 0; i < kCount; ++i) points.push_back(EvenSphereDistribution::Calculate(kCount, i, 1.0f));
    for (int i = 0; i < kCount; ++i) {
        EXPECT_NEAR(glm::length(points[i]), 1.0f, 1e-5f) << "point " << i;
        // Heights step evenly from the top to the bottom.
        EXPECT_NEAR(points[i].z, 1.0f - 2.0f * i / (kCount - 1.0f), 1e-5f) << "point " << i;
    }
    // Each point's nearest neighbour is about as far as an even spread of kCount points allows (the cap of
    // area 4 pi / kCount has that angular size), with no clumps and no holes.
    const float even = std::sqrt(4.0f * 3.14159265f / kCount);
    float nearestMin = std::numeric_limits<float>::max(), nearestMax = 0.0f;
    // Compares each point with the 199 others, and keeps the smallest and the largest of the
    // nearest distances. The point itself has to be skipped, or each nearest distance would be 0.
    for (int i = 0; i < kCount; ++i) {
        float nearest = std::numeric_limits<float>::max();
        for (int j = 0; j < kCount; ++j)
            if (j != i) nearest = std::min(nearest, glm::distance(points[i], points[j]));
        nearestMin = std::min(nearestMin, nearest);
        nearestMax = std::max(nearestMax, nearest);
    }
    // For 200 points the even distance is about 0.25, so the nearest neighbours must lie between
    // about 0.125 and 0.376 away.
    EXPECT_GT(nearestMin, 0.5f * even);
    EXPECT_LT(nearestMax, 1.5f * even);
    EXPECT_FLOAT_EQ(EvenSphereDistribution::Ratio, 0.618003f);
}

// An index outside the range leads to a height off the unit sphere: index 5 of 4 gives 1 - 2 * 5 /
// 3, about -2.33, and index -1 gives about 1.67. The result is NaN, not a point clamped to a pole,
// so callers must keep the index from 0 to count - 1.
TEST(EvenSphereDistribution, AnIndexOutsideTheCountGivesNotANumber) {
    EXPECT_TRUE(std::isnan(EvenSphereDistribution::Calculate(4, 5, 1.0f).z));
    EXPECT_TRUE(std::isnan(EvenSphereDistribution::Calculate(4, -1, 1.0f).z));
}

TEST(DistributionTest, DrawsASmallSphereAtEachPointInWorldSpace) {
    engine::TestRuntime rt;
    engine::SceneObject* o = rt.Create("Distribution");
    o->GetTransform().SetPosition(Vec3(10, 0, 0));  // not applied to the points
    auto* test = o->AddComponent<DistributionTest>();
    test->m_count = 6;
    test->m_radius = 2.0f;
    auto& draw = rt.Rt().Get<engine::DebugDraw>();
    test->OnDrawGizmos(draw);
    ASSERT_EQ(draw.Lines().size() % 6, 0u);
    // Taken from the total instead of a fixed number, so the test does not depend on how finely a
    // sphere is drawn. The lines of one sphere follow each other, in the order of the points,
    // which is what the index i * perSphere + k relies on.
    const std::size_t perSphere = draw.Lines().size() / 6;
    for (int i = 0; i < 6; ++i) {
        const Vec3 centre = EvenSphereDistribution::Calculate(6, i, 2.0f);
        for (std::size_t k = 0; k < perSphere; ++k)
            EXPECT_NEAR(glm::distance(draw.Lines()[i * perSphere + k].from, centre), 0.1f, 1e-5f);
    }

    draw.Clear();
    // With a count of 1 the point is the origin whatever the radius, so the lines must start 0.1
    // from the origin and not 0.1 from a point 2 away.
    test->m_count = 1;
    test->OnDrawGizmos(draw);
    for (const auto& line : draw.Lines()) EXPECT_NEAR(glm::length(line.from), 0.1f, 1e-5f) << "one sphere, at the origin";
    rt.Step();
    EXPECT_TRUE(draw.Lines().empty()) << "a new frame starts without the last frame's shapes";
}

struct VectorCase {
    const char* name;
    // A plain pointer to a static function, so that different helpers with the same signature can
    // share one table.
    Vec4 (*fn)(const Vec4&);
    Vec4 in, expected;
};
void PrintTo(const VectorCase& c, std::ostream* os) { *os << c.name; }

class MathExtensionsCases : public ::testing::TestWithParam<VectorCase> {};

// Exact comparison is fine because the inputs and results are sums of powers of two, which floats
// hold without rounding.
TEST_P(MathExtensionsCases, GivesTheVector) {
    const VectorCase& c = GetParam();
    EXPECT_EQ(c.fn(c.in), c.expected);
}

// The fraction is what remains after cutting towards zero, so -1.25 gives -0.25; rounding down
// instead would give 0.75. The case with -0.0 expects 0.0 and passes because the two compare
// equal. The swizzle drops x and repeats w: (1, 2, 3, 4) becomes (2, 3, 4, 4).
INSTANTIATE_TEST_SUITE_P(
    Vectors, MathExtensionsCases,
    ::testing::Values(
        VectorCase{"FracKeepsTheSign", &MathExtensions::Frac, Vec4(1.5f, -1.25f, 2.0f, 0.75f), Vec4(0.5f, -0.25f, 0.0f, 0.75f)},
        VectorCase{"FracOfSmallValuesIsThemselves", &MathExtensions::Frac, Vec4(-0.5f, 0.0f, 0.25f, -0.0f),
                   Vec4(-0.5f, 0.0f, 0.25f, 0.0f)},
        VectorCase{"Yzww", &MathExtensions::yzww, Vec4(1, 2, 3, 4), Vec4(2, 3, 4, 4)}),
    [](const ::testing::TestParamInfo<VectorCase>& info) { return std::string(info.param.name); });

struct ParseCase {
    const char* name;
    const char* text;
    // Empty means the text must be refused. An optional keeps a refusal apart from a parsed 0.
    std::optional<int> expected;
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ToIntCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ToIntCases, ParsesOrRefuses) {
    const ParseCase& c = GetParam();
    engine::TestRuntime rt;
    // A refusal has to be logged as well as returned, with the text in quotes, so that empty text
    // can still be seen in the message.
    if (!c.expected) rt.ExpectError("StringExtentions -> ToInt: '" + std::string(c.text) + "'");
    EXPECT_EQ(StringExtentions::ToInt(c.text), c.expected);
}

// The two long numbers sit on either side of the largest 32-bit int: 2147483647 is parsed, and one
// more is refused instead of wrapping to a negative number. Blanks and a sign are accepted, but
// the rest of the text must be digits to the end.
INSTANTIATE_TEST_SUITE_P(
    ToInt, ToIntCases,
    ::testing::Values(ParseCase{"BlanksAroundAreAllowed", " 42 ", 42}, ParseCase{"ALeadingMinus", "-17", -17},
                      ParseCase{"ALeadingPlus", "+5", 5}, ParseCase{"TheLargest", "2147483647", 2147483647},
                      ParseCase{"ADecimalPointIsRefused", "4.2", std::nullopt},
                      ParseCase{"EmptyTextIsRefused", "", std::nullopt},
                      ParseCase{"TrailingLettersAreRefused", "12a", std::nullopt},
                      ParseCase{"OverflowIsRefused", "2147483648", std::nullopt}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TechArtTests

/*
 * Checks how the layout group places children along an animation curve, measured by arc length and
 * scaled to the group's rect. The expected values follow from sampling the curve at i / steps for
 * i below steps: 50 steps give 49 segments that end at 0.98, not at 1. The fixture builds the
 * group and its children but lays nothing out, so a test calls UpdateLayout and reads the anchored
 * positions, or asks GetPosition for a single point.
 */
#include "framework/ui/widgets/UICurveLayoutGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/testing/TestRuntime.h"
#include "engine/ui/RectTransform.h"

namespace FrameworkTests {
namespace {

using Korvo::Core::Ui::Scripts::Extensions::UICurveLayoutGroup;

// Suits lengths on the curve's own 0 to 1 scale. Positions across the rect are multiplied by 100,
// error included, so those checks allow 1e-2.
constexpr float kTol = 1e-4f;

// A group whose own rect runs from (0, 0) to (100, 50): pivot at the bottom-left corner.
struct CurveFixture {
    engine::TestRuntime rt;
    UICurveLayoutGroup* group = nullptr;
    std::vector<engine::RectTransform*> children;

    explicit CurveFixture(const engine::AnimationCurve& curve, int childCount = 0, int steps = 50) {
        engine::SceneObject* root = rt.Create("Stars");
        auto& rect = engine::EnsureRectTransform(*root);
        // With the pivot in this corner a position is simply the curve point times the size:
        // height 0.5 gives y = 25.
        rect.SetPivot({0.0f, 0.0f});
        rect.SetSizeDelta({100.0f, 50.0f});
        group = root->AddComponent<UICurveLayoutGroup>();
        group->SetAnimationCurve(curve);
        group->SetCurveStepsCount(steps);
        for (int i = 0; i < childCount; ++i) {
            engine::SceneObject* child = rt.Create("Star" + std::to_string(i), &root->GetTransform());
            children.push_back(&engine::EnsureRectTransform(*child));
        }
    }
};

// Three children leave two gaps, each 0.98 / 2 = 0.49 of arc length.
TEST(UICurveLayoutGroup, FlatCurveSpreadsThreeChildrenOverTheSampledSpan) {
    CurveFixture f(engine::AnimationCurve::Constant(0.0f, 1.0f, 0.5f), 3);
    EXPECT_NEAR(f.group->GetCurveLength(), 49.0f / 50.0f, kTol);
    f.group->UpdateLayout();
    // Parameters 0, 0.49 and 0.98 across the 100 wide rect, all at half of the 50 high rect.
    const float xs[] = {0.0f, 49.0f, 98.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(f.children[i]->AnchoredPosition().x, xs[i], 1e-2f) << i;
        EXPECT_NEAR(f.children[i]->AnchoredPosition().y, 25.0f, kTol) << i;
    }
}

// A lone child has no gap to divide the length by and goes to the fixed arc length 0.5. Here that
// is t = 0.354, or about (35.4, 17.7), while half of the full length 1.386 would be 0.693.
TEST(UICurveLayoutGroup, SingleChildSitsAtArcLengthHalfNotAtTheMiddle) {
    // A rising line is √2 times longer than it is wide, so arc length 0.5 is short of the middle.
    CurveFixture f(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), 1);
    EXPECT_NEAR(f.group->GetCurveLength(), 49.0f / 50.0f * std::sqrt(2.0f), kTol);
    f.group->UpdateLayout();
    const float t = 0.5f / std::sqrt(2.0f);
    EXPECT_NEAR(f.children[0]->AnchoredPosition().x, t * 100.0f, 1e-2f);
    EXPECT_NEAR(f.children[0]->AnchoredPosition().y, t * 50.0f, 1e-2f);
}

TEST(UICurveLayoutGroup, InactiveChildrenAreSkippedAndKeepTheirPositions) {
    CurveFixture f(engine::AnimationCurve::Constant(0.0f, 1.0f, 0.5f), 3);
    // A position outside the rect, which no point of this curve could produce, so any write by the
    // layout would show.
    f.children[1]->SetAnchoredPosition({-7.0f, -9.0f});
    f.children[1]->Object().SetActive(false);
    f.group->UpdateLayout();
    EXPECT_NEAR(f.children[0]->AnchoredPosition().x, 0.0f, 1e-2f);
    EXPECT_NEAR(f.children[2]->AnchoredPosition().x, 98.0f, 1e-2f);  // two active children: the ends
    EXPECT_EQ(f.children[1]->AnchoredPosition(), engine::Vec2(-7.0f, -9.0f));
}

// Frames pass without a call to UpdateLayout. A layout would have moved the second child to (98,
// 25).
TEST(UICurveLayoutGroup, LayoutChangesOnlyWhenAsked) {
    CurveFixture f(engine::AnimationCurve::Constant(0.0f, 1.0f, 0.5f), 2);
    f.children[1]->SetAnchoredPosition({3.0f, 4.0f});
    f.rt.Step(3);
    EXPECT_EQ(f.children[1]->AnchoredPosition(), engine::Vec2(3.0f, 4.0f));
}

// The length is in curve units, the expected point in rect units.
struct PositionCase {
    const char* name;
    bool hasCurve;
    int steps;
    float length;
    engine::Vec2 expected;
};
void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }

class CurvePositionTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(CurvePositionTest, WalksTheSegmentsToTheArcLength) {
    const PositionCase& c = GetParam();
    // The curve is flat at 0.2, so y is 0.2 * 50 = 10 wherever a point is found. No children are
    // needed, as GetPosition works from the curve alone.
    CurveFixture f(c.hasCurve ? engine::AnimationCurve::Linear(0.0f, 0.2f, 1.0f, 0.2f) : engine::AnimationCurve(), 0,
                   c.steps);
    const engine::Vec2 p = f.group->GetPosition(c.length);
    EXPECT_NEAR(p.x, c.expected.x, 1e-2f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-2f);
}

// Length 0.25 is 12 whole segments of 0.02 plus half of the next, hence x = 25. A length past the
// sampled end gives (0, 0) instead of stopping at the last point. One step makes a single sample
// and no segment, so even length 0 yields (0, 0) there, unlike the Start case with y = 10.
INSTANTIATE_TEST_SUITE_P(
    UICurveLayoutGroup, CurvePositionTest,
    ::testing::Values(PositionCase{"Start", true, 50, 0.0f, {0.0f, 10.0f}},
                      PositionCase{"InsideASegment", true, 50, 0.25f, {25.0f, 10.0f}},
                      PositionCase{"EndOfTheSampledCurve", true, 50, 0.98f, {98.0f, 10.0f}},
                      PositionCase{"BeyondTheCurve", true, 50, 2.0f, {0.0f, 0.0f}},
                      PositionCase{"TenSteps", true, 10, 0.9f, {90.0f, 10.0f}},
                      PositionCase{"NoCurve", false, 50, 0.25f, {0.0f, 0.0f}},
                      PositionCase{"OneStep", true, 1, 0.0f, {0.0f, 0.0f}},
                      PositionCase{"NoSteps", true, 0, 0.0f, {0.0f, 0.0f}}),
    [](const ::testing::TestParamInfo<PositionCase>& info) { return std::string(info.param.name); });

// Each temporary fixture lives until its full expression ends, so the group pointer is still valid
// when the length is read.
TEST(UICurveLayoutGroup, NoCurveOrTooFewStepsHasNoLength) {
    EXPECT_EQ(CurveFixture(engine::AnimationCurve()).group->GetCurveLength(), 0.0f);
    EXPECT_EQ(CurveFixture(engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f), 0, 1).group->GetCurveLength(), 0.0f);
}

}  // namespace
}  // namespace FrameworkTests

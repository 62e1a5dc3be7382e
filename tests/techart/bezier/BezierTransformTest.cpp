// The path's evaluation and movement: progress, the distance walk and its step rule, the follower with its
// sideways offset, the rotation chain world = T * P * L and its inverse, the pose's scale, and the index checks
// that refuse bad input before anything changes.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "techart/bezier/BezierFixture.h"
#include "techart/bezier/BezierMovementController.h"

namespace TechArtTests {
namespace {

using Korvo::TechArt::Tools::BezierTool::Base::BezierMovementController;
using Korvo::TechArt::Tools::BezierTool::Data::MovementData;
using engine::Quat;
using engine::Vec3;
namespace math = engine::math;

// Needs a path with at least one segment, because the optional is unpacked without a check. On the
// default path the point asked for is the first anchor itself, so the pose comes back at segment
// index 0 with t = 0, and the distances in the tests below count from z = -1.
MovementData StartPose(Korvo::TechArt::Tools::BezierTool::Base::BezierTransform& path) {
    return *path.GetMovementData(Vec3(0, 0, -1));
}

// The stop is pinned from both sides: the sample reached lies at least 2 from the start, and the
// sample one step earlier lies less than 2 from it. A walk that stops a step late fails the second
// check, one that stops early fails the first. The walk ends on a sample and does not interpolate
// to the exact distance.
TEST_F(BezierPath, MovingByTwoStopsAtTheFirstSampleWhoseChordsReachTwo) {
    const MovementData start = StartPose(Evaluator());
    EXPECT_EQ(start.Interpolation.Index, 0);
    EXPECT_EQ(start.Interpolation.Value, 0.0f);
    const std::optional<MovementData> moved = Evaluator().Move(start, 2.0f, 0.1f);
    ASSERT_TRUE(moved.has_value());
    const float value = moved->Interpolation.Value;
    // The first segment runs from z = -1 to 4, so a distance of 2 ends well inside it and the
    // index must not change.
    EXPECT_EQ(moved->Interpolation.Index, 0);
    // The segment is straight along z, so the summed chords are the distance from z = -1.
    EXPECT_GE(moved->Point.Position.z + 1.0f, 2.0f - 1e-5f);
    EXPECT_LT(Evaluator().GetWorldPosition(0, value - 0.1f)->z + 1.0f, 2.0f);
    EXPECT_TRUE(Near(moved->Point.Position, *Evaluator().GetWorldPosition(0, value)));
    // Progress is the segment's ordinal plus t, divided by the two segments, so t = 0.4 on the
    // first segment would give 0.2.
    EXPECT_FLOAT_EQ(moved->TotalProgress, (0.0f + value) / 2.0f);
}

// The whole path is 10 long, so a distance of 100 runs out of samples. That is not an error: the
// walk returns the last pose it can reach.
TEST_F(BezierPath, MovingPastTheEndStopsAtTheLastAnchor) {
    const std::optional<MovementData> moved = Evaluator().Move(StartPose(Evaluator()), 100.0f, 0.1f);
    ASSERT_TRUE(moved.has_value());
    // The end is reported as t = 1 on the segment that starts at point 3, not as t = 0 at point 6,
    // because an index names the first anchor of a segment and point 6 starts none. Total progress
    // is then (1 + 1) / 2 = 1.
    EXPECT_EQ(moved->Interpolation.Index, 3);
    EXPECT_EQ(moved->Interpolation.Value, 1.0f);
    EXPECT_TRUE(Near(moved->Point.Position, Vec3(0, 0, 9)));
    EXPECT_FLOAT_EQ(moved->TotalProgress, 1.0f);
    // Moving on from there stays there.
    const std::optional<MovementData> again = Evaluator().Move(*moved, 5.0f, 0.1f);
    EXPECT_TRUE(Near(again->Point.Position, Vec3(0, 0, 9)));
}

TEST_F(BezierPath, MovingOnFromASegmentsEndSkipsTheNextSegmentsStart) {
    // From the first segment's end the walk crosses over with t = step, then takes its next step: the first
    // sample of the second segment lies at twice the step.
    MovementData pose = StartPose(Evaluator());
    // Value and position are changed together so that they describe the same place: t = 1 on the
    // first segment is the anchor at z = 4. The index stays 0, so the walk itself has to cross to
    // the next segment.
    pose.Interpolation.Value = 1.0f;
    pose.Point.Position = Vec3(0, 0, 4);
    const std::optional<MovementData> moved = Evaluator().Move(pose, 0.5f, 0.25f);
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->Interpolation.Index, 3);
    // The exact comparison holds because 0.25 + 0.25 has no rounding error in a float. The
    // distance of 0.5 is already covered at this sample, so the walk ends here instead of going on
    // to 0.75.
    EXPECT_EQ(moved->Interpolation.Value, 0.5f);
    EXPECT_TRUE(Near(moved->Point.Position, *Evaluator().GetWorldPosition(3, 0.5f)));
}

struct StepCase {
    const char* name;
    float step;
    const char* error;  // null when the step is accepted
};
// GoogleTest finds this overload by argument lookup and prints the case by its name. Without it a
// failure would show the struct as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

// BezierPath already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class MoveSteps : public BezierPath, public ::testing::WithParamInterface<StepCase> {};

// The same distance is asked for in each case, so the step alone decides the outcome: a refused
// step gives an empty optional and a logged error, an accepted one gives a pose.
TEST_P(MoveSteps, AreCheckedFirst) {
    const StepCase& c = GetParam();
    if (c.error) rt.ExpectError(c.error);
    EXPECT_EQ(Evaluator().Move(StartPose(Evaluator()), 1.0f, c.step).has_value(), c.error == nullptr);
}

// Two cases need more than a plain range test. NaN makes both step <= 0 and step > 1 false, so it
// has to be caught separately. 1e-9 lies inside the range, but adding it to a float t near 1 gives
// the same t again, so a walk with it would stop advancing. The upper end 1 is accepted and
// samples a segment at its ends.
INSTANTIATE_TEST_SUITE_P(
    Move, MoveSteps,
    ::testing::Values(StepCase{"ZeroIsRefused", 0.0f, "Step is out of it's range (0, 1): 0!"},
                      StepCase{"AboveOneIsRefused", 1.5f, "Step is out of it's range (0, 1): 1.5!"},
                      StepCase{"NegativeIsRefused", -0.1f, "Step is out of it's range (0, 1): -0.1!"},
                      StepCase{"NotANumberIsRefused", std::numeric_limits<float>::quiet_NaN(),
                               "Step is out of it's range (0, 1): NaN!"},
                      StepCase{"TooSmallToMoveIsRefused", 1e-9f, "Step is out of it's range (0, 1): 1E-09!"},
                      StepCase{"OneIsAccepted", 1.0f, nullptr}, StepCase{"ATenthIsAccepted", 0.1f, nullptr}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// Building the controller already moves the follower: its sideways distance of 3 is dropped, not
// kept as an offset, and it lands on the path at x = 0. The tolerance along z is wider than the
// one for x because the place on the path is found approximately.
TEST_F(BezierPath, TheFollowerTakesTheNearestPoseAndMovesWithItsOffset) {
    engine::SceneObject* follower = rt.Create("Follower");
    follower->GetTransform().SetPosition(Vec3(3, 0, 0.2f));
    follower->GetTransform().SetLocalScale(Vec3(2.0f));
    BezierMovementController controller(*path, *follower);
    // Nearest to z = 0.2 on the first segment; the path runs along +z, so the pose looks along +z.
    const Vec3 on = controller.GetMovementData().Point.Position;
    EXPECT_NEAR(on.x, 0.0f, 1e-5f);
    EXPECT_NEAR(on.z, 0.2f, 0.05f);
    EXPECT_TRUE(Near(follower->GetTransform().Position(), on));

    // The x and y parts of the argument are added to the sideways offset and the z part is the
    // distance along the path. Here z is 0, so the path point stays and the pose's right axis,
    // world +x on this path, carries the 0.5.
    ASSERT_TRUE(controller.Move(Vec3(0.5f, 0.0f, 0.0f), 0.1f));
    EXPECT_TRUE(Near(controller.GetMovementData().Point.Position, on)) << "no distance: the same path point";
    EXPECT_TRUE(Near(follower->GetTransform().Position(), on + Vec3(0.5f, 0, 0)));
    EXPECT_EQ(follower->GetTransform().LocalScale(), Vec3(2.0f)) << "the scale is left alone";
}

// Each refused call also brings a sideways part that would be valid on its own. If the controller
// stored the offset before checking the distance and the step, the zero offset expected at the end
// would be lost.
TEST_F(BezierPath, TheFollowersMoveChecksEverythingBeforeChangingAnything) {
    engine::SceneObject* follower = rt.Create("Follower");
    BezierMovementController controller(*path, *follower);
    const Vec3 before = follower->GetTransform().Position();

    rt.ExpectError("Distance (dP.z = -1) can't be negative!");
    EXPECT_FALSE(controller.Move(Vec3(0.5f, 0.0f, -1.0f), 0.1f));
    rt.ExpectError("Step is out of it's range (0, 1): 2!");
    // The distance is valid this time, so the refusal has to come from the step, which a
    // controller could easily notice only after it has changed its offset.
    EXPECT_FALSE(controller.Move(Vec3(0.5f, 0.5f, 1.0f), 2.0f));
    EXPECT_EQ(controller.Offset(), Vec3(0.0f)) << "a refused move keeps the offset";
    EXPECT_EQ(follower->GetTransform().Position(), before);
}

// The object, the path and the anchors turn about different axes. Rotations about different axes
// do not commute, so a missing factor, a doubled one or a wrong order in T * P * L changes the
// result.
TEST_F(BezierPath, WorldRotationsApplyTheObjectsRotationOnceAndReadBackExactly) {
    object->GetTransform().SetRotation(math::AngleAxis(90.0f, Vec3(0, 1, 0)));
    // The rotation list has one entry per anchor, not per point: entries 0, 1 and 2 belong to
    // points 0, 3 and 6. At t = 0.5 on the first segment the local part is the blend of entries 0
    // and 1.
    path->Rotations()[0] = math::AngleAxis(30.0f, Vec3(0, 0, 1));
    path->Rotations()[1] = math::AngleAxis(-40.0f, Vec3(1, 0, 0));
    const Quat t = object->GetTransform().Rotation();
    const Quat p = *Evaluator().GetPathRotation(0, 0.5f);
    const Quat l = math::Lerp(path->Rotations()[0], path->Rotations()[1], 0.5f);
    EXPECT_TRUE(SameRotation(*Evaluator().GetWorldRotation(0, 0.5f), t * p * l));
    EXPECT_TRUE(SameRotation(*Evaluator().WorldToLocalRotation(0, 0.5f, t * p * l), l));

    // A world rotation given to an anchor comes back as that anchor's world rotation.
    const Quat wanted = math::Euler(10.0f, 20.0f, 30.0f);
    ASSERT_TRUE(Evaluator().SetControlRotation(3, wanted));
    EXPECT_TRUE(SameRotation(*Evaluator().GetWorldRotation(3, 0.0f), wanted));
    // Point 6 starts no segment, but rotations can still be set and read there, unlike positions
    // and scales, which are refused at that index.
    ASSERT_TRUE(Evaluator().SetControlRotation(6, wanted));
    EXPECT_TRUE(SameRotation(*Evaluator().GetWorldRotation(6, 0.0f), wanted)) << "the last anchor too";
}

// Between point 3 and point 6 the turns of 40 and 80 degrees about one axis blend to 60 at t =
// 0.5. At point 6 there is no following entry to blend with, so its own rotation stands at both
// ends and t = 0.3 makes no difference.
TEST_F(BezierPath, ControlRotationsBlendTheAnchorsAndTheLastAnchorUsesItsOwnTwice) {
    path->Rotations()[1] = math::AngleAxis(40.0f, Vec3(0, 1, 0));
    path->Rotations()[2] = math::AngleAxis(80.0f, Vec3(0, 1, 0));
    EXPECT_TRUE(SameRotation(*Evaluator().GetControlRotation(3, 1.0f), path->Rotations()[2]));
    EXPECT_TRUE(SameRotation(*Evaluator().GetControlRotation(3, 0.5f), math::AngleAxis(60.0f, Vec3(0, 1, 0))));
    EXPECT_TRUE(SameRotation(*Evaluator().GetControlRotation(6, 0.3f), path->Rotations()[2]));
}

// With an object scale of 2 and anchor scales of 1 and 3, the world scale runs from 2 to 6 along
// the first segment. Applying the object's scale twice would give 4 and 12.
TEST_F(BezierPath, APosesScaleCarriesTheObjectsScaleOnce) {
    object->GetTransform().SetLocalScale(Vec3(2.0f));
    path->Scales()[0] = Vec3(1.0f);
    path->Scales()[1] = Vec3(3.0f);
    const std::optional<MovementData> pose = Evaluator().GetMovementData(Vec3(0, 0, -1));
    ASSERT_TRUE(pose.has_value());
    EXPECT_TRUE(Near(pose->Point.Scale, Vec3(2.0f)));
    EXPECT_TRUE(Near(*Evaluator().GetWorldScale(0, 1.0f), Vec3(6.0f)));
    // Writing goes the other way and divides by the object's scale: a world scale of 4 is stored
    // as 4 / 2 = 2, in entry 1 because point 3 is the second anchor.
    ASSERT_TRUE(Evaluator().SetControlScale(3, Vec3(4.0f)));
    EXPECT_TRUE(Near(path->Scales()[1], Vec3(2.0f))) << "a world scale is stored in the path's own space";
}

TEST_F(BezierPath, TotalProgressAndTheNearestSampleOverThePath) {
    EXPECT_FLOAT_EQ(*Evaluator().GetTotalProgress(3, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(*Evaluator().GetTotalProgress(0, 0.5f), 0.25f);
    // The point lies 1 beside the path. At z = 8 it is level with the second segment, between the
    // anchors at 4 and 9, so the index is 3. The position check allows 0.1 because the answer is a
    // sample and not an exact projection.
    const auto at = Evaluator().GetInterpolation(Vec3(1, 0, 8));
    EXPECT_EQ(at.Index, 3);
    EXPECT_TRUE(Near(*Evaluator().GetPosition(3, at.Value), Vec3(0, 0, 8), 0.1f));
    EXPECT_TRUE(Near(*Evaluator().GetTangent(3, Vec3(0, 0, 8)), Vec3(0, 0, 1)));
}

// A single point is an anchor but no segment. The nearest-place query still answers with index 0
// and t = 0, while the full pose is refused with an error, so a caller must check the optional.
// The three lists are cut down together to keep one rotation and one scale for the one anchor.
TEST(BezierTransform, APathWithoutASegmentAnswersTheOriginAndRefusesTheRest) {
    engine::TestRuntime rt;
    auto* path = rt.Create("Path")->AddComponent<Korvo::TechArt::Tools::BezierTool::Data::BezierData>();
    path->Points() = {Vec3(1, 2, 3)};
    path->Rotations() = {Quat(1, 0, 0, 0)};
    path->Scales() = {Vec3(1.0f)};
    const auto at = path->BezierTransform()->GetInterpolation(Vec3(0.0f));
    EXPECT_EQ(at.Index, 0);
    EXPECT_EQ(at.Value, 0.0f);
    rt.ExpectError("BezierTransform -> GetMovementData: 1 points are not a path");
    EXPECT_FALSE(path->BezierTransform()->GetMovementData(Vec3(0.0f)).has_value());
}

struct IndexCase {
    const char* name;
    // The path is passed in as an argument because the cases are built before a fixture exists to
    // take it from. The call returns true when the path accepted the index.
    std::function<bool(Korvo::TechArt::Tools::BezierTool::Base::BezierTransform&)> call;
    const char* error;
};
void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.name; }

class BadIndices : public BezierPath, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(BadIndices, AreRefusedWithoutAChange) {
    const IndexCase& c = GetParam();
    // Plain auto makes copies of the lists, so the comparisons after the call are against the old
    // contents and not against the path itself.
    const auto points = path->Points();
    const auto rotations = path->Rotations();
    const auto scales = path->Scales();
    rt.ExpectError(c.error);
    EXPECT_FALSE(c.call(Evaluator()));
    EXPECT_EQ(path->Points(), points);
    EXPECT_EQ(path->Rotations(), rotations);
    EXPECT_EQ(path->Scales(), scales);
}

using Path = Korvo::TechArt::Tools::BezierTool::Base::BezierTransform;
// The seven points have anchors at 0, 3 and 6, and segments start at 0 and 3. Index -3 and index 9
// are multiples of three, so a remainder test alone would let them through; the range has to be
// checked as well. Positions may be set at any of the seven points, rotations and scales at
// anchors alone.
INSTANTIATE_TEST_SUITE_P(
    Evaluation, BadIndices,
    ::testing::Values(
        IndexCase{"APositionBetweenAnchors", [](Path& p) { return p.GetPosition(1, 0.5f).has_value(); },
                  "BezierTransform -> GetPosition: index 1 is not the first anchor of a segment of the 7 points!"},
        IndexCase{"APositionAtTheLastAnchor", [](Path& p) { return p.GetWorldPosition(6, 0.5f).has_value(); },
                  "BezierTransform -> GetWorldPosition: index 6"},
        IndexCase{"ANegativeSegment", [](Path& p) { return p.GetT(-3, Vec3(0.0f)).has_value(); },
                  "BezierTransform -> GetT: index -3"},
        IndexCase{"AScaleAtTheLastAnchor", [](Path& p) { return p.GetWorldScale(6, 0.0f).has_value(); },
                  "BezierTransform -> GetWorldScale: index 6"},
        IndexCase{"ARotationPastTheAnchors", [](Path& p) { return p.GetControlRotation(9, 0.0f).has_value(); },
                  "BezierTransform -> GetControlRotation: index 9"},
        IndexCase{"AControlPositionPastTheList", [](Path& p) { return p.SetControlPosition(7, Vec3(1.0f)); },
                  "BezierTransform -> SetControlPosition: index 7 is outside the 7 points!"},
        IndexCase{"AControlRotationOnAControl", [](Path& p) { return p.SetControlRotation(4, Quat(1, 0, 0, 0)); },
                  "BezierTransform -> SetControlRotation: index 4 is not an anchor"},
        IndexCase{"AControlScalePastTheList", [](Path& p) { return p.SetControlScale(9, Vec3(1.0f)); },
                  "BezierTransform -> SetControlScale: index 9 is not an anchor"},
        IndexCase{"AMoveFromAControl",
                  [](Path& p) {
                      // Index 2 is a control point inside the first segment, so there is no
                      // segment for the walk to start from. Distance and step are ones the other
                      // tests show to be valid.
                      MovementData d;
                      d.Interpolation.Index = 2;
                      return p.Move(d, 1.0f, 0.1f).has_value();
                  },
                  "BezierTransform -> Move: index 2"}),
    [](const ::testing::TestParamInfo<IndexCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TechArtTests

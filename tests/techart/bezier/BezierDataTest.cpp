// The path component: its editor reset, the first point, the change notification, and the walk through every
// segment in equal parameter steps (9 steps of 0.1 per segment: the tenth single-precision sum passes 1).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "techart/bezier/BezierFixture.h"

namespace TechArtTests {
namespace {

using Korvo::TechArt::Tools::BezierTool::Data::BezierData;
using engine::Quat;
using engine::Vec3;

// A path of n segments holds 3n + 1 points, here 7 for two, with anchors at 0, 3 and 6 and one
// rotation and scale per anchor.
TEST_F(BezierPath, TheResetGivesTwoStraightSegmentsAndTheEvaluatorFollowsIt) {
    EXPECT_EQ(path->Points().size(), 7u);
    EXPECT_EQ(path->Rotations().size(), 3u);
    EXPECT_EQ(path->Scales().size(), 3u);
    EXPECT_EQ(path->Points()[3], Vec3(0, 0, 4));
    EXPECT_EQ(path->Scales()[2], Vec3(1.0f));
    // The evaluator was made when the object was created, before the reset, and reads the reset lists.
    ASSERT_NE(path->BezierTransform(), nullptr);
    // A segment is named by the index of its first anchor, so segment 3 at t = 1 ends on point 6.
    EXPECT_TRUE(Near(*Evaluator().GetPosition(3, 1.0f), Vec3(0, 0, 9)));
    EXPECT_EQ(path->Start(), Vec3(0, 0, -1));
}

// Adding the component does not fill the lists; without Reset the path has no points.
TEST(BezierData, StartOfAnEmptyPathIsRefused) {
    engine::TestRuntime rt;
    auto* path = rt.Create("Path")->AddComponent<BezierData>();
    rt.ExpectError("BezierData -> Start: points is empty!");
    EXPECT_FALSE(path->Start().has_value());
}

TEST_F(BezierPath, ListenersAreCalledInSubscriptionOrderAndMayLeaveWhileCalled) {
    path->PushChanges();  // no listener: nothing happens
    std::vector<std::string> calls;
    int second = 0;
    const int first = path->SubscribeOnChanges([&] {
        calls.push_back("first");
        // `second` is captured by reference because its id is not known until the next
        // subscription. Leaving during the call must drop the listener that is still waiting
        // without skipping the third.
        path->UnsubscribeOnChanges(second);
    });
    second = path->SubscribeOnChanges([&] { calls.push_back("second"); });
    path->SubscribeOnChanges([&] { calls.push_back("third"); });
    path->PushChanges();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    path->UnsubscribeOnChanges(first);
    calls.clear();
    path->PushChanges();
    EXPECT_EQ(calls, (std::vector<std::string>{"third"}));
}

struct Visit {
    int segment;
    Vec3 position;
};

// The end of a segment is handed out when a sum hits 1 exactly, as with steps of 0.5, and is left
// out when the sums jump over it.
TEST_F(BezierPath, MoveThroughHandsOutNineStepsOfATenthPerSegmentAndNeverTheStart) {
    std::vector<Visit> visits;
    ASSERT_TRUE(path->MoveThrough(0.1f, [&](int segment, const Vec3& p, const Quat&, const Vec3& scale) {
        visits.push_back({segment, p});
        EXPECT_EQ(scale, Vec3(1.0f));
    }));
    ASSERT_EQ(visits.size(), 18u);
    // Summed in single precision as the walk does; i * 0.1f could round differently.
    float t = 0.0f;
    for (int i = 0; i < 9; ++i) {
        t += 0.1f;
        EXPECT_EQ(visits[i].segment, 0);
        EXPECT_EQ(visits[9 + i].segment, 3);
        EXPECT_TRUE(Near(visits[i].position, *Evaluator().GetPosition(0, t)));
    }
    EXPECT_GT(t + 0.1f, 1.0f) << "the tenth sum passes 1, so a segment's end is not handed out";

    visits.clear();
    path->MoveThrough(0.5f, [&](int segment, const Vec3& p, const Quat&, const Vec3&) { visits.push_back({segment, p}); });
    ASSERT_EQ(visits.size(), 4u) << "0.5 and 1 hit exactly";
    EXPECT_TRUE(Near(visits[1].position, Vec3(0, 0, 4)));
    EXPECT_TRUE(Near(visits[3].position, Vec3(0, 0, 9)));
}

TEST_F(BezierPath, MoveThroughRefusesAStepThatDoesNotMove) {
    int calls = 0;
    // One expected text covers all three refusals.
    rt.ExpectError("BezierData -> MoveThrough: the step");
    EXPECT_FALSE(path->MoveThrough(0.0f, [&](int, const Vec3&, const Quat&, const Vec3&) { ++calls; }));
    EXPECT_FALSE(path->MoveThrough(-0.5f, [&](int, const Vec3&, const Quat&, const Vec3&) { ++calls; }));
    // Positive, but too small to change a single-precision t once it has grown, so a walk with it
    // would never reach 1.
    EXPECT_FALSE(path->MoveThrough(1e-9f, [&](int, const Vec3&, const Quat&, const Vec3&) { ++calls; }));
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace TechArtTests

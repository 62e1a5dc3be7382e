#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A Catmull-Rom path passes every waypoint and bends between them; the straight path of the same points does
// not leave the segments.
TEST(PathTween, ACatmullRomPathPassesItsPointsAndBendsBetweenThem) {
    TestRuntime rt(0.05f);
    Transform& curved = rt.Create("Curved")->GetTransform();
    Transform& straight = rt.Create("Straight")->GetTransform();
    const std::vector<Vec3> points = {Vec3(1, 1, 0), Vec3(2, 0, 0)};
    Tweens(rt).PathTo(curved, points, 1.0f, PathType::CatmullRom, 10).SetEase(Ease::Linear);
    Tweens(rt).PathTo(straight, points, 1.0f, PathType::Linear).SetEase(Ease::Linear);
    float highest = 0.0f;
    bool passedMiddle = false;
    for (int i = 0; i < 20; ++i) {
        rt.Step(1);
        highest = std::max(highest, curved.Position().y);
        // The straight path is exactly at the corner halfway; the spline's even speed brings it close there.
        if (glm::length(curved.Position() - Vec3(1, 1, 0)) < 0.08f) passedMiddle = true;
        EXPECT_LE(straight.Position().y, 1.0f + 1e-5f);
    }
    EXPECT_TRUE(passedMiddle);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(curved.Position(), Vec3(2, 0, 0)) << "lands exactly on the last point";
    EXPECT_EQ(straight.Position(), Vec3(2, 0, 0));
}

// The spline runs through the corner in a curve (no kink): a quarter of the way it is above the straight line.
TEST(PathTween, TheSplineRoundsTheCornerAndTheResolutionOnlySetsTheSpeed) {
    TestRuntime rt(0.25f);
    Vec2 fine(0.0f), coarse(0.0f);
    const std::vector<Vec2> points = {Vec2(1, 1), Vec2(2, 0)};
    Tweens(rt).Path([&] { return fine; }, [&](const Vec2& v) { fine = v; }, points, 1.0f, PathType::CatmullRom, 20)
        .SetEase(Ease::Linear);
    Tweens(rt).Path([&] { return coarse; }, [&](const Vec2& v) { coarse = v; }, points, 1.0f, PathType::CatmullRom, 1)
        .SetEase(Ease::Linear);
    rt.Step(1);
    EXPECT_GT(fine.y, fine.x) << "above the straight line y = x of the first segment";
    // One piece per segment: the polyline is the chords, halfway along the first chord.
    EXPECT_NEAR(coarse.x, 0.5f, 1e-4f);
    EXPECT_NEAR(coarse.y, 0.5f, 1e-4f);
    rt.Step(3);
    EXPECT_EQ(fine, Vec2(2, 0));
    EXPECT_EQ(coarse, Vec2(2, 0));
}

TEST(PathTween, APathStartsFromTheValueAtItsStartAndDiesWithItsObject) {
    TestRuntime rt(0.25f);
    SceneObject* object = rt.Create("A");
    Transform& a = object->GetTransform();
    a.SetPosition(Vec3(0, 0, 0));
    Tween path = Tweens(rt).PathTo(a, {Vec3(4, 0, 0)}, 1.0f, PathType::CatmullRom).SetEase(Ease::Linear);
    a.SetPosition(Vec3(2, 0, 0));  // moved before the first update: the path starts here
    rt.Step(2);
    ExpectNear(a.Position(), Vec3(3, 0, 0));
    Destroy(object);
    rt.Step(1);
    EXPECT_FALSE(path.IsActive());
}

// A shake swings the value about its start, shrinking with fade-out, and puts it back exactly at the end.
TEST(ShakeTween, SwingsAboutTheStartAndComesBackExactly) {
    TestRuntime rt(0.01f);
    Transform& a = rt.Create("A")->GetTransform();
    a.SetLocalPosition(Vec3(1, 2, 3));
    Tweens(rt).ShakePosition(a, 1.0f, Vec3(0.5f, 0.5f, 0.0f), 10, 90.0f, true);
    float early = 0.0f, late = 0.0f;
    for (int i = 0; i < 99; ++i) {
        rt.Step(1);
        const Vec3 offset = a.LocalPosition() - Vec3(1, 2, 3);
        EXPECT_LE(std::abs(offset.x), 0.5f + 1e-4f);
        EXPECT_LE(std::abs(offset.y), 0.5f + 1e-4f);
        EXPECT_NEAR(offset.z, 0.0f, 1e-5f) << "no strength along z";
        if (i < 30) early = std::max(early, glm::length(offset));
        if (i > 80) late = std::max(late, glm::length(offset));
    }
    EXPECT_GT(early, 0.2f);
    EXPECT_LT(late, early * 0.5f) << "fades out";
    rt.Step(2);
    EXPECT_EQ(a.LocalPosition(), Vec3(1, 2, 3));
}

TEST(ShakeTween, APlaneShakeAndARotationShakeEndWhereTheyStarted) {
    TestRuntime rt(0.05f);
    Vec2 anchored(10.0f, 20.0f);
    int moves = 0;
    Tweens(rt).Shake([&] { return anchored; },
                     [&](const Vec2& v) {
                         anchored = v;
                         ++moves;
                     },
                     0.5f, Vec2(8.0f, 8.0f), 20, 45.0f, false);
    Transform& b = rt.Create("B")->GetTransform();
    b.SetLocalRotation(math::Euler(Vec3(0, 30, 0)));
    Tweens(rt).ShakeRotation(b, 0.5f, Vec3(0, 0, 15), 10);
    rt.Step(4);
    EXPECT_NE(anchored, Vec2(10.0f, 20.0f));
    EXPECT_LE(glm::length(anchored - Vec2(10.0f, 20.0f)), 8.0f * std::sqrt(2.0f) + 1e-3f);
    rt.Step(8);
    EXPECT_EQ(anchored, Vec2(10.0f, 20.0f));
    EXPECT_GT(moves, 5);
    EXPECT_LT(math::Angle(b.LocalRotation(), math::Euler(Vec3(0, 30, 0))), 0.01f);
}

// Shakes draw from the runtime's generator: the same seed gives the same swings.
TEST(ShakeTween, TheSameSeedGivesTheSameSwings) {
    auto run = [](int seed) {
        TestRuntime rt(0.05f);
        rt.Rt().Rng().InitState(seed);
        Vec3 v(0.0f);
        Tweens(rt).Shake([&] { return v; }, [&](const Vec3& x) { v = x; }, 1.0f, Vec3(1.0f), 10);
        rt.Step(3);
        return v;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

// Insert places a tween at a time of its own on the sequence's timeline, beside what is appended.
TEST(SequenceInsert, AnInsertedTweenRunsAtItsOwnTimeBesideTheAppendedOnes) {
    TestRuntime rt(0.25f);
    float moved = 0.0f, scaled = 0.0f;
    Sequence s = Tweens(rt).NewSequence();
    s.Append(Tweens(rt).To([&] { return moved; }, [&](const float& v) { moved = v; }, 1.0f, 1.0f).SetEase(Ease::Linear));
    s.Insert(0.0f, Tweens(rt).To([&] { return scaled; }, [&](const float& v) { scaled = v; }, 2.0f, 1.0f)
                       .SetEase(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)));
    s.AppendInterval(1.0f);
    rt.Step(2);
    EXPECT_NEAR(moved, 0.5f, 1e-5f);
    EXPECT_NEAR(scaled, 1.0f, 1e-5f) << "the authored curve eases the inserted tween";
    rt.Step(2);
    EXPECT_EQ(moved, 1.0f);
    EXPECT_EQ(scaled, 2.0f);
    EXPECT_TRUE(s.IsActive()) << "the interval still runs";
}

}  // namespace
}  // namespace engine

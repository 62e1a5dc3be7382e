/*
 * Moves, turns, scales and recolours things over a few quarter-second frames and compares them
 * with positions worked out by hand. Most cases use linear easing, so that half the time means
 * half the way. The transform tweens take their start from the transform itself and are tied both
 * to it, as the key for killing them, and to its object, whose destruction ends them. Rotations
 * are compared by the angle between them, because different Euler triples can describe the same
 * one.
 */
#include <gtest/gtest.h>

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

// Same rotation, whatever the Euler angles look like.
void ExpectSameRotation(const Quat& actual, const Quat& expected, float degrees = 0.05f) {
    EXPECT_LT(math::Angle(actual, expected), degrees);
}

TEST(TransformTween, MovesInWorldAndLocalSpace) {
    TestRuntime rt(0.25f);
    SceneObject* parent = rt.Create("Parent");
    parent->GetTransform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    Transform& a = rt.Create("A", &parent->GetTransform())->GetTransform();
    Transform& b = rt.Create("B", &parent->GetTransform())->GetTransform();
    Transform& c = rt.Create("C")->GetTransform();
    c.SetLocalPosition(Vec3(1.0f, 2.0f, 3.0f));
    auto& tw = Tweens(rt);
    tw.MoveTo(a, Vec3(20.0f, 4.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    tw.MoveLocalTo(b, Vec3(0.0f, 0.0f, 8.0f), 1.0f).SetEase(Ease::Linear);
    // This tween drives y alone, so x and z must keep the 1 and 3 set above.
    tw.MoveLocalYTo(c, 6.0f, 1.0f).SetEase(Ease::Linear);
    rt.Step(2);
    ExpectNear(a.Position(), Vec3(15.0f, 2.0f, 0.0f));
    ExpectNear(b.LocalPosition(), Vec3(0.0f, 0.0f, 4.0f));
    ExpectNear(c.LocalPosition(), Vec3(1.0f, 4.0f, 3.0f));
    rt.Step(2);
    // The parent stands at x = 10, so the world target of 20 is 10 in local space. The value has
    // gone through that conversion, hence the tolerance, while b and c are written locally and
    // compared exactly.
    ExpectNear(a.LocalPosition(), Vec3(10.0f, 4.0f, 0.0f));
    EXPECT_EQ(b.LocalPosition(), Vec3(0.0f, 0.0f, 8.0f));
    EXPECT_EQ(c.LocalPosition(), Vec3(1.0f, 6.0f, 3.0f));
}

// A path runs at one speed over its whole length, from where the transform stands when it starts.
TEST(TransformTween, APathGoesThroughItsPointsAtOneSpeedFromTheStartPosition) {
    TestRuntime rt(0.25f);
    Transform& a = rt.Create("A")->GetTransform();
    a.SetPosition(Vec3(0.0f, 0.0f, 0.0f));
    // Segments of 1 and 3: a quarter of the time reaches the first point, half of it two units along.
    Tweens(rt).PathTo(a, {Vec3(1, 0, 0), Vec3(1, 3, 0)}, 2.0f).SetEase(Ease::Linear);
    a.SetPosition(Vec3(0.0f, 0.0f, 0.0f));
    // Half a second of 2 s covers a quarter of the length 1 + 3 = 4, which is exactly the first
    // segment. With equal time per segment the transform would be just half way along it.
    rt.Step(2);
    ExpectNear(a.Position(), Vec3(1.0f, 0.0f, 0.0f));
    rt.Step(2);
    ExpectNear(a.Position(), Vec3(1.0f, 1.0f, 0.0f));
    rt.Step(4);
    EXPECT_EQ(a.Position(), Vec3(1.0f, 3.0f, 0.0f));

    Transform& b = rt.Create("B")->GetTransform();
    b.SetPosition(Vec3(5.0f, 0.0f, 0.0f));
    Tweens(rt).PathTo(b, {}, 1.0f);
    rt.Step(4);
    EXPECT_EQ(b.Position(), Vec3(5.0f, 0.0f, 0.0f)) << "no points: it stays";
}

TEST(TransformTween, AJumpRisesByItsPowerHalfwayAndLandsOnItsEnd) {
    TestRuntime rt(0.25f);
    Transform& a = rt.Create("A")->GetTransform();
    Tweens(rt).JumpTo(a, Vec3(4.0f, 2.0f, 0.0f), 1.5f, 1, 1.0f).SetEase(Ease::Linear);
    rt.Step(2);
    // The straight line from the origin gives (2, 1) half way, and the jump's height of 1.5 comes
    // on top of its y.
    ExpectNear(a.Position(), Vec3(2.0f, 1.0f + 1.5f, 0.0f));
    rt.Step(2);
    EXPECT_EQ(a.Position(), Vec3(4.0f, 2.0f, 0.0f));

    Transform& b = rt.Create("B")->GetTransform();
    Tweens(rt).JumpTo(b, Vec3(4.0f, 0.0f, 0.0f), 1.0f, 2, 1.0f).SetEase(Ease::Linear);
    rt.Step(2);
    ExpectNear(b.Position(), Vec3(2.0f, 0.0f, 0.0f));  // between the two hops
    // Two hops in 1 s take 0.5 s each, so 0.75 s is the top of the second one, at the full height
    // of 1.
    rt.Step(1);
    ExpectNear(b.Position(), Vec3(3.0f, 1.0f, 0.0f));
}

TEST(TransformTween, ScalesToAVectorOrAUniformValue) {
    TestRuntime rt(0.25f);
    Transform& a = rt.Create("A")->GetTransform();
    Transform& b = rt.Create("B")->GetTransform();
    Tweens(rt).ScaleTo(a, Vec3(3.0f, 1.0f, 5.0f), 1.0f).SetEase(Ease::Linear);
    Tweens(rt).ScaleTo(b, 0.0f, 1.0f).SetEase(Ease::Linear);
    // Both start from the default scale of 1: half way to 3 is 2, half way to 5 is 3, and half way
    // to 0 is 0.5.
    rt.Step(2);
    ExpectNear(a.LocalScale(), Vec3(2.0f, 1.0f, 3.0f));
    ExpectNear(b.LocalScale(), Vec3(0.5f));
    rt.Step(2);
    EXPECT_EQ(a.LocalScale(), Vec3(3.0f, 1.0f, 5.0f));
    EXPECT_EQ(b.LocalScale(), Vec3(0.0f));
}

TEST(TransformTween, RelativeRotationWithRestartLoopsSpinsForever) {
    TestRuntime rt(0.25f);
    Transform& t = rt.Create("Spinner")->GetTransform();
    t.SetLocalEulerAngles(Vec3(30.0f, 0.0f, 0.0f));  // the spin is about the local z axis
    const Quat start = t.LocalRotation();
    // The turn is a whole circle, so each loop ends in the rotation the next one starts from and
    // the restart causes no visible jump.
    Tween spin = Tweens(rt).RotateBy(t, Vec3(0.0f, 0.0f, -360.0f), 2.0f).SetEase(Ease::Linear).SetLoops(-1);
    struct Check {
        int frames;     // cumulative frames of 0.25 s
        float degrees;  // expected turn about local z so far
    };
    // One frame turns -360 / 8 = -45 degrees, and 8 frames make a loop. So frame 8 is back at 0,
    // and frame 83 is ten loops and 3 frames, or -135.
    const Check checks[] = {{1, -45.0f}, {2, -90.0f}, {4, -180.0f}, {8, 0.0f}, {10, -90.0f}, {83, -135.0f}};
    int stepped = 0;
    for (const Check& c : checks) {
        rt.Step(c.frames - stepped);
        stepped = c.frames;
        // Multiplying on the right applies the turn in the transform's own, already tilted frame;
        // on the left it would turn about the parent's axis.
        ExpectSameRotation(t.LocalRotation(), start * math::AngleAxis(c.degrees, Vec3(0, 0, 1)));
    }
    EXPECT_TRUE(spin.IsPlaying());
}

TEST(TransformTween, AbsoluteRotationTakesTheShortWay) {
    TestRuntime rt(0.25f);
    Transform& local = rt.Create("Local")->GetTransform();
    local.SetLocalEulerAngles(Vec3(0.0f, 0.0f, 350.0f));
    Transform& world = rt.Create("World")->GetTransform();
    world.SetEulerAngles(Vec3(0.0f, 170.0f, 0.0f));
    // From 350 to 10 the short way is 20 degrees up through 360, so a quarter of it gives 355. The
    // world case goes from 170 to 190, which is the same as -170.
    Tweens(rt).RotateLocalTo(local, Vec3(0.0f, 0.0f, 10.0f), 1.0f).SetEase(Ease::Linear);
    Tweens(rt).RotateTo(world, Vec3(0.0f, -170.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    rt.Step();
    ExpectSameRotation(local.LocalRotation(), math::Euler(0.0f, 0.0f, 355.0f));
    ExpectSameRotation(world.Rotation(), math::Euler(0.0f, 175.0f, 0.0f));
    rt.Step();  // half way: through 0 (and 180), not the long way round
    ExpectSameRotation(local.LocalRotation(), math::Identity());
    ExpectSameRotation(world.Rotation(), math::Euler(0.0f, 180.0f, 0.0f));
    rt.Step(2);
    ExpectSameRotation(local.LocalRotation(), math::Euler(0.0f, 0.0f, 10.0f));
    ExpectSameRotation(world.Rotation(), math::Euler(0.0f, 190.0f, 0.0f));
}

TEST(TransformTween, DiesWithItsObjectAndIsKilledByTransform) {
    TestRuntime rt(0.25f);
    SceneObject* doomed = rt.Create("Doomed");
    int doomedCalls = 0;
    Tween a = Tweens(rt).MoveTo(doomed->GetTransform(), Vec3(4.0f), 1.0f).OnKill([&] { ++doomedCalls; });
    Tween b = Tweens(rt).RotateBy(doomed->GetTransform(), Vec3(0, 90, 0), 1.0f).OnComplete([&] { ++doomedCalls; });
    rt.Step();
    Destroy(doomed);
    // The handles are dead as soon as Destroy returns, before another frame has run.
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    rt.Step(8);  // the object's memory is gone by now; its tweens never touch it again
    EXPECT_EQ(doomedCalls, 0);
    EXPECT_EQ(Tweens(rt).ActiveCount(), 0u);

    Transform& kept = rt.Create("Kept")->GetTransform();
    Transform& other = rt.Create("Other")->GetTransform();
    int kills = 0;
    Tweens(rt).ScaleTo(kept, 3.0f, 1.0f).OnKill([&] { ++kills; });
    Tweens(rt).MoveLocalYTo(kept, 3.0f, 1.0f).OnKill([&] { ++kills; });
    Tween untouched = Tweens(rt).MoveLocalYTo(other, 3.0f, 1.0f);
    // The transform's address is the key these tweens were made with, so both are found and
    // counted, while the one on the other transform is left running.
    EXPECT_EQ(Tweens(rt).KillTarget(&kept), 2);
    EXPECT_EQ(kills, 2);
    EXPECT_TRUE(untouched.IsActive());
}

TEST(TransformTween, ColourAndAlphaFade) {
    TestRuntime rt(0.25f);
    Color tint(1.0f, 0.5f, 0.25f, 1.0f);
    Color image(0.2f, 0.4f, 0.6f, 0.0f);
    auto& tw = Tweens(rt);
    // A duration of 0.2 s is shorter than one frame, so this fade is over after the first step.
    tw.FadeTo([&] { return image; }, [&](const Color& c) { image = c; }, 1.0f, 0.2f).SetEase(Ease::Linear);
    tw.ColorTo([&] { return tint; }, [&](const Color& c) { tint = c; }, Color(0.0f, 0.5f, 1.0f, 0.5f), 1.0f)
        .SetEase(Ease::Linear);
    Color fading(1.0f, 1.0f, 1.0f, 1.0f);
    tw.FadeTo([&] { return fading; }, [&](const Color& c) { fading = c; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    rt.Step(2);
    EXPECT_EQ(image, Color(0.2f, 0.4f, 0.6f, 1.0f));
    // Half way each channel is the mean of its ends: red (1 + 0) / 2, blue (0.25 + 1) / 2 = 0.625
    // and alpha (1 + 0.5) / 2 = 0.75.
    EXPECT_NEAR(tint.r, 0.5f, 1e-5f);
    EXPECT_NEAR(tint.b, 0.625f, 1e-5f);
    EXPECT_NEAR(tint.a, 0.75f, 1e-5f);
    // A fade changes alpha alone, so it has to build on the colour as it is at each write; one
    // remembered from the start would bring red back to 1.
    fading.r = 0.0f;  // changed by someone else during the fade: kept
    rt.Step(2);
    EXPECT_EQ(fading, Color(0.0f, 1.0f, 1.0f, 0.0f));
}

}  // namespace
}  // namespace engine

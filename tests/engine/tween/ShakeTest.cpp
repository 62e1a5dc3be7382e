// The scale shake: it moves the scale around where it started, shrinks with the fade-out, and ends (or is
// completed) on the start value.
#include "engine/tween/Shake.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/TestRuntime.h"
#include "engine/time/Runtime.h"

namespace engine {
namespace {

/// The largest distance of the scale from `origin` over `seconds`, sampled every frame.
float LargestOffset(TestRuntime& rt, Transform& t, Vec3 origin, double seconds) {
    // Stepping moves the caller's runtime on, so consecutive calls measure consecutive stretches
    // of the same shake.
    float most = 0.0f;
    for (double left = seconds; left > 0; left -= rt.FrameDelta()) {
        rt.Step();
        most = std::max(most, glm::length(t.LocalScale() - origin));
    }
    return most;
}

TEST(ShakeScale, JoltsAroundTheStartScaleAndEndsOnIt) {
    TestRuntime rt;
    Transform& t = rt.Create("Bag")->GetTransform();
    t.SetLocalScale(Vec3(2.0f));
    ShakeScale(Tweens(rt.Rt()), t, {.duration = 1.0f, .strength = 0.5f, .vibrato = 10, .randomness = 90.0f, .fadeOut = false},
               rt.Rt().Rng());
    // Stopping at 0.9 s leaves a margin before the shake's end at 1 s, so one extra frame from
    // rounding in the countdown does no harm. The 0.2 s below then carry it past the end.
    const float most = LargestOffset(rt, t, Vec3(2.0f), 0.9);
    EXPECT_GT(most, 0.2f);
    // The strength bounds the length of the whole offset vector, not each axis; the small extra
    // allows for rounding.
    EXPECT_LE(most, 0.5f + 1e-4f);
    rt.StepSeconds(0.2);
    EXPECT_EQ(t.LocalScale(), Vec3(2.0f));
}

TEST(ShakeScale, AFadingShakeIsWeakerAtItsEndThanAtItsStart) {
    TestRuntime rt;
    Transform& t = rt.Create("Bag")->GetTransform();
    ShakeScale(Tweens(rt.Rt()), t, {.duration = 1.0f, .strength = 1.0f, .vibrato = 10, .randomness = 90.0f, .fadeOut = true},
               rt.Rt().Rng());
    const float early = LargestOffset(rt, t, Vec3(1.0f), 0.3);
    // The two samples cover about 0 to 0.3 s and 0.7 to 1 s, the strongest and the weakest parts
    // of the fade.
    rt.StepSeconds(0.4);
    const float late = LargestOffset(rt, t, Vec3(1.0f), 0.3);
    EXPECT_GT(early, late);
}

TEST(ShakeScale, CompletingItPutsTheStartScaleBackAndItDiesWithItsObject) {
    TestRuntime rt;
    SceneObject* bag = rt.Create("Bag");
    Tween shake = ShakeScale(Tweens(rt.Rt()), bag->GetTransform(), {}, rt.Rt().Rng());
    rt.StepSeconds(0.3);
    shake.Complete();
    EXPECT_EQ(bag->GetTransform().LocalScale(), Vec3(1.0f));
    // A new shake on the same transform is left unfinished, so its end can come just from the
    // object's destruction.
    Tween second = ShakeScale(Tweens(rt.Rt()), bag->GetTransform(), {}, rt.Rt().Rng());
    rt.Step();
    Destroy(bag);
    rt.Step();
    EXPECT_FALSE(second.IsActive());
}

}  // namespace
}  // namespace engine

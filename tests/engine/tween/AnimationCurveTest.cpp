/*
 * Evaluates animation curves at chosen times and compares the results with values worked out by
 * hand. A key holds time, value, incoming slope and outgoing slope, in that order; curves are
 * built from such keys or by the helper factories.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/tween/AnimationCurve.h"

namespace engine {
namespace {

struct Sample {
    float time;
    float value;
};

// Keys (0, 0, out slope 1) and (2, 4, in slope 1): over the 2 s segment the tangents scale to 2.
// At t = 0.5 (s = 0.25): h10 * 2 + h01 * 4 + h11 * 2 = 0.140625 * 2 + 0.15625 * 4 - 0.046875 * 2 = 0.8125.
TEST(AnimationCurve, HermiteBetweenKeysAndConstantOutside) {
    const AnimationCurve curve({{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 4.0f, 1.0f, 0.0f}});
    const Sample samples[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.8125f}, {1.0f, 2.0f},
                              {1.5f, 3.1875f}, {2.0f, 4.0f}, {3.0f, 4.0f}};
    for (const Sample& s : samples) EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-5f) << "t = " << s.time;
}

TEST(AnimationCurve, KeysAreSortedAndEachSegmentUsesItsOwnKeys) {
    // Given out of order; the middle key is a peak with flat tangents.
    const AnimationCurve curve({{2.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    ASSERT_EQ(curve.Length(), 3u);
    EXPECT_EQ(curve.Keys().front().time, 0.0f);
    // Each half is a smoothstep, since the tangents are flat: at s = 0.25, 3 * 0.0625 - 2 *
    // 0.015625 = 0.15625. The falling half mirrors it, so 1.75 gives the same value as 0.25.
    const Sample samples[] = {{0.5f, 0.5f}, {1.0f, 1.0f}, {1.5f, 0.5f}, {0.25f, 0.15625f}, {1.75f, 0.15625f}};
    for (const Sample& s : samples) EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-5f) << "t = " << s.time;
}

// One infinite slope on either side of a segment is enough to make it a step. The left value holds
// up to but not including the right key's time: 1 at 0.999, 5 at 1.
TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValue) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve outStep({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 5.0f, 0.0f, 0.0f}});
    const AnimationCurve inStep({{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 5.0f, inf, 0.0f}});
    for (const AnimationCurve* c : {&outStep, &inStep}) {
        EXPECT_EQ(c->Evaluate(0.0f), 1.0f);
        EXPECT_EQ(c->Evaluate(0.999f), 1.0f);
        EXPECT_EQ(c->Evaluate(1.0f), 5.0f);
    }
}

TEST(AnimationCurve, Helpers) {
    const AnimationCurve linear = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    const AnimationCurve flat = AnimationCurve::Constant(0.0f, 1.0f, 3.0f);
    const AnimationCurve easeInOut = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 10.0f);
    // A curve without keys evaluates to 0.
    const AnimationCurve empty;
    EXPECT_NEAR(linear.Evaluate(0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(linear.Evaluate(1.5f), 3.0f, 1e-6f);
    EXPECT_EQ(flat.Evaluate(0.5f), 3.0f);
    EXPECT_EQ(flat.Evaluate(7.0f), 3.0f);
    // Scaled by the value range of 10: 0.15625 * 10 = 1.5625.
    EXPECT_NEAR(easeInOut.Evaluate(0.25f), 1.5625f, 1e-5f);  // smoothstep: 3s^2 - 2s^3
    EXPECT_NEAR(easeInOut.Evaluate(0.5f), 5.0f, 1e-5f);
    EXPECT_EQ(empty.Evaluate(1.0f), 0.0f);
}

}  // namespace
}  // namespace engine

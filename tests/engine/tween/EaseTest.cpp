/*
 * Checks the easing functions, which map a progress of 0 to 1 onto an eased value. A table-driven
 * test holds every listed ease to its end points, its value at the middle and the clamping of
 * progress outside the range. Two further tests sample curves densely to look at overshoot and at
 * whether the flash eases ever run backwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

struct EaseCase {
    const char* name;
    Ease ease;
    float atHalf;  // the value at t = 0.5, worked out by hand from the formula
};
// Makes GoogleTest print the ease's name for a failing case, not the bytes of the struct, which
// include a pointer.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, StartsAtZeroEndsAtOneAndMatchesAtHalf) {
    const EaseCase& c = GetParam();
    // The end points are compared exactly, with no tolerance, so an ease whose formula leaves a
    // rounding error at 0 or 1 fails here. The middle may differ by 1e-5.
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
    // Outside [0, 1] the progress is clamped.
    EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f);
}

// In and Out variants mirror each other, Out(t) = 1 - In(1 - t), so their values at 0.5 add up to
// 1: 0.125 + 0.875 for the cubic pair, -0.0876975 + 1.0876975 for the back pair. The names become
// part of the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ease, EaseTable,
    ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.5f},
                      EaseCase{"InSine", Ease::InSine, 0.29289322f},       // 1 - cos(pi/4)
                      EaseCase{"OutSine", Ease::OutSine, 0.70710678f},     // sin(pi/4)
                      EaseCase{"InOutSine", Ease::InOutSine, 0.5f},
                      EaseCase{"InQuad", Ease::InQuad, 0.25f},
                      EaseCase{"OutQuad", Ease::OutQuad, 0.75f},
                      EaseCase{"InOutQuad", Ease::InOutQuad, 0.5f},
                      EaseCase{"InCubic", Ease::InCubic, 0.125f},
                      EaseCase{"OutCubic", Ease::OutCubic, 0.875f},
                      EaseCase{"InOutCubic", Ease::InOutCubic, 0.5f},
                      EaseCase{"OutCirc", Ease::OutCirc, 0.8660254f},      // sqrt(3/4)
                      EaseCase{"OutBounce", Ease::OutBounce, 0.765625f},   // 7.5625 (0.5 - 1.5/2.75)^2 + 0.75
                      EaseCase{"OutBack", Ease::OutBack, 1.0876975f},      // 1 - 2.70158/8 + 1.70158/4
                      EaseCase{"InBack", Ease::InBack, -0.0876975f},       // (2.70158/2 - 1.70158)/4
                      // The flickers are at a node halfway along each base curve.
                      EaseCase{"Flash", Ease::Flash, 0.5f},
                      EaseCase{"InFlash", Ease::InFlash, 0.25f},
                      EaseCase{"OutFlash", Ease::OutFlash, 0.75f},
                      EaseCase{"InOutFlash", Ease::InOutFlash, 0.5f}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.name); });

TEST(Ease, DefaultIsOutQuadAndOnlyOutBackOvershoots) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    float peak = 0.0f;
    // The curve rises to about 1.1 near t = 0.58 before it settles back to 1, and steps of 0.01
    // are fine enough to catch a value above 1.09.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, Evaluate(Ease::OutBack, i / 100.0f));
    EXPECT_GT(peak, 1.09f);
    // These four may touch 1 before the end, as the bounce does, but no sample may exceed it; the
    // limit has no tolerance.
    for (Ease e : {Ease::OutQuad, Ease::OutCubic, Ease::OutBounce, Ease::OutCirc})
        for (int i = 0; i <= 100; ++i) EXPECT_LE(Evaluate(e, i / 100.0f), 1.0f);
}

// The flash eases flicker about their base curve but never run backwards, and stay within 0.07 of it.
TEST(Ease, FlashEasesFlickerForwardOnly) {
    for (Ease e : {Ease::Flash, Ease::InFlash, Ease::OutFlash, Ease::InOutFlash}) {
        float previous = 0.0f;
        bool flickers = false;
        for (int i = 0; i <= 1000; ++i) {
            const float t = i / 1000.0f;
            const float v = Evaluate(e, t);
            // Each sample is compared with the one before it. The allowance of 1e-6 absorbs float
            // rounding where the curve is almost level, so only a real step backwards fails.
            EXPECT_GE(v, previous - 1e-6f) << "at t = " << t;
            previous = v;
        }
        for (int i = 0; i <= 1000; ++i) {
            const float t = i / 1000.0f;
            const float d = Evaluate(Ease::Flash, t) - t;
            EXPECT_LE(std::abs(d), 0.07f);
            flickers = flickers || std::abs(d) > 0.03f;
        }
        EXPECT_TRUE(flickers);
    }
}

}  // namespace
}  // namespace engine

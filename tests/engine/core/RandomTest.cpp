/*
 * Pins the random generator from the bottom up: the state made from a seed, the raw words, then
 * the values, ranges and shapes drawn from them. Every draw advances the same four-word state, so
 * two generators agree only while they make the same draws in the same order. The seeds are fixed,
 * so the loops over many draws see the same numbers in each run.
 */
#include "engine/core/Random.h"

#include <array>
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Expected sequences were computed outside the engine by a separate xorshift128 written in Python from the
// algorithm in Random.h. They must never change: saved data and seeded results depend on them.
struct PinnedSequence {
    std::int32_t seed;
    std::array<std::uint32_t, 8> words;
};
void PrintTo(const PinnedSequence& c, std::ostream* os) { *os << "seed " << c.seed; }

class RandomPinnedSequence : public ::testing::TestWithParam<PinnedSequence> {};

TEST_P(RandomPinnedSequence, FirstEightWordsNeverChange) {
    Random rng(GetParam().seed);
    for (std::uint32_t expected : GetParam().words) EXPECT_EQ(rng.NextUInt(), expected);
}

// The first word for seed 0 can be checked by hand: x is 0, so it is w ^ (w >> 19), with w =
// 1900727103 = 0x714ACB3F, and 0x714ACB3F ^ 0xE29 = 0x714AC516.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomPinnedSequence,
                         ::testing::Values(PinnedSequence{0,
                                                          {0x714ac516u, 0x714ac336u, 0x215638c0u, 0x06621ce6u,
                                                           0x21270b49u, 0x06532f28u, 0x9653871au, 0x80c03c1au}},
                                           PinnedSequence{12345,
                                                          {0x294b1decu, 0xdaf324ccu, 0x2144297fu, 0x52f52ea2u,
                                                           0x2320fd6du, 0x60b66881u, 0x60b9ba39u, 0x9bc208b2u}}),
                         [](const auto& info) { return "Seed" + std::to_string(info.param.seed); });

TEST(Random, SeedingFillsStateByTheMultiplierChain) {
    Random rng(12345);
    // The seed is the first word, and each next one is the previous times 1812433253 plus 1,
    // modulo 2^32. From 0 this gives 1, then 1812433254. The line below also shows that a default
    // generator has seed 0.
    EXPECT_EQ(rng.GetState(), (Random::State{12345u, 2003863422u, 878305975u, 684417332u}));
    EXPECT_EQ(Random().GetState(), (Random::State{0u, 1u, 1812433254u, 1900727103u}));
}

TEST(Random, PinnedValuesAndIntRangeForSeed42) {
    Random values(42);
    // 23 low bits of the first words: 7195, 3504378, 5673579, 3562651 (each / 8388607).
    EXPECT_EQ(values.Value(), 0.000857710955f);
    EXPECT_EQ(values.Value(), 0.417754471f);
    EXPECT_EQ(values.Value(), 0.676343381f);
    EXPECT_EQ(values.Value(), 0.424701154f);

    // A fresh generator repeats the words used above. The first is 4076870683, whose low 23 bits
    // are 7195 and whose remainder by 10 is 3, the first expected integer.
    Random ints(42);
    for (int expected : {3, 2, 5, 7}) EXPECT_EQ(ints.Range(0, 10), expected);
}

TEST(Random, SavedStateContinuesTheSameSequence) {
    Random rng(777);
    // Moves past the seeded state, so the saved words are ones that seeding with 777 does not give
    // directly.
    for (int i = 0; i < 5; ++i) rng.NextUInt();
    const Random::State saved = rng.GetState();
    std::array<std::uint32_t, 16> expected{};
    for (auto& w : expected) w = rng.NextUInt();

    // The different seed makes sure a match can come only from SetState.
    Random other(1);
    other.SetState(saved);
    for (std::uint32_t w : expected) EXPECT_EQ(other.NextUInt(), w);
}

TEST(Random, SameSeedGivesSameDrawsOfEveryKind) {
    Random a(-98765), b(-98765);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(a.Range(-5, 5), b.Range(-5, 5));
        EXPECT_EQ(a.Range(0.0f, 2.0f), b.Range(0.0f, 2.0f));
        const Quat qa = a.Rotation(), qb = b.Rotation();
        EXPECT_EQ(qa, qb);
        EXPECT_EQ(a.InsideUnitSphere(), b.InsideUnitSphere());
    }
    // Equal states at the end show that both generators also used up the same number of words.
    EXPECT_EQ(a.GetState(), b.GetState());
}

TEST(Random, AllZeroStateWarnsAndReseedsWithZero) {
    // The capture has to exist before SetState runs, or the warning would not be counted.
    log::Capture cap;
    Random rng(99);
    // From four zero words xorshift yields only zeros for ever, so this state cannot be used as
    // given.
    rng.SetState(Random::State{0, 0, 0, 0});
    EXPECT_EQ(cap.Count(log::Level::Warning), 1u);
    EXPECT_EQ(rng.GetState(), Random().GetState());
    EXPECT_EQ(rng.NextUInt(), 0x714ac516u);
}

struct IntRangeCase {
    const char* name;
    int min;
    int max;
    int lowest;   // inclusive bounds of the expected results
    int highest;
};
void PrintTo(const IntRangeCase& c, std::ostream* os) { *os << c.name; }

class RandomIntRange : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRange, StaysInBoundsAndReachesBoth) {
    const IntRangeCase& c = GetParam();
    // With this many draws from at most ten values, missing an end by chance is practically
    // impossible.
    Random rng(2024);
    bool sawLowest = false, sawHighest = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = rng.Range(c.min, c.max);
        ASSERT_GE(v, c.lowest);
        ASSERT_LE(v, c.highest);
        sawLowest |= v == c.lowest;
        sawHighest |= v == c.highest;
    }
    EXPECT_TRUE(sawLowest);
    EXPECT_TRUE(sawHighest);
}

// The first bound is inclusive and the second exclusive, even when they are reversed: (10, 0)
// gives 1 to 10, not 0 to 9. Equal bounds return that bound.
INSTANTIATE_TEST_SUITE_P(Cases, RandomIntRange,
                         ::testing::Values(IntRangeCase{"ZeroToTen", 0, 10, 0, 9},
                                           IntRangeCase{"Negative", -3, 2, -3, 1},
                                           IntRangeCase{"Single", 4, 5, 4, 4},
                                           IntRangeCase{"Equal", 7, 7, 7, 7},
                                           IntRangeCase{"Reversed", 10, 0, 1, 10},
                                           IntRangeCase{"ReversedNegative", -2, -6, -5, -2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Code that calls Range with an empty span must not shift the draws that follow it.
TEST(Random, IntRangeWithEqualBoundsDoesNotDraw) {
    Random rng(5);
    const Random::State before = rng.GetState();
    EXPECT_EQ(rng.Range(3, 3), 3);
    EXPECT_EQ(rng.GetState(), before);
}

TEST(Random, IntRangeSpanningTheWholeIntRangeStaysInBounds) {
    Random rng(8);
    for (int i = 0; i < 100; ++i) {
        // The span is 4294967295, which does not fit in an int, so it has to be computed unsigned.
        // The upper bound stays exclusive.
        const int v = rng.Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

struct FloatRangeCase {
    const char* name;
    float a;
    float b;
};
void PrintTo(const FloatRangeCase& c, std::ostream* os) { *os << c.name; }

class RandomFloatRange : public ::testing::TestWithParam<FloatRangeCase> {};

TEST_P(RandomFloatRange, StaysInsideBothEndsInclusive) {
    const FloatRangeCase& c = GetParam();
    Random rng(31);
    // Reversed bounds are sorted for the check only; Range gets them as they are. For the equal
    // pair lo and hi match, so each draw must be exactly 2.5, with no rounding error.
    const float lo = std::fmin(c.a, c.b), hi = std::fmax(c.a, c.b);
    for (int i = 0; i < 2000; ++i) {
        const float v = rng.Range(c.a, c.b);
        ASSERT_GE(v, lo);
        ASSERT_LE(v, hi);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RandomFloatRange,
                         ::testing::Values(FloatRangeCase{"Unit", 0.0f, 1.0f}, FloatRangeCase{"Wide", -50.0f, 125.5f},
                                           FloatRangeCase{"Equal", 2.5f, 2.5f},
                                           FloatRangeCase{"Reversed", 10.0f, -10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Random, ValueEndpointsAreReachable) {
    // The next word depends only on x and w: with x = 0 it is w ^ (w >> 19), and y, z just keep the state valid.
    Random rng;
    // Value divides the low 23 bits by 8388607, their largest value, so 1 can be reached; dividing
    // by 2^23 would stop just below it.
    rng.SetState(Random::State{0, 1, 0, 0});  // next word 0: Value 0
    EXPECT_EQ(rng.Value(), 0.0f);
    rng.SetState(Random::State{0, 1, 0, 0x7FFFF0u});  // 0x7FFFF0 ^ 0xF = 0x7FFFFF: Value 1
    EXPECT_EQ(rng.Value(), 1.0f);
}

TEST(Random, GeometricDrawsLieWhereTheySay) {
    Random rng(4242);
    for (int i = 0; i < 1000; ++i) {
        const Quat q = rng.Rotation();
        // The slack of 1e-5 covers float rounding. Rotations and surface points must have length
        // 1, while the inside draws have only an upper limit.
        EXPECT_NEAR(std::sqrt(math::Dot(q, q)), 1.0f, 1e-5f);
        EXPECT_NEAR(math::Magnitude(rng.OnUnitSphere()), 1.0f, 1e-5f);
        EXPECT_LE(math::Magnitude(rng.InsideUnitSphere()), 1.0f + 1e-5f);
        EXPECT_LE(glm::length(rng.InsideUnitCircle()), 1.0f + 1e-5f);
    }
}

}  // namespace
}  // namespace engine

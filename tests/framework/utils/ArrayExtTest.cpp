/*
 * Checks that shuffling and slicing return new vectors and treat their edge cases predictably.
 * Seeded shuffles are compared with pinned orders, while unseeded ones are checked for keeping
 * their elements and for varying between calls. Slices are taken from the numbers 0 to 4, and a
 * refused range must give both an empty result and a logged error. The runtime's own random
 * generator has to stay untouched by either kind of shuffle.
 */
#include "framework/utils/ArrayExt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/testing/TestRuntime.h"

namespace FrameworkTests {
namespace {

using Korvo::Core::Utils::ArrayExt;

// Gives 0 to n - 1 in order, so a value also tells its original index. n must not be negative,
// since it is cast to an unsigned size.
std::vector<int> Range(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i;
    return v;
}

// The orders fix the exact generator and the exact sequence of swaps, so a change to either fails
// here even if the result is still a valid shuffle.
struct SeedCase {
    int seed;
    std::vector<int> order;  // the shuffle of 0..9 for this seed, the same on every run
};
void PrintTo(const SeedCase& c, std::ostream* os) { *os << "seed " << c.seed; }

class SeededShuffle : public ::testing::TestWithParam<SeedCase> {};

// The second call with the same seed proves that no generator state carries over from the first.
TEST_P(SeededShuffle, GivesThePinnedOrder) {
    const std::vector<int> input = Range(10);
    EXPECT_EQ(ArrayExt::Shuffle(input, GetParam().seed), GetParam().order);
    EXPECT_EQ(ArrayExt::Shuffle(input, GetParam().seed), GetParam().order);  // and again
    EXPECT_EQ(input, Range(10));                                              // input untouched
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededShuffle,
                         ::testing::Values(SeedCase{1, {6, 5, 7, 3, 1, 9, 4, 2, 8, 0}},
                                           SeedCase{2, {3, 0, 9, 5, 8, 7, 2, 4, 1, 6}},
                                           SeedCase{42, {9, 2, 5, 4, 7, 3, 1, 6, 8, 0}},
                                           SeedCase{-7, {9, 2, 4, 3, 7, 5, 6, 0, 8, 1}}),
                         [](const auto& info) {
                             // Test names may not contain a minus sign, so seed -7 becomes
                             // "minus7" and 42 stays "42".
                             const int s = info.param.seed;
                             return (s < 0 ? "minus" : "") + std::to_string(s < 0 ? -s : s);
                         });

TEST(ArrayExt, SeededShuffleLeavesTheRuntimeGeneratorAlone) {
    engine::TestRuntime rt;
    // The state is compared before and after, which catches even a single number drawn from the
    // runtime generator.
    const auto before = rt.Rt().Rng().GetState();
    ArrayExt::Shuffle(Range(20), 5);
    ArrayExt::Shuffle(Range(20));
    EXPECT_EQ(rt.Rt().Rng().GetState(), before);
}

// The input is already in ascending order, so sorting the shuffled copy must give it back exactly;
// a lost or doubled element would show.
TEST(ArrayExt, ShuffleKeepsEveryElement) {
    const std::vector<std::string> input{"a", "b", "c", "d", "e", "f"};
    for (int seed : {1, 2, 3}) {
        std::vector<std::string> out = ArrayExt::Shuffle(input, seed);
        std::sort(out.begin(), out.end());
        EXPECT_EQ(out, input) << "seed " << seed;
    }
    std::vector<std::string> unseeded = ArrayExt::Shuffle(input);
    std::sort(unseeded.begin(), unseeded.end());
    EXPECT_EQ(unseeded, input);
}

TEST(ArrayExt, UnseededShuffleVariesBetweenCalls) {
    const std::vector<int> input = Range(50);
    const std::vector<int> first = ArrayExt::Shuffle(input);
    bool differed = false;
    // Stops at the first differing order. Two random orders of 50 elements practically never
    // match, and five tries make a chance failure rarer still.
    for (int i = 0; i < 5 && !differed; ++i) differed = ArrayExt::Shuffle(input) != first;
    EXPECT_TRUE(differed);
}

TEST(ArrayExt, EmptyAndSingleArrays) {
    EXPECT_TRUE(ArrayExt::Shuffle(std::vector<int>{}, 3).empty());
    EXPECT_EQ(ArrayExt::Shuffle(std::vector<int>{9}, 3), std::vector<int>{9});
}

// The error flag is needed beside expected, because an empty result can mean a refused range or a
// valid range of length 0.
struct SubCase {
    const char* name;
    int index;
    int length;
    std::vector<int> expected;
    bool error;
};
void PrintTo(const SubCase& c, std::ostream* os) { *os << c.name; }

class SubArray : public ::testing::TestWithParam<SubCase> {};

TEST_P(SubArray, CopiesTheRangeOrRefusesIt) {
    engine::TestRuntime rt;
    if (GetParam().error) rt.ExpectError("ArrayExt: SubArray");
    EXPECT_EQ(ArrayExt::SubArray(Range(5), GetParam().index, GetParam().length), GetParam().expected);
    // Compares presence of the error with the flag, so a valid range that logs an error fails as
    // well as a bad range that stays silent.
    EXPECT_EQ(rt.Log().Contains(engine::log::Level::Error, "ArrayExt: SubArray"), GetParam().error);
}

// The source has 5 elements. "EmptyAtEnd" ends at 5 + 0 = 5 and is valid, while "PastTheEnd" would
// end at 3 + 3 = 6 and is refused as a whole, not cut short.
INSTANTIATE_TEST_SUITE_P(Ranges, SubArray,
                         ::testing::Values(SubCase{"Middle", 1, 3, {1, 2, 3}, false},
                                           SubCase{"Whole", 0, 5, {0, 1, 2, 3, 4}, false},
                                           SubCase{"EmptyAtEnd", 5, 0, {}, false},
                                           SubCase{"PastTheEnd", 3, 3, {}, true},
                                           SubCase{"NegativeIndex", -1, 2, {}, true},
                                           SubCase{"NegativeLength", 1, -1, {}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace FrameworkTests

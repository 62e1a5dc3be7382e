/*
 * Checks how the list shuffle uses the runtime's random generator. The tests shuffle small lists
 * on a fresh TestRuntime and compare the resulting order, or the generator's next value or state,
 * because the effect on later draws matters as much as the order itself.
 */
#include "framework/utils/ListExt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/testing/TestRuntime.h"

namespace FrameworkTests {
namespace {

using Korvo::Core::Utils::ListExt;

std::vector<int> Range(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i;
    return v;
}

TEST(ListExt, SeededShuffleRepeatsAndLeavesTheGeneratorSeeded) {
    engine::TestRuntime rt;
    std::vector<int> a = Range(12);
    ListExt::Shuffle(rt.Rt(), a, 99);
    const std::uint32_t nextAfterA = rt.Rt().Rng().NextUInt();

    std::vector<int> b = Range(12);
    ListExt::Shuffle(rt.Rt(), b, 99);
    EXPECT_EQ(a, b);
    // No restore: the generator continues the seeded sequence.
    EXPECT_EQ(rt.Rt().Rng().NextUInt(), nextAfterA);

    // A list of 12 takes 11 draws, so a separate generator seeded with 99 must give as its twelfth
    // value what the runtime gave after the shuffle.
    engine::Random reference(99);
    for (int i = 0; i < 11; ++i) reference.NextUInt();  // one draw per element after the first
    EXPECT_EQ(reference.NextUInt(), nextAfterA);
}

TEST(ListExt, UnseededShuffleDrawsFromTheRuntimeGenerator) {
    engine::TestRuntime rt;
    rt.Rt().Rng().InitState(5);
    std::vector<int> a = Range(8);
    ListExt::Shuffle(rt.Rt(), a);
    // The first shuffle moved the generator on, so the same state is set again before the second.
    rt.Rt().Rng().InitState(5);
    std::vector<int> b = Range(8);
    ListExt::Shuffle(rt.Rt(), b);
    EXPECT_EQ(a, b);
    // Sorting must bring back 0 to 7, which shows that no element was lost or repeated.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, Range(8));
}

TEST(ListExt, EmptyAndSingleListsDrawNothing) {
    engine::TestRuntime rt;
    const auto before = rt.Rt().Rng().GetState();
    std::vector<int> empty;
    std::vector<int> one{4};
    ListExt::Shuffle(rt.Rt(), empty);
    ListExt::Shuffle(rt.Rt(), one);
    EXPECT_EQ(one, std::vector<int>{4});
    EXPECT_EQ(rt.Rt().Rng().GetState(), before);
}

}  // namespace
}  // namespace FrameworkTests

// The paged shop screen's arithmetic: page counts, positions, where a swipe lands and the album highlight's hops.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "meta/shop/random/ShopPages.h"
#include "meta/shop/ShopTestSupport.h"

namespace {

using namespace Korvo::Modules::Shop::Random;

TEST(ShopPagesTest, CountsPagesAndPlacesCellsAndPositions) {
    EXPECT_EQ(PagesCount(7, 6), 2) << "a tab of 7 items with pages of 6 cells has 2 pages";
    EXPECT_EQ(PagesCount(6, 6), 1);
    EXPECT_EQ(PagesCount(0, 6), 0);
    EXPECT_EQ(PagesCount(3, 0), 3) << "a page size of 0 counts as 1, no division by zero";
    EXPECT_EQ(PageOfCell(5, 6), 0);
    EXPECT_EQ(PageOfCell(6, 6), 1);
    EXPECT_FLOAT_EQ(PagePosition(1, 3), 0.5f);
    EXPECT_FLOAT_EQ(PagePosition(2, 3), 1.0f);
    EXPECT_FLOAT_EQ(PagePosition(0, 1), 0.0f) << "a single page stays at 0";
}

struct SwipeCase {
    std::string name;
    float position;
    int current;
    int pages;
    int expected;
};
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class ShopSwipeTest : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(ShopSwipeTest, LandsOnThePageTheFingerDraggedTo) {
    const SwipeCase& c = GetParam();
    EXPECT_EQ(SwipePage(c.position, c.current, c.pages), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShopSwipeTest,
    ::testing::Values(SwipeCase{"LessThanATenthStays", 0.04f, 0, 3, 0},  // a page is 0.5 wide
                      SwipeCase{"MoreThanATenthGoesOn", 0.06f, 0, 3, 1},
                      SwipeCase{"BackwardsGoesBack", 0.44f, 1, 3, 0},
                      SwipeCase{"PastTheLastPageStays", 1.0f, 2, 3, 2},
                      SwipeCase{"OutsideTheRangeStays", 1.2f, 1, 3, 1},
                      SwipeCase{"OnePageNeverMoves", 0.5f, 0, 1, 0}),
    [](const auto& info) { return info.param.name; });

// A source drawn from a seeded generator, so the hop rule is checked over many draws.
class SeededRandom final : public IRandomSource {
public:
    explicit SeededRandom(unsigned seed) : m_engine(seed) {}
    int Range(int min, int maxExclusive) override {
        if (maxExclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(m_engine);
    }
    float Value() override { return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_engine); }

private:
    std::mt19937 m_engine;
};

TEST(ShopPagesTest, HighlightHopsLoopsPlusOneTimesNeverTwiceOnACellAndEndsOnTheTarget) {
    for (const int candidates : {2, 3, 5}) {
        for (unsigned seed = 1; seed <= 200; ++seed) {
            SeededRandom random(seed);
            const int target = candidates - 1;  // the granted entry comes last among the candidates
            const auto hops = HighlightHops(random, candidates, target, 5);
            ASSERT_EQ(hops.size(), 6u) << "5 loops hop six times";
            EXPECT_EQ(hops.back(), target) << "the sixth hop is the new item";
            EXPECT_NE(hops.front(), 0) << "the hop before the first counts as cell 0";
            // Two candidates leave no third cell: the one before the last must leave the target, even if it
            // repeats the hop before it.
            for (std::size_t i = 1; i < hops.size(); ++i) {
                if (candidates > 2) {
                    EXPECT_NE(hops[i], hops[i - 1]) << candidates << " candidates, seed " << seed << ", hop " << i;
                }
            }
            EXPECT_NE(hops[4], target) << "the highlight does not rest twice on the new item";
        }
    }
}

TEST(ShopPagesTest, HighlightWithOneCandidateLandsAtOnceWithoutDrawing) {
    shop_test::ScriptedRandom random;
    const auto hops = HighlightHops(random, 1, 0, 5);
    ASSERT_EQ(hops.size(), 1u);
    EXPECT_EQ(hops[0], 0);
    EXPECT_EQ(random.draws, 0);
}

}  // namespace

// The pendulum's section rule: the angle of the arrow from straight up, either side alike, picks the first
// section (by MaxAngle) that reaches it; beyond the last one the section found before stays.
#include "gameconfig/CurrencyPendulumConfig.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Configs::CurrencyPendulumConfig;
using Section = CurrencyPendulumConfig::PendulumSection;

Section Make(float maxAngle, int multiple) {
    Section s;
    s.MaxAngle = maxAngle;
    s.Multiple = multiple;
    return s;
}

struct AngleCase {
    const char* name;
    engine::Vec2 arrow;  // relative to the reference point
    int lastMultiple;    // the section found before
    int expected;
};
void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.name; }

class PendulumAngleTest : public ::testing::TestWithParam<AngleCase> {
protected:
    // Authored out of order: the rule sorts them.
    std::vector<Section> authored{Make(60.0f, 2), Make(15.0f, 5), Make(35.0f, 3)};
};

TEST_P(PendulumAngleTest, TheArrowsAnglePicksItsSection) {
    std::vector<Section*> sorted;
    for (Section& s : authored) sorted.push_back(&s);
    CurrencyPendulumConfig::SortSections(sorted);
    Section* last = nullptr;
    for (Section* s : sorted)
        if (s->Multiple == GetParam().lastMultiple) last = s;
    const float angle = CurrencyPendulumConfig::AngleFromUp(GetParam().arrow);
    Section* found = CurrencyPendulumConfig::SectionForAngle(sorted, angle, last);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Multiple, GetParam().expected) << "angle " << angle;
}

const float kAt35 = 0.5735764f, kUp35 = 0.8191520f;  // sin and cos of 35 degrees

INSTANTIATE_TEST_SUITE_P(
    Sections, PendulumAngleTest,
    ::testing::Values(AngleCase{"StraightUp", {0.0f, 1.0f}, 2, 5}, AngleCase{"ZeroVector", {0.0f, 0.0f}, 2, 5},
                      AngleCase{"TwentyDegreesRight", {0.342f, 0.9397f}, 5, 3},
                      AngleCase{"TwentyDegreesLeft", {-0.342f, 0.9397f}, 5, 3},
                      AngleCase{"ExactlyOnAMaxAngleRight", {kAt35, kUp35}, 2, 3},
                      AngleCase{"ExactlyOnAMaxAngleLeft", {-kAt35, kUp35}, 2, 3},
                      AngleCase{"FiftyDegreesLeft", {-0.766f, 0.6428f}, 5, 2},
                      AngleCase{"BeyondTheLastKeepsTheLast", {1.0f, 0.0f}, 3, 3},
                      AngleCase{"BeyondTheLastOtherSide", {-1.0f, -0.2f}, 5, 5}),
    [](const ::testing::TestParamInfo<AngleCase>& info) { return std::string(info.param.name); });

// The lower bounds are written into the config's own sections, from the previous one's MaxAngle; sorting again
// (a second show) writes the same values.
TEST(PendulumSections, SortingWritesEachLowerBoundFromThePreviousSection) {
    std::vector<Section> authored{Make(60.0f, 2), Make(15.0f, 5), Make(35.0f, 3)};
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<Section*> sorted{&authored[0], &authored[1], &authored[2]};
        CurrencyPendulumConfig::SortSections(sorted);
        ASSERT_EQ(sorted[0]->Multiple, 5);
        EXPECT_FLOAT_EQ(sorted[0]->MinPowerRatio, 0.0f);
        EXPECT_FLOAT_EQ(sorted[1]->MinPowerRatio, 15.0f);
        EXPECT_FLOAT_EQ(sorted[2]->MinPowerRatio, 35.0f);
    }
    EXPECT_FLOAT_EQ(authored[0].MinPowerRatio, 35.0f) << "the ×2 section, authored first, lies above 35";
}

TEST(PendulumSections, NoSectionsFindsNothingNew) {
    std::vector<Section*> none;
    EXPECT_EQ(CurrencyPendulumConfig::SectionForAngle(none, 10.0f, nullptr), nullptr);
}

}  // namespace

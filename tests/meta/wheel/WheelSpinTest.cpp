// The fortune wheel's arithmetic: the free-spin period, the wheel a level gets, the chance ranges, the sector a
// spin wins, the disc's ease and where it stops, and the free-spin wait on a clock that may move back.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "framework/storage/DateTime.h"
#include "framework/storage/TimeSpan.h"
#include "meta/shop/random/RandomSource.h"
#include "meta/wheel/FortuneWheelModule.h"
#include "meta/wheel/WheelGiftConfigs.h"
#include "meta/wheel/WheelSpin.h"

namespace {

using framework::DateTime;
using framework::TimeSpan;
using Korvo::Modules::FortuneWheel::WheelGiftConfig;
using Korvo::Modules::FortuneWheel::WheelGiftConfigs;
namespace Spin = Korvo::Modules::FortuneWheel::Spin;

// Answers Range from a scripted queue and keeps the bounds of each call, so a test can check both
// whether a draw was made and which range was asked for. The tests below pass the weighted draw to
// PickSector as a plain number, so Value can stay constant.
class QueueRandom final : public Korvo::Modules::Shop::Random::IRandomSource {
public:
    int Range(int min, int maxExclusive) override {
        // Recorded before the queue is looked at, so a draw answered by the fallback to min is
        // counted too.
        ranges.push_back({min, maxExclusive});
        if (ints.empty()) return min;
        // The scripted value is returned as it stands, without a check against the bounds. A test
        // must queue an index that fits the range it expects.
        const int v = ints.front();
        ints.pop_front();
        return v;
    }
    float Value() override { return 0.0f; }
    std::deque<int> ints;
    std::vector<std::pair<int, int>> ranges;
};

TimeSpan Hms(int h, int m, int s = 0) { return TimeSpan::FromSeconds(h * 3600.0 + m * 60.0 + s); }

// ---- The free-spin period ----

struct PeriodCase {
    const char* name;
    int seconds;
    TimeSpan expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const PeriodCase& c, std::ostream* os) { *os << c.name; }

class TimeFreeSpin : public ::testing::TestWithParam<PeriodCase> {};

// Hours are rounded first, then the signed rest in minutes, both half to even. 100 seconds gives 0
// hours and 1.67 minutes, which rounds to 2. At 5400 seconds the rest is 90 - 120 = -30 minutes,
// so the second step must accept a negative number.
TEST_P(TimeFreeSpin, TakesTheSecondsToTheNearestMinuteInTwoSteps) {
    EXPECT_EQ(WheelGiftConfigs::TimeFreeSpinOf(GetParam().seconds), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Periods, TimeFreeSpin,
    ::testing::Values(PeriodCase{"EightHours", 28800, Hms(8, 0)},
                      // 1.5 h rounds up to 2 h, then the minutes go back by 30.
                      PeriodCase{"HourAndAHalfThroughNegativeMinutes", 5400, Hms(1, 30)},
                      // 2.5 h goes to the even 2, then 30 minutes are added.
                      PeriodCase{"TwoAndAHalfHoursHalfToEven", 9000, Hms(2, 30)},
                      PeriodCase{"HundredSeconds", 100, Hms(0, 2)},
                      // 2.5 minutes go to the even 2.
                      PeriodCase{"HundredFiftySecondsHalfToEven", 150, Hms(0, 2)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WheelGiftConfigs, TheDefaultPeriodIsEightHours) { EXPECT_EQ(WheelGiftConfigs().TimeFreeSpin(), Hms(8, 0)); }

// ---- Wheels by level ----

WheelGiftConfig::PostLevelWheels Wheel(int level, bool free) {
    WheelGiftConfig::PostLevelWheels w;
    w.level_number = level;
    w.is_free = free;
    return w;
}

// Past the last wheel the interval is counted from that wheel's level: 5 + 4 = 9, then 13. Level 7
// shows that it is not counted from the first wheel, as 3 + 4 would hit it. With the list cleared
// there is no level to count from, so 9 has no wheel although the interval is still 4.
TEST(WheelGiftConfig, LevelsPastTheLastWheelRepeatByTheInterval) {
    WheelGiftConfig set;
    set.m_postLevelsWheels = {Wheel(3, false), Wheel(5, false)};
    set.m_showIntervalInRandomLevels = 4;
    EXPECT_EQ(set.TriggerLevel(), 5);
    for (int level : {3, 5, 9, 13}) EXPECT_TRUE(set.HasWheelForLevel(level)) << level;
    for (int level : {1, 4, 6, 7}) EXPECT_FALSE(set.HasWheelForLevel(level)) << level;
    set.m_postLevelsWheels.clear();
    EXPECT_EQ(set.TriggerLevel(), 0);
    EXPECT_FALSE(set.HasWheelForLevel(9));
}

// ChooseWheel returns a pointer into the set's own vector, so the tests compare addresses. The
// vector must not be resized while a chosen wheel is in use.
class ChooseWheel : public ::testing::Test {
protected:
    WheelGiftConfig set;
    QueueRandom random;
};

// Two wheels share level 7 and the earlier in the list wins. An exact match may be a free wheel
// and keeps its flag, unlike a free wheel reached by a draw.
TEST_F(ChooseWheel, TheExactLevelWinsWithoutADraw) {
    set.m_postLevelsWheels = {Wheel(2, false), Wheel(7, true), Wheel(7, false)};
    EXPECT_EQ(Spin::ChooseWheel(set, 7, random), &set.m_postLevelsWheels[1]);
    EXPECT_TRUE(random.ranges.empty());
    EXPECT_TRUE(set.m_postLevelsWheels[1].is_free);
}

TEST_F(ChooseWheel, NoExactLevelDrawsAmongThePaidWheels) {
    set.m_postLevelsWheels = {Wheel(2, false), Wheel(3, true), Wheel(5, false)};
    // The draw indexes the paid wheels alone, here levels 2 and 5, so 1 means the wheel at
    // position 2 of the full list. The exclusive upper bound is therefore 2, not 3.
    random.ints = {1};
    EXPECT_EQ(Spin::ChooseWheel(set, 7, random), &set.m_postLevelsWheels[2]);
    ASSERT_EQ(random.ranges.size(), 1u);
    EXPECT_EQ(random.ranges[0], (std::pair<int, int>{0, 2}));
}

TEST_F(ChooseWheel, OnlyFreeWheelsLeftDrawsOneAndItIsNoLongerFree) {
    set.m_postLevelsWheels = {Wheel(2, true), Wheel(3, true)};
    random.ints = {1};
    auto* chosen = Spin::ChooseWheel(set, 7, random);
    ASSERT_EQ(chosen, &set.m_postLevelsWheels[1]);
    // The flag is cleared in the set itself through the returned pointer, so choosing can change
    // the configuration passed in. The wheel that was not drawn keeps its flag.
    EXPECT_FALSE(chosen->is_free);
    EXPECT_TRUE(set.m_postLevelsWheels[0].is_free);
}

TEST_F(ChooseWheel, NoWheelAtAllGivesNone) { EXPECT_EQ(Spin::ChooseWheel(set, 7, random), nullptr); }

// ---- Chances and the winning sector ----

std::vector<Spin::Sector> Sectors(std::initializer_list<std::pair<float, int>> weightsAndSteps) {
    std::vector<Spin::Sector> out;
    // Only the weight and the forced spin are given, and the remaining fields keep their defaults
    // until CalculateChances fills the ranges. A step of 0 marks an ordinary sector; a positive
    // step is the spin, counted from 1, that the sector is forced to win.
    for (const auto& [w, step] : weightsAndSteps) out.push_back({w, step});
    Spin::CalculateChances(out);
    return out;
}

TEST(WheelChances, OrdinarySectorsShareTheUnitRangeInOrderAndForcedOnesTakeNone) {
    // The ordinary weights add up to 1 + 3 = 4, giving 0 to 0.25 and 0.25 to 1. The forced
    // sector's weight of 5 stays out of the sum; with it the first range would end at 1/9.
    const auto s = Sectors({{1, 0}, {5, 1}, {3, 0}});
    EXPECT_FLOAT_EQ(s[0].chanceMin, 0.0f);
    EXPECT_FLOAT_EQ(s[0].chanceMax, 0.25f);
    EXPECT_FLOAT_EQ(s[2].chanceMin, 0.25f);
    EXPECT_FLOAT_EQ(s[2].chanceMax, 1.0f);
    EXPECT_FLOAT_EQ(s[1].chanceMax, 0.0f);
    // A draw on the shared boundary goes to the earlier sector; both ends of the range count.
    EXPECT_EQ(Spin::PickSector(s, 1 + 1, 0.25f), 0);
    // Spin 2 is used because spin 1 would return the forced sector 1 whatever the draw.
    EXPECT_EQ(Spin::PickSector(s, 2, 1.0f), 2);
    EXPECT_EQ(Spin::PickSector(s, 2, 0.0f), 0);
}

TEST(WheelChances, WonSectorsLeaveTheDrawAndTheLastOneIsCertain) {
    auto s = Sectors({{1, 0}, {3, 0}, {2, 0}});
    s[0].inDraw = s[1].inDraw = false;
    // The ranges are stored in the sectors, so they must be computed again after inDraw changes.
    // The last sector held 4/6 to 1 before; now its weight of 2 is the whole sum and it covers 0
    // to 1.
    Spin::CalculateChances(s);
    EXPECT_FLOAT_EQ(s[2].chanceMin, 0.0f);
    EXPECT_FLOAT_EQ(s[2].chanceMax, 1.0f);
    for (float r : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(Spin::PickSector(s, 2, r), 2);
}

TEST(WheelSpinPick, TheForcedSectorWinsItsSpinWhateverTheDrawAndOnlyThatSpin) {
    // The two ordinary weights of 10 split the range at 0.5, so on spin 3 a draw of 0.2 gives
    // sector 0 and 0.7 gives sector 2. The forced sectors weigh 0 and still win their own spins.
    const auto s = Sectors({{10, 0}, {0, 1}, {10, 0}, {0, 2}});
    for (float r : {0.0f, 0.3f, 0.99f}) EXPECT_EQ(Spin::PickSector(s, 1, r), 1) << r;
    EXPECT_EQ(Spin::PickSector(s, 2, 0.9f), 3);
    // Spin 3 forces nothing: the weighted draw decides among the ordinary sectors.
    EXPECT_EQ(Spin::PickSector(s, 3, 0.2f), 0);
    EXPECT_EQ(Spin::PickSector(s, 3, 0.7f), 2);
}

TEST(WheelSpinPick, ADrawPastTheLastUpperEndStillPicksAndAnEmptyWheelPicksNothing) {
    auto s = Sectors({{1, 0}, {1, 0}, {0, 0}});
    // Rounding can leave the last upper end short of 1: the last ordinary sector with a weight takes it.
    s[1].chanceMax = 0.999f;
    // The fallback skips the weightless sector 2 although it is the last in the list.
    EXPECT_EQ(Spin::PickSector(s, 1, 1.0f), 1);
    // The chances are deliberately not recomputed: the old ranges still cover 0.5, so the -1 shows
    // that PickSector checks inDraw itself.
    for (auto& sector : s) sector.inDraw = false;
    EXPECT_EQ(Spin::PickSector(s, 1, 0.5f), -1);
    // Weightless sectors only: nothing can be drawn.
    EXPECT_EQ(Spin::PickSector(Sectors({{0, 0}, {0, 0}}), 1, 0.5f), -1);
}

// ---- The turn ----

TEST(WheelTurn, TheQuinticEaseStartsAndEndsFlatAndLandsOnTheFinalAngle) {
    EXPECT_FLOAT_EQ(Spin::QuinticEase(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Spin::QuinticEase(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Spin::QuinticEase(1.0f), 1.0f);
    // Progress beyond 1 is held at 1, so a frame that arrives after the end cannot carry the disc
    // past its final angle. The 5-second turn of a 3-second duration below relies on the same
    // rule.
    EXPECT_FLOAT_EQ(Spin::QuinticEase(2.0f), 1.0f);
    EXPECT_LT(Spin::QuinticEase(0.01f), 0.0001f);
    EXPECT_GT(Spin::QuinticEase(0.99f), 0.9999f);
    // The arguments are start angle, final angle, elapsed time and duration. 1867.5 is 67.5, the
    // centre of sector 1 of 8, plus five full turns of 360.
    EXPECT_FLOAT_EQ(Spin::TurnAngle(45.0f, 1867.5f, 3.0f, 3.0f), 1867.5f);
    EXPECT_FLOAT_EQ(Spin::TurnAngle(45.0f, 1867.5f, 0.0f, 3.0f), 45.0f);
    EXPECT_FLOAT_EQ(Spin::TurnAngle(45.0f, 1867.5f, 5.0f, 3.0f), 1867.5f);
}

// Every sector k of an 8-sector wheel sits at -(45k + 22.5) degrees on the disc; a turn to its centre angle plus
// five full turns leaves it pointing straight up, under the pointer, whatever sector the disc started on.
TEST(WheelTurn, EverySectorOfAnEightSectorWheelStopsUnderThePointer) {
    for (int k = 0; k < 8; ++k) {
        const float centre = Spin::SectorCentreAngle(8, k);
        EXPECT_FLOAT_EQ(centre, 45.0f * k + 22.5f);
        for (int from = 0; from < 8; ++from) {
            const float start = Spin::SectorCentreAngle(8, from);
            const float final = centre + 360.0f * 5;
            const float disc = Spin::TurnAngle(start, final, 3.0f, 3.0f);
            float up = std::fmod(disc - centre, 360.0f);  // the sector's own rotation is -centre
            // fmod keeps the sign of its first argument, so a tiny negative error has to be
            // brought into 0 to 360.
            if (up < 0.0f) up += 360.0f;
            // The distance is measured both ways round, because an error just below a full turn,
            // such as 359.9999, is as close to upright as 0.0001.
            EXPECT_NEAR(std::min(up, 360.0f - up), 0.0f, 1e-3f) << "sector " << k << " from " << from;
            // The shortest turn goes from sector 7 to sector 0: 1800 - 315 = 1485 degrees, still
            // more than four full turns.
            EXPECT_GE(final - start, 1800.0f - 360.0f);
        }
    }
}

// With a period of 0.15 the factor climbs to 1 at 0.075 and falls back by 0.15. A quarter and
// three quarters of the period both give 0.5, and 0.1875 wraps to the first quarter.
TEST(WheelTurn, ThePointerTicksAsATriangleWave) {
    EXPECT_FLOAT_EQ(Spin::PointerFactor(0.0f, 0.15f), 0.0f);
    EXPECT_NEAR(Spin::PointerFactor(0.075f, 0.15f), 1.0f, 1e-4f);
    EXPECT_NEAR(Spin::PointerFactor(0.0375f, 0.15f), 0.5f, 1e-4f);
    EXPECT_NEAR(Spin::PointerFactor(0.1125f, 0.15f), 0.5f, 1e-4f);
    EXPECT_NEAR(Spin::PointerFactor(0.15f + 0.0375f, 0.15f), 0.5f, 1e-4f);
}

// ---- The free-spin wait ----

TEST(WheelWait, TheWaitRunsOnFromWhenItWasSavedAndEndsAtZero) {
    const DateTime saved = *DateTime::FromParts(2026, 3, 5, 12, 0, 0);
    // The arguments are the saved wait, the time it was saved, the time now and the period. One
    // hour of the three has passed, so two are left; after four hours the result stops at zero
    // instead of going negative.
    EXPECT_EQ(Spin::WaitLeft(Hms(3, 0), saved, saved + Hms(1, 0), Hms(8, 0)), Hms(2, 0));
    EXPECT_EQ(Spin::WaitLeft(Hms(2, 0), saved, saved + Hms(0, 30), Hms(8, 0)), Hms(1, 30));
    EXPECT_EQ(Spin::WaitLeft(Hms(3, 0), saved, saved + Hms(4, 0), Hms(8, 0)), TimeSpan());
    // A record never written (year 1, no wait): a free spin is due.
    EXPECT_EQ(Spin::WaitLeft(TimeSpan(), DateTime(), saved, Hms(8, 0)), TimeSpan());
}

TEST(WheelWait, AClockMovedBackNeverMakesTheWaitLongerThanAPeriod) {
    const DateTime saved = *DateTime::FromParts(2026, 3, 5, 12, 0, 0);
    // Five hours back would make the wait 7 + 5 = 12 hours, so it is cut to the 8-hour period.
    // Half an hour back gives 7:30, which is under the cap and stays, so a small step back does
    // lengthen the wait.
    EXPECT_EQ(Spin::WaitLeft(Hms(7, 0), saved, saved - Hms(5, 0), Hms(8, 0)), Hms(8, 0));
    EXPECT_EQ(Spin::WaitLeft(Hms(7, 0), saved, saved - Hms(0, 30), Hms(8, 0)), Hms(7, 30));
}

TEST(WheelWait, TheCountdownShowsHoursMinutesAndSeconds) {
    EXPECT_EQ(Spin::FormatCountdown(Hms(7, 5, 9)), "07:05:09");
    EXPECT_EQ(Spin::FormatCountdown(TimeSpan::FromSeconds(-3)), "00:00:00");
    // Whole days are not shown.
    EXPECT_EQ(Spin::FormatCountdown(Hms(25, 0, 1)), "01:00:01");
}

TEST(WheelClock, AFrozenClockMovesOnlyWhenAdvancedEitherWay) {
    Korvo::Modules::FortuneWheel::WheelClock clock;
    const DateTime at = *DateTime::FromParts(2026, 3, 5, 12, 0, 0);
    clock.Freeze(at);
    EXPECT_EQ(clock.Now(), at);
    clock.Advance(Hms(1, 0));
    EXPECT_EQ(clock.Now(), at + Hms(1, 0));
    clock.Advance(-Hms(2, 0));
    EXPECT_EQ(clock.Now(), at - Hms(1, 0));
}

TEST(FortuneWheelAnimatorEvents, TheHideEventReachesItsListenersAndNothingWithoutThem) {
    Korvo::Modules::FortuneWheel::FortuneWheelAnimatorEvents events;
    // Raised before a listener exists, this call must do nothing and must not be kept for later:
    // the count of 1 below comes from the second call alone.
    events.OnAnimationHideFinished();
    int calls = 0;
    events.EventAnimationHideFinished.AddListener([&] { ++calls; });
    events.OnAnimationHideFinished();
    EXPECT_EQ(calls, 1);
}

TEST(WheelDebugTexts, NameTheWheelAndItsSectors) {
    WheelGiftConfig::PostLevelWheels wheel = Wheel(3, true);
    // The gift's third field is left empty, so the text ends in a bare "giftId=". The whole string
    // is compared, which fixes the order of the fields and the spelling "True".
    wheel.gifts.push_back({4, 1, {}});
    EXPECT_EQ(wheel.ToString(),
              "[PostLevelWheels levelNumber=3 isFree=True gifts=[[WheelGiftData weight=4 wheelStepForReward=1 giftId=]]]");
}

}  // namespace

// The framework wheel's progress bar: the share of the way from the previous wheel level to the next that a
// level starts and ends at, among the configured wheels and past the last one, and a bar with no wheel ahead.
#include <gtest/gtest.h>

#include <string>

#include "meta/wheel/ui/FortuneWheelPanel.h"

namespace {

using Korvo::Modules::FortuneWheel::WheelGiftConfig;
using Korvo::Modules::FortuneWheel::Ui::WheelProgressBar;

struct BarCase {
    const char* name;
    int level;
    float start, end;
};
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class ProgressBarFill : public ::testing::TestWithParam<BarCase> {
protected:
    static WheelGiftConfig WheelsAtFiveAndTen() {
        WheelGiftConfig config;
        for (int level : {5, 10}) {
            WheelGiftConfig::PostLevelWheels wheel;
            wheel.level_number = level;
            config.m_postLevelsWheels.push_back(wheel);
        }
        config.m_openWheelLevel = 5;
        config.m_showIntervalInRandomLevels = 4;
        return config;
    }
};

TEST_P(ProgressBarFill, FillsTheLevelsShareOfTheWayToTheNextWheel) {
    const auto [start, end] = WheelProgressBar::FillLevels(WheelsAtFiveAndTen(), GetParam().level);
    EXPECT_FLOAT_EQ(start, GetParam().start);
    EXPECT_FLOAT_EQ(end, GetParam().end);
}

INSTANTIATE_TEST_SUITE_P(Levels, ProgressBarFill,
                         ::testing::Values(BarCase{"BetweenTheWheels", 7, 0.2f, 0.4f},
                                           BarCase{"OnTheSecondWheel", 10, 0.8f, 1.0f},
                                           BarCase{"OnTheNextIntervalPastTheLast", 14, 0.75f, 1.0f},
                                           BarCase{"JustPastAnInterval", 15, 0.0f, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressBarFill, AZeroIntervalPastTheLastWheelShowsFullWithoutDividingByZero) {
    WheelGiftConfig config;
    WheelGiftConfig::PostLevelWheels wheel;
    wheel.level_number = 5;
    config.m_postLevelsWheels.push_back(wheel);
    config.m_showIntervalInRandomLevels = 0;
    const auto [start, end] = WheelProgressBar::FillLevels(config, 9);
    EXPECT_FLOAT_EQ(start, 1.0f);
    EXPECT_FLOAT_EQ(end, 1.0f);
}

}  // namespace

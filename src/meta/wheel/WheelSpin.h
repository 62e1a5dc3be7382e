#pragma once
// The arithmetic of a fortune-wheel spin, apart from any screen: where the sectors sit, which wheel of a set a
// level gets, the chance ranges of the weighted draw, which sector a spin wins, the disc's ease and the
// pointer's tick, and the free-spin wait measured on the wheel clock.
#include <string>
#include <vector>

#include "framework/storage/DateTime.h"
#include "framework/storage/TimeSpan.h"
#include "meta/wheel/WheelGiftConfigs.h"

namespace Korvo::Modules::Shop::Random {
class IRandomSource;
}

namespace Korvo::Modules::FortuneWheel::Spin {

/// Degrees of sector k's centre on a wheel of `count` sectors: 360 / count x (k + 0.5).
float SectorCentreAngle(int count, int index);
/// 6u^5 - 15u^4 + 10u^3 over u clamped to [0, 1]: 0 at 0, 1 at 1, flat at both ends.
float QuinticEase(float u);
/// The disc's angle after `elapsed` of `duration` seconds of a turn from `start` to `final` degrees.
float TurnAngle(float start, float final, float elapsed, float duration);
/// The pointer's deflection factor (0 to 1) at `elapsed` seconds: a triangle wave of period `period`.
float PointerFactor(float elapsed, float period);

/// The wheel of `set` for `levelNumber`: the first with that level number; else one of the paid wheels drawn
/// uniformly; else one of the free wheels drawn uniformly, which is then no longer free (in memory, for the
/// run); else null.
WheelGiftConfig::PostLevelWheels* ChooseWheel(WheelGiftConfig& set, int levelNumber,
                                               Korvo::Modules::Shop::Random::IRandomSource& random);

/// One sector as the draw sees it.
struct Sector {
    float weight = 0.0f;
    int step = 0;          ///< 0: drawn by weight; n >= 1: forced on spin n
    bool inDraw = true;    ///< not won since the wheel was built
    float chanceMin = 0.0f;
    float chanceMax = 0.0f;
};

/// Gives every ordinary sector still in the draw its range [lo, lo + weight / S] in order (S the sum of their
/// weights, single precision); forced and won sectors keep theirs but take no part in the draw.
void CalculateChances(std::vector<Sector>& sectors);
/// The sector a spin wins, or -1 when no sector is left to win: the first in-draw sector whose step equals
/// `spinCount`; else the first in-draw ordinary sector with a weight and min <= chance <= max; else (a draw past the last
/// upper end, or rounding) the last in-draw ordinary sector with a positive weight.
int PickSector(const std::vector<Sector>& sectors, int spinCount, float chance);

/// The wait left at `now` of a wait `saved` that was stored at `savedAt`, kept within [0, period]: a clock
/// moved back never makes the wait longer than a full period, nor negative.
framework::TimeSpan WaitLeft(framework::TimeSpan saved, framework::DateTime savedAt, framework::DateTime now,
                             framework::TimeSpan period);
/// "HH:MM:SS" from the hours, minutes and seconds components (whole days are not shown); "00:00:00" below 0.
std::string FormatCountdown(framework::TimeSpan span);

}  // namespace Korvo::Modules::FortuneWheel::Spin

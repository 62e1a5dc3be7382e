/*
 * Stateless calculations that the wheel screen calls in a fixed order: ChooseWheel when it is
 * filled, CalculateChances whenever the set of sectors changes, and PickSector once for each spin.
 * PickSector trusts the ranges stored in the sectors, so they must be recalculated after a sector
 * leaves the draw. ChooseWheel is the one function that can change the configuration it is given.
 */
#include "meta/wheel/WheelSpin.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "meta/shop/random/RandomSource.h"

namespace Korvo::Modules::FortuneWheel::Spin {

// With 8 sectors, sector 0 is centred at 22.5 degrees and sector 1 at 67.5.
float SectorCentreAngle(int count, int index) {
    if (count <= 0) return 0.0f;
    return 360.0f / static_cast<float>(count) * (static_cast<float>(index) + 0.5f);
}

float QuinticEase(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return u * u * u * (u * (u * 6.0f - 15.0f) + 10.0f);
}

// A duration of zero or less counts as a finished turn and gives the final angle at once.
float TurnAngle(float start, float final, float elapsed, float duration) {
    const float u = duration > 0.0f ? std::min(elapsed / duration, 1.0f) : 1.0f;
    return start + (final - start) * QuinticEase(u);
}

// With a period of 0.2 s the factor is 0.5 at 0.05 s, 1 at 0.1 s and 0.5 again at 0.15 s.
float PointerFactor(float elapsed, float period) {
    if (period <= 0.0f) return 0.0f;
    const float b = std::fmod(elapsed, period);
    const float h = period * 0.5f;
    return b < h ? b / h : 1.0f - (b - h) / h;
}

WheelGiftConfig::PostLevelWheels* ChooseWheel(WheelGiftConfig& set, int levelNumber,
                                               Korvo::Modules::Shop::Random::IRandomSource& random) {
    auto& wheels = set.PostLevelsWheels();
    for (auto& wheel : wheels)
        if (wheel.level_number == levelNumber) return &wheel;
    auto pick = [&](bool free) -> WheelGiftConfig::PostLevelWheels* {
        std::vector<WheelGiftConfig::PostLevelWheels*> found;
        for (auto& wheel : wheels)
            if (wheel.is_free == free) found.push_back(&wheel);
        if (found.empty()) return nullptr;
        // The clamp keeps the index inside the list even if the random source returns its upper
        // bound.
        const int i = std::clamp(random.Range(0, static_cast<int>(found.size())), 0, static_cast<int>(found.size()) - 1);
        return found[static_cast<std::size_t>(i)];
    };
    if (auto* paid = pick(false)) return paid;
    if (auto* free = pick(true)) {
        // From now on this wheel counts as paid, so a later call without an exact match finds it
        // in the first pick.
        free->is_free = false;
        return free;
    }
    return nullptr;
}

// Weights 1, 1 and 2 give the ranges 0 to 0.25, 0.25 to 0.5 and 0.5 to 1. Neighbours share an end,
// and PickSector gives a chance on it to the earlier one.
void CalculateChances(std::vector<Sector>& sectors) {
    float sum = 0.0f;
    for (const Sector& s : sectors)
        if (s.inDraw && s.step == 0) sum += s.weight;
    float lo = 0.0f;
    for (Sector& s : sectors) {
        if (!s.inDraw || s.step != 0) continue;
        const float hi = lo + (sum > 0.0f ? s.weight / sum : 0.0f);
        s.chanceMin = lo;
        s.chanceMax = hi;
        lo = hi;
    }
}

// Spins are counted from 1. A count of 0 would match the step of ordinary sectors and bypass their
// weights.
int PickSector(const std::vector<Sector>& sectors, int spinCount, float chance) {
    for (std::size_t i = 0; i < sectors.size(); ++i)
        if (sectors[i].inDraw && sectors[i].step == spinCount) return static_cast<int>(i);
    for (std::size_t i = 0; i < sectors.size(); ++i) {
        const Sector& s = sectors[i];
        // A weightless sector's range is a single point; it must not win a draw that lands on it.
        if (s.inDraw && s.step == 0 && s.weight > 0.0f && s.chanceMin <= chance && chance <= s.chanceMax)
            return static_cast<int>(i);
    }
    for (std::size_t i = sectors.size(); i-- > 0;) {
        const Sector& s = sectors[i];
        if (s.inDraw && s.step == 0 && s.weight > 0.0f) return static_cast<int>(i);
    }
    return -1;
}

framework::TimeSpan WaitLeft(framework::TimeSpan saved, framework::DateTime savedAt, framework::DateTime now,
                             framework::TimeSpan period) {
    const framework::TimeSpan left = saved - (now - savedAt);
    // A negative period becomes zero, since std::clamp needs its lower bound not to exceed the
    // upper.
    const framework::TimeSpan top = std::max(period, framework::TimeSpan());
    return std::clamp(left, framework::TimeSpan(), top);
}

std::string FormatCountdown(framework::TimeSpan span) {
    if (span < framework::TimeSpan()) span = framework::TimeSpan();
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", span.Hours(), span.Minutes(), span.Seconds());
    return buffer;
}

}  // namespace Korvo::Modules::FortuneWheel::Spin

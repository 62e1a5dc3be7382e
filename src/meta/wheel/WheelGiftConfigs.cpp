/*
 * Holds the wheel tuning as read from assets and answers two questions on it: whether a level has
 * a wheel, and how long the free-spin wait is. The Describe methods bind the fields that hold the
 * data to names, and nothing here checks the values, so the queries cope with empty lists and
 * non-positive intervals themselves. HasWheelForLevel builds on TriggerLevel: explicit wheels
 * cover the early levels, and a repeating interval takes over after the last of them.
 */
#include "meta/wheel/WheelGiftConfigs.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "modules/rewards/RewardConfig.h"

namespace Korvo::Modules::FortuneWheel {

namespace {
// Nearest integer, halves to the even neighbour (the default rounding mode).
float RoundHalfEven(float value) { return std::nearbyint(value); }
}  // namespace

// An unset gift reference prints as an empty id, so a half-filled asset can still be logged.
std::string WheelGiftConfig::WheelGiftData::ToString() const {
    const auto* config = gift.Get();
    return engine::Format("[WheelGiftData weight={0} wheelStepForReward={1} giftId={2}]", weight,
                          wheel_step_for_reward, config ? config->Id() : std::string());
}

void WheelGiftConfig::WheelGiftData::Describe(engine::TypeBuilder<WheelGiftData>& t) {
    t.Name("Korvo.Modules.FortuneWheel.WheelGiftConfig.WheelGiftData");
    t.Field("weight", &WheelGiftData::weight);
    t.Field("wheel_step_for_reward", &WheelGiftData::wheel_step_for_reward);
    t.Field("gift", &WheelGiftData::gift);
}

std::string WheelGiftConfig::PostLevelWheels::ToString() const {
    std::string joined;
    for (std::size_t i = 0; i < gifts.size(); ++i) joined += (i ? ", " : "") + gifts[i].ToString();
    return engine::Format("[PostLevelWheels levelNumber={0} isFree={1} gifts=[{2}]]", level_number,
                          is_free ? "True" : "False", joined);
}

void WheelGiftConfig::PostLevelWheels::Describe(engine::TypeBuilder<PostLevelWheels>& t) {
    t.Name("Korvo.Modules.FortuneWheel.WheelGiftConfig.PostLevelWheels");
    t.Field("level_number", &PostLevelWheels::level_number);
    t.Field("is_free", &PostLevelWheels::is_free);
    t.Field("gifts", &PostLevelWheels::gifts);
}

// The maximum starts at 0, so a wheel with a negative number cannot pull the result below it. The
// list may be in any order here.
int WheelGiftConfig::TriggerLevel() const {
    int level = 0;
    for (const PostLevelWheels& wheel : m_postLevelsWheels) level = std::max(level, wheel.level_number);
    return m_postLevelsWheels.empty() ? 0 : level;
}

// An exact match wins even when the interval is 0. Past the last wheel the distance must divide
// evenly: with a trigger of 10 and an interval of 4, levels 14 and 18 have a wheel and 12 does
// not.
bool WheelGiftConfig::HasWheelForLevel(int level) const {
    for (const PostLevelWheels& wheel : m_postLevelsWheels)
        if (wheel.level_number == level) return true;
    const int trigger = TriggerLevel();
    if (trigger <= 0) return false;
    // The interval is tested before the remainder below, which would otherwise divide by zero.
    if (level <= trigger || m_showIntervalInRandomLevels <= 0) return false;
    return (level - trigger) % m_showIntervalInRandomLevels == 0;
}

void WheelGiftConfig::Describe(engine::TypeBuilder<WheelGiftConfig>& t) {
    t.Name("Korvo.Modules.FortuneWheel.WheelGiftConfig").Base<Korvo::Core::RemoteConfigs::RemoteConfig>();
    t.Field("m_postLevelsWheels", &WheelGiftConfig::m_postLevelsWheels).RemoteKey("config_postlevel_wheels");
    t.Field("m_openWheelLevel", &WheelGiftConfig::m_openWheelLevel);
    t.Field("m_maxTurnWheelCountFree", &WheelGiftConfig::m_maxTurnWheelCountFree);
    t.Field("m_maxTurnWheelCount", &WheelGiftConfig::m_maxTurnWheelCount).RemoteKey("wheel_spin_count");
    t.Field("m_showIntervalInRandomLevels", &WheelGiftConfig::m_showIntervalInRandomLevels)
        .RemoteKey("wheel_show_in_random_levels");
}

// Dropping null entries closes the gaps, so a position in the result can differ from the position
// in m_wheelGiftsConfigs. An index kept elsewhere has to refer to this filtered list.
std::vector<WheelGiftConfig*> WheelGiftConfigs::WheelGiftsConfigs() const {
    std::vector<WheelGiftConfig*> out;
    for (const auto& ref : m_wheelGiftsConfigs)
        if (WheelGiftConfig* config = ref.Get()) out.push_back(config);
    return out;
}

framework::TimeSpan WheelGiftConfigs::TimeFreeSpinOf(int seconds) {
    const float s = static_cast<float>(seconds);
    const float hours = RoundHalfEven(s / 3600.0f);
    // The hours may have been rounded up, which makes this negative, and the sum still comes out
    // right: 5400 s gives 1.5, rounded to 2 hours, then -30 minutes, so 1:30 in total.
    const float minutes = RoundHalfEven((s - hours * 3600.0f) / 60.0f);
    return framework::TimeSpan(static_cast<std::int64_t>(hours) * framework::TimeSpan::kTicksPerHour +
                               static_cast<std::int64_t>(minutes) * framework::TimeSpan::kTicksPerMinute);
}

void WheelGiftConfigs::Describe(engine::TypeBuilder<WheelGiftConfigs>& t) {
    t.Name("Korvo.Modules.FortuneWheel.WheelGiftConfigs").Base<Korvo::Core::RemoteConfigs::RemoteConfig>();
    t.Field("m_subTitles", &WheelGiftConfigs::m_subTitles);
    t.Field("m_wheelGiftsConfigs", &WheelGiftConfigs::m_wheelGiftsConfigs);
    // The remote key is declared with the framework's bool parser on an int field; remote values are never
    // applied in this program, so the asset value always holds.
    t.Field("m_secondFreeSpin", &WheelGiftConfigs::m_secondFreeSpin).RemoteKey("second_for_free_spin_fortune_wheel");
    t.Field("m_showFortuneWheel", &WheelGiftConfigs::m_showFortuneWheel);
}

}  // namespace Korvo::Modules::FortuneWheel

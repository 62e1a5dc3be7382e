#pragma once
// The fortune wheel's tuning: the wheel sets (each a list of wheels by level number, each wheel a ring of
// sectors with a weight, a forced step and a prize) and the free-spin period.
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/TypeRegistry.h"
#include "framework/remote/RemoteConfig.h"
#include "framework/storage/TimeSpan.h"

namespace Modules::Core::Modules::Scripts::Rewards {
class RewardConfig;
}

namespace Korvo::Modules::FortuneWheel {

/// One wheel set.
class WheelGiftConfig : public Korvo::Core::RemoteConfigs::RemoteConfig {
public:
    /// One sector.
    class WheelGiftData {
    public:
        int weight = 0;                 ///< relative chance in the weighted draw
        // NOLINTNEXTLINE(readability-identifier-naming): the remote JSON key
        int wheel_step_for_reward = 0;  ///< 0: drawn by weight; n >= 1: won on the spin whose count is n, never drawn
        engine::AssetRef<::Modules::Core::Modules::Scripts::Rewards::RewardConfig> gift;

        /// "[WheelGiftData weight=1 wheelStepForReward=0 giftId=coins_100]".
        std::string ToString() const;
        static void Describe(engine::TypeBuilder<WheelGiftData>& t);
    };

    /// One wheel, for one level number (1-based).
    class PostLevelWheels {
    public:
        int level_number = 0;  // NOLINT(readability-identifier-naming): the remote JSON key
        // True: the game's screen hides its close button.
        // NOLINTNEXTLINE(readability-identifier-naming): the remote JSON key
        bool is_free = false;
        std::vector<WheelGiftData> gifts;  ///< the sectors, in order around the wheel

        /// "[PostLevelWheels levelNumber=3 isFree=True gifts=[...]]", the gifts' texts joined by ", ".
        std::string ToString() const;
        static void Describe(engine::TypeBuilder<PostLevelWheels>& t);
    };

    std::vector<PostLevelWheels>& PostLevelsWheels() { return m_postLevelsWheels; }
    const std::vector<PostLevelWheels>& PostLevelsWheels() const { return m_postLevelsWheels; }
    int OpenWheelLevel() const { return m_openWheelLevel; }
    int MaxTurnWheelCountFree() const { return m_maxTurnWheelCountFree; }
    int MaxTurnWheelCount() const { return m_maxTurnWheelCount; }
    int ShowIntervalInRandomLevels() const { return m_showIntervalInRandomLevels; }

    /// The largest level_number of the wheels; 0 without wheels.
    int TriggerLevel() const;
    /// A wheel has that level number, or the level lies past TriggerLevel by a whole number of intervals.
    bool HasWheelForLevel(int level) const;

    static void Describe(engine::TypeBuilder<WheelGiftConfig>& t);

    // Written by tests and tools; content sets them through the asset.
    std::vector<PostLevelWheels> m_postLevelsWheels;
    int m_openWheelLevel = 5;
    int m_maxTurnWheelCountFree = 1;
    int m_maxTurnWheelCount = 3;
    int m_showIntervalInRandomLevels = 4;
};

/// The wheel's top-level tuning.
class WheelGiftConfigs : public Korvo::Core::RemoteConfigs::RemoteConfig {
public:
    const std::vector<std::string>& LocalNotificationSubTitles() const { return m_subTitles; }
    /// The wheel sets; null entries are left out.
    std::vector<WheelGiftConfig*> WheelGiftsConfigs() const;
    int ShowFortuneWheel() const { return m_showFortuneWheel; }
    /// The free-spin period: m_secondFreeSpin seconds taken to the nearest whole minute (single precision, halves
    /// to even, in two steps: whole hours, then the minutes left, which may be negative).
    framework::TimeSpan TimeFreeSpin() const { return TimeFreeSpinOf(m_secondFreeSpin); }
    static framework::TimeSpan TimeFreeSpinOf(int seconds);

    static void Describe(engine::TypeBuilder<WheelGiftConfigs>& t);

    std::vector<std::string> m_subTitles;
    std::vector<engine::AssetRef<WheelGiftConfig>> m_wheelGiftsConfigs;
    int m_secondFreeSpin = 28800;
    int m_showFortuneWheel = 2;
};

}  // namespace Korvo::Modules::FortuneWheel

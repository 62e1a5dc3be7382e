#pragma once
// The timed game event's configuration: its windows in the order they run, the event's own level list, the
// reward of each event level and the tuning of the event's gift panel and level start.
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "framework/remote/RemoteConfig.h"

namespace Publisher {
class StaticInstances;
}
namespace Korvo::Modules::Shop::Configs::Items {
class AbstractShopItemConfig;
}

namespace Korvo::Modules::GameEvent::Configs {

class GameEventLevelsConfig;

class GameEventConfig : public Korvo::Core::RemoteConfigs::RemoteConfig {
public:
    /// How a window may be offered. The show rule never gives ElapsedTime.
    enum class TypeShowingGameEvent : int { Disabled = 0, AfterLevel = 1, ElapsedTime = 2, AfterLevel_or_ElapsedTime = 3 };

    /// One timed window. Content and the remote JSON both write the members as "name", "start_after_sec",
    /// "duration_sec" and "notification_before_ending".
    class TimeGameEvent {
    public:
        std::string Name;                            ///< the window's identity, kept in the completed names
        int TimeForShowGameEventInSeconds = 172800;  ///< countdown from the start-up that starts it (48 h)
        int DurationGameEventInSeconds = 0;          ///< how long the event runs once begun
        int NotificationBeforeEnding = 0;            ///< carried; nothing depends on it

        /// The host's level threshold ("hthd", default 5), read anew on every call through the config that
        /// holds the window; the default when the window belongs to none.
        int LevelForShowGameEvent() const;
        /// The show rule on this window's threshold and countdown.
        TypeShowingGameEvent GetTypeShowGameEvent() const;
        /// The show rule: threshold 0 Disabled; threshold 1 or more with countdown 0 AfterLevel, with a
        /// positive countdown AfterLevel_or_ElapsedTime; a negative threshold or countdown Disabled.
        static TypeShowingGameEvent GetTypeShowGameEvent(int levelForShowGameEvent, int timeForShowGameEventInSeconds);
        /// The window's JSON form (compact): "name", "start_after_sec" (only when positive), "duration_sec",
        /// "notification_before_ending", then "LevelForShowGameEvent" (only when positive; never read back).
        std::string ToJson() const;

        static void Describe(engine::TypeBuilder<TimeGameEvent>& t);

    private:
        friend class GameEventConfig;
        const GameEventConfig* m_config = nullptr;  // the holder, whose host the threshold is read from
    };

    /// The reward of one event level.
    class LevelRewardItem {
    public:
        int LevelIndex = 0;  ///< 0-based event level index
        engine::AssetRef<Korvo::Modules::Shop::Configs::Items::AbstractShopItemConfig> ShopItemConfig;

        static void Describe(engine::TypeBuilder<LevelRewardItem>& t);
    };

    virtual ~GameEventConfig() = default;

    /// The reward of the first item for `levelIndex`; null when no item names that level (a level without a
    /// reward) or its config is missing.
    Korvo::Modules::Shop::Configs::Items::AbstractShopItemConfig* GetLevelReward(int levelIndex) const;
    /// The host's level threshold now: its configuration value "hthd", 5 until the host has answered or
    /// without a host configuration.
    int HostLevelThreshold() const;
    /// Lets every window of TimeGameEvents read the host through this config; run on injection, and again by
    /// whoever fills the list in code.
    void AttachWindows();

    /// Null when the asset names none.
    GameEventLevelsConfig* LevelsConfig() const;
    const std::vector<std::string>& LocalNotificationsStartSubTitles() const { return m_localNotificationsStartSubTitles; }
    const std::vector<std::string>& LocalNotificationsFinishSubTitles() const { return m_localNotificationsFinishSubTitles; }
    int AdsMoneyCount() const { return m_adsMoneyCount; }
    int DefaultMoneyCount() const { return m_defaultMoneyCount; }
    float ScaleFactorOnViewModel() const { return m_scaleFactorOnViewModel; }
    float ViewModelHeightOffset() const { return m_viewModelHeightOffset; }
    int Restarts() const { return m_restarts; }

    static void Describe(engine::TypeBuilder<GameEventConfig>& t);

    /// The windows in the order they run.
    std::vector<TimeGameEvent> TimeGameEvents;
    engine::AssetRef<GameEventLevelsConfig> m_levelsConfig;
    std::vector<LevelRewardItem> m_levelRewardItems;
    float m_scaleFactorOnViewModel = 1.5f;
    float m_viewModelHeightOffset = -100.0f;
    int m_restarts = 0;  ///< the level start's animator int "restarts"
    std::vector<std::string> m_localNotificationsStartSubTitles;
    std::vector<std::string> m_localNotificationsFinishSubTitles;
    int m_adsMoneyCount = 500;
    int m_defaultMoneyCount = 100;

private:
    engine::Handle<Publisher::StaticInstances> m_instances;  // injected when bound: the host configuration
};

using TimeGameEvent = GameEventConfig::TimeGameEvent;
using TypeShowingGameEvent = GameEventConfig::TypeShowingGameEvent;

}  // namespace Korvo::Modules::GameEvent::Configs

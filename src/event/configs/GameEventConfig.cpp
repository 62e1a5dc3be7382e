/*
 * Maps the event's configuration onto the type registry and answers questions about its windows
 * and level rewards. Whether a window may be offered depends on its own countdown and on a
 * threshold read from the host: the window asks the config it points back to, and the config asks
 * the host configuration. That back pointer is set by AttachWindows, which has to run after the
 * window list is filled or replaced.
 */
#include "event/configs/GameEventConfig.h"

#include <nlohmann/json.hpp>

#include "event/configs/GameEventLevelsConfig.h"
#include "meta/shop/items/AbstractShopItemConfig.h"
#include "publisher/host/HttpConfig.h"
#include "publisher/singletons/StaticInstance.h"

namespace Korvo::Modules::GameEvent::Configs {

using Korvo::Modules::Shop::Configs::Items::AbstractShopItemConfig;

// These strings are the keys content and remote JSON are read by, so they must change together
// with the data. m_config is not described here; AttachWindows sets it.
void GameEventConfig::TimeGameEvent::Describe(engine::TypeBuilder<TimeGameEvent>& t) {
    t.Name("Korvo.Modules.GameEvent.Configs.GameEventConfig.TimeGameEvent");
    t.Field("name", &TimeGameEvent::Name);
    t.Field("start_after_sec", &TimeGameEvent::TimeForShowGameEventInSeconds);
    t.Field("duration_sec", &TimeGameEvent::DurationGameEventInSeconds);
    t.Field("notification_before_ending", &TimeGameEvent::NotificationBeforeEnding);
}

int GameEventConfig::TimeGameEvent::LevelForShowGameEvent() const {
    // A copied window carries the same pointer, so it must not be asked after that config is gone.
    return m_config ? m_config->HostLevelThreshold() : Publisher::HttpConfig::kDefaultHthd;
}

TypeShowingGameEvent GameEventConfig::TimeGameEvent::GetTypeShowGameEvent() const {
    return GetTypeShowGameEvent(LevelForShowGameEvent(), TimeForShowGameEventInSeconds);
}

// With threshold 5, a countdown of 172800 gives AfterLevel_or_ElapsedTime and a countdown of 0
// gives AfterLevel.
TypeShowingGameEvent GameEventConfig::TimeGameEvent::GetTypeShowGameEvent(int levelForShowGameEvent,
                                                                          int timeForShowGameEventInSeconds) {
    if (levelForShowGameEvent == 0) return TypeShowingGameEvent::Disabled;
    if (levelForShowGameEvent >= 1 && timeForShowGameEventInSeconds == 0) return TypeShowingGameEvent::AfterLevel;
    if (levelForShowGameEvent >= 1 && timeForShowGameEventInSeconds > 0)
        return TypeShowingGameEvent::AfterLevel_or_ElapsedTime;
    // Reached by negative values only, such as threshold -1, or threshold 5 with countdown -1.
    return TypeShowingGameEvent::Disabled;
}

std::string GameEventConfig::TimeGameEvent::ToJson() const {
    // The ordered type keeps the keys in the order they are added; the plain json type would sort
    // them.
    nlohmann::ordered_json json;
    json["name"] = Name;
    if (TimeForShowGameEventInSeconds > 0) json["start_after_sec"] = TimeForShowGameEventInSeconds;
    json["duration_sec"] = DurationGameEventInSeconds;
    json["notification_before_ending"] = NotificationBeforeEnding;
    // The threshold is the host's value at this moment, so the same window can give different text
    // later.
    if (const int threshold = LevelForShowGameEvent(); threshold > 0) json["LevelForShowGameEvent"] = threshold;
    return json.dump();
}

void GameEventConfig::LevelRewardItem::Describe(engine::TypeBuilder<LevelRewardItem>& t) {
    t.Name("Korvo.Modules.GameEvent.Configs.GameEventConfig.LevelRewardItem");
    t.Field("LevelIndex", &LevelRewardItem::LevelIndex);
    t.Field("ShopItemConfig", &LevelRewardItem::ShopItemConfig);
}

void GameEventConfig::Describe(engine::TypeBuilder<GameEventConfig>& t) {
    t.Name("Korvo.Modules.GameEvent.Configs.GameEventConfig").Base<Korvo::Core::RemoteConfigs::RemoteConfig>();
    // The only member here with a remote key; the other fields are described without one.
    t.Field("TimeGameEvents", &GameEventConfig::TimeGameEvents).RemoteKey("event_config");
    t.Field("m_levelsConfig", &GameEventConfig::m_levelsConfig);
    t.Field("m_levelRewardItems", &GameEventConfig::m_levelRewardItems);
    t.Field("m_scaleFactorOnViewModel", &GameEventConfig::m_scaleFactorOnViewModel);
    t.Field("m_viewModelHeightOffset", &GameEventConfig::m_viewModelHeightOffset);
    t.Field("m_restarts", &GameEventConfig::m_restarts);
    t.Field("m_localNotificationsStartSubTitles", &GameEventConfig::m_localNotificationsStartSubTitles);
    t.Field("m_localNotificationsFinishSubTitles", &GameEventConfig::m_localNotificationsFinishSubTitles);
    t.Field("m_adsMoneyCount", &GameEventConfig::m_adsMoneyCount);
    t.Field("m_defaultMoneyCount", &GameEventConfig::m_defaultMoneyCount);
    // Optional, so the config also works with no host bound; HostLevelThreshold checks for that.
    t.InjectOptional(&GameEventConfig::m_instances);
    t.Init(&GameEventConfig::AttachWindows);
}

// Windows added later hold no config and use the default threshold until this runs again. The
// stored address is that of this object, so a copied config needs its own call.
void GameEventConfig::AttachWindows() {
    for (TimeGameEvent& window : TimeGameEvents) window.m_config = this;
}

int GameEventConfig::HostLevelThreshold() const {
    // Either lookup may come back empty, and both cases end at the default. A host value of 0 is
    // passed on unchanged and makes the show rule answer Disabled.
    if (const Publisher::StaticInstances* instances = m_instances.Get())
        if (const Publisher::HttpConfig* host = Publisher::HttpConfig::Instance(*instances)) return host->Hthd();
    return Publisher::HttpConfig::kDefaultHthd;
}

// The first match decides: with two items for level 2, the second is not tried even when the first
// has no config to give.
AbstractShopItemConfig* GameEventConfig::GetLevelReward(int levelIndex) const {
    for (const LevelRewardItem& item : m_levelRewardItems)
        if (item.LevelIndex == levelIndex) return item.ShopItemConfig.Get();
    return nullptr;
}

GameEventLevelsConfig* GameEventConfig::LevelsConfig() const { return m_levelsConfig.Get(); }

}  // namespace Korvo::Modules::GameEvent::Configs

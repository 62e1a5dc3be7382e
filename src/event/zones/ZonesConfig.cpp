/*
 * Answers which zone holds a level, which comes next and which label sprite a level shows, by
 * scanning lists filled from config data. Zones store only their lengths, so GetZoneItem and
 * GetZoneByIndex add up the lengths before a zone and write the resulting level range into the
 * zone they return. That makes them non-const, and a range is valid only as of the last call that
 * returned the zone. Returned pointers lead into this object's own members, so they must not
 * outlive a change to those lists.
 */
#include "event/zones/ZonesConfig.h"

#include <array>
#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/JsonFields.h"
#include "engine/render/Mesh.h"
#include "modules/model/user/User.h"

namespace Korvo::Modules::LevelsZone::Configs {

// The level range is not registered as a field, since the look-ups work it out.
void ZonesConfig::ZoneItem::Describe(engine::TypeBuilder<ZoneItem>& t) {
    t.Name("Korvo.Modules.LevelsZone.Configs.ZonesConfig.ZoneItem");
    t.Field("IsEndless", &ZoneItem::IsEndless);
    t.Field("LevelsCount", &ZoneItem::LevelsCount);
    t.Field("PrevIconSprite", &ZoneItem::PrevIconSprite);
    t.Field("NextIconSprite", &ZoneItem::NextIconSprite);
    t.Field("CellBgGradient", &ZoneItem::CellBgGradient);
    t.Field("EnvironmentSceneName", &ZoneItem::EnvironmentSceneName);
}

std::string ZonesConfig::ZoneItem::ToString() const {
    std::string gradient;
    // Samples run from 0 to 0.9, so the gradient's colour at exactly 1 does not appear.
    for (int k = 0; k < 10; ++k) {
        const engine::Color32 c = engine::Color32::From(CellBgGradient.Evaluate(static_cast<float>(k) * 0.1f));
        char hex[9];
        std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
        gradient += engine::Format("<color=#{0}>{1}</color>", std::string(hex), "i");
    }
    return engine::Format("[ZoneItem LevelsCount={0} MinLevelIndex={1} MaxLevelIndex={2} CellBgGradient={3}]",
                          LevelsCount, m_minLevelIndex, m_maxLevelIndex, gradient);
}

void ZonesConfig::ZoneFlag::Describe(engine::TypeBuilder<ZoneFlag>& t) {
    t.Name("Korvo.Modules.LevelsZone.Configs.ZonesConfig.ZoneFlag");
    t.Field("LevelId", &ZoneFlag::LevelId);
    t.Field("SpriteFlag", &ZoneFlag::SpriteFlag);
}

void ZonesConfig::Describe(engine::TypeBuilder<ZonesConfig>& t) {
    t.Name("Korvo.Modules.LevelsZone.Configs.ZonesConfig").Base<Korvo::Core::RemoteConfigs::RemoteConfig>();
    t.Field("m_lastZoneItem", &ZonesConfig::m_lastZoneItem);
    t.Field("m_zoneItems", &ZonesConfig::m_zoneItems).RemoteKey("group_of_levels");
    t.Field("m_zoneFlag", &ZonesConfig::m_zoneFlag).RemoteKey("levels_with_special_label");
    t.Field("m_prevFlags", &ZonesConfig::m_prevFlags);
    t.Field("m_currentFlags", &ZonesConfig::m_currentFlags);
    t.Field("m_nextFlags", &ZonesConfig::m_nextFlags);
    t.InjectOptional(&ZonesConfig::m_user);
}

ZonesConfig::ZoneItem* ZonesConfig::GetZoneItem(int levelIndex) {
    if (m_zoneItems.empty()) {
        engine::log::Error("ZonesConfig: GetZoneItem: m_zoneItems is NULL!");
        return nullptr;
    }
    int start = 0;
    for (ZoneItem& zone : m_zoneItems) {
        // With zones of 5 and 5 levels before an endless one, index 12 reaches it with start 10
        // and span 22, so the range becomes 10 to 31. The span grows with the index asked for, so
        // for indices from 0 up the search ends at an endless zone and does not reach one listed
        // after it.
        const int span = zone.IsEndless ? levelIndex + ENDLESS_LEVELS_COUNT_OFFSET : zone.LevelsCount;
        const int end = start + span;
        if (levelIndex < end) {
            zone.SetLevelRange(start, end - 1);
            return &zone;
        }
        start = end;
    }
    engine::log::Error(engine::Format("ZonesConfig: GetZoneItem: result is NULL! lvlIndex={0}", levelIndex));
    return nullptr;
}

ZonesConfig::ZoneItem* ZonesConfig::GetNextZoneItem(int levelIndex) {
    if (m_zoneItems.empty()) return &m_lastZoneItem;
    // A failed look-up passes null on, which the overload turns into the first zone.
    return GetNextZoneItem(GetZoneItem(levelIndex));
}

// Zones are matched by address, so the argument must point into m_zoneItems; a copy counts as
// unknown and leads to the first zone.
ZonesConfig::ZoneItem* ZonesConfig::GetNextZoneItem(const ZoneItem* currentZoneItem) {
    if (m_zoneItems.empty()) return &m_lastZoneItem;
    int position = -1;
    for (std::size_t i = 0; i < m_zoneItems.size(); ++i)
        if (&m_zoneItems[i] == currentZoneItem) position = static_cast<int>(i);
    const int count = static_cast<int>(m_zoneItems.size());
    return GetZoneByIndex(position + 1 < count ? position + 1 : 0);
}

ZonesConfig::ZoneItem* ZonesConfig::GetZoneByIndex(int zoneIndex) {
    if (zoneIndex < 0) return nullptr;
    if (zoneIndex >= static_cast<int>(m_zoneItems.size())) {
        engine::log::Error(engine::Format("ZonesConfig: GetZoneByIndex: zoneIndex={0} is past the {1} zones; there is "
                                          "no such zone.", zoneIndex, m_zoneItems.size()));
        return nullptr;
    }
    int sum = 0;
    // With counts of 5, 5 and 8, zone 2 starts at 10 and ends at 17.
    for (int i = 0; i < zoneIndex; ++i) sum += m_zoneItems[static_cast<std::size_t>(i)].LevelsCount;
    ZoneItem& zone = m_zoneItems[static_cast<std::size_t>(zoneIndex)];
    zone.SetLevelRange(sum, sum + zone.LevelsCount - 1);
    return &zone;
}

// The look is examined only once a label has been found, so an unlabelled level returns null
// whatever look is passed.
const std::string* ZonesConfig::GetFlag(const std::string& levelNumber, Flag flag) const {
    const ZoneFlag* found = nullptr;
    for (const ZoneFlag& zoneFlag : m_zoneFlag)
        if (zoneFlag.LevelId == levelNumber) {
            found = &zoneFlag;
            break;
        }
    if (!found) return nullptr;
    const std::vector<std::string>* sprites = nullptr;
    switch (flag) {
        case Flag::Next: sprites = &m_nextFlags; break;
        case Flag::Current: sprites = &m_currentFlags; break;
        case Flag::Prev: sprites = &m_prevFlags; break;
        default: throw std::out_of_range("flag");
    }
    // The label kind comes from config data and the sprite lists are filled separately, so the
    // index is checked against the chosen list before use.
    const int index = static_cast<int>(found->SpriteFlag);
    if (index < 0 || index >= static_cast<int>(sprites->size())) {
        engine::log::Error(engine::Format("ZonesConfig: GetFlag: the sprite list of look {0} holds {1} sprites, none for "
                                          "flag {2} of level '{3}'; the level shows no flag.",
                                          static_cast<int>(flag), sprites->size(), index, levelNumber));
        return nullptr;
    }
    return &(*sprites)[static_cast<std::size_t>(index)];
}

int ZonesConfig::SumLevels() const {
    // Zero doubles as the mark for not yet computed, so the zones must be in place before the
    // first call that finds a non-zero total.
    if (m_sumLevels == 0)
        for (const ZoneItem& zone : m_zoneItems) m_sumLevels += zone.LevelsCount;
    return m_sumLevels;
}

std::string ZonesConfig::GetEnvironmentSceneName() {
    // The user is an optional injection, so both it and its profile may be absent.
    const auto* profile = m_user ? m_user->Data() : nullptr;
    if (!profile) {
        engine::log::Error("ZonesConfig: GetEnvironmentSceneName: the player's profile is NULL!");
        return {};
    }
    const ZoneItem* zone = GetZoneItem(profile->CurrentLevelIndex().Value());
    return zone ? zone->EnvironmentSceneName : std::string();
}

void ZonesConfig::ToJson() const {
    // The ordered variant keeps keys in the order they are written instead of sorting them.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ZoneFlag& flag : m_zoneFlag) list.push_back(engine::data::WriteObject(engine::TypeOf<ZoneFlag>(), &flag));
    engine::log::Info(list.dump());
}

}  // namespace Korvo::Modules::LevelsZone::Configs

std::span<const engine::EnumName>
engine::EnumNames<Korvo::Modules::LevelsZone::Configs::ZonesConfig::ZoneFlag::SpritesFlag>::Get() {
    // Static storage keeps the returned span valid after the call; the numbers must match the
    // SpritesFlag values.
    static constexpr std::array<EnumName, 4> kNames{
        {{0, "Bonus"}, {1, "Task_Party"}, {2, "Task_Date"}, {3, "Task_Office"}}};
    return kNames;
}

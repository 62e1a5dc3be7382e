/*
 * Ties the fields of the tuning asset to their registered names, gives five of them a remote key
 * as well, and derives the number of weapon-set slots from the way of choosing weapons. The tables
 * at the end give the registry a text for each value of the three enums declared in the class.
 */
#include "gameconfig/GameConfig.h"

namespace Configs {

void GameConfig::Describe(engine::TypeBuilder<GameConfig>& t) {
    t.Name("Configs.GameConfig").Base<Korvo::Core::RemoteConfigs::RemoteConfig>();
    // The string, not the C++ member name, identifies a field to the registry, so a member can be
    // renamed freely as long as its string stays the same.
    t.Field("m_personDestroyForce", &GameConfig::m_personDestroyForce);
    t.Field("m_enemySetPoseDuration", &GameConfig::m_enemySetPoseDuration);
    t.Field("m_runIKWeightOutDuration", &GameConfig::m_runIKWeightOutDuration);
    t.Field("m_runIKWeightInDuration", &GameConfig::m_runIKWeightInDuration);
    t.Field("m_runIKWeightOutEase", &GameConfig::m_runIKWeightOutEase);
    t.Field("m_runIKWeightInEase", &GameConfig::m_runIKWeightInEase);
    t.Field("m_runAnimMinDistance", &GameConfig::m_runAnimMinDistance);
    t.Field("m_finishCameraDelay", &GameConfig::m_finishCameraDelay);
    t.Field("m_finishDanceDuration", &GameConfig::m_finishDanceDuration);
    t.Field("m_finishIKWeightOutDuration", &GameConfig::m_finishIKWeightOutDuration);
    t.Field("m_finishIkWeightOutEase", &GameConfig::m_finishIkWeightOutEase);
    t.Field("m_finishWeaponCollisionCameraDuration", &GameConfig::m_finishWeaponCollisionCameraDuration);
    t.Field("m_finishRotationAngle", &GameConfig::m_finishRotationAngle);
    t.Field("m_finishRotationDuration", &GameConfig::m_finishRotationDuration);
    t.Field("m_finishRotationEase", &GameConfig::m_finishRotationEase);
    t.Field("m_transitionSublevelsDuration", &GameConfig::m_transitionSublevelsDuration);
    // The remote key is a second name beside the field name, and neither is derived from the
    // other: renaming one leaves the other as it was.
    t.Field("m_weaponSelectLogic", &GameConfig::m_weaponSelectLogic).RemoteKey("weapon_select_logic");
    t.Field("m_isAdsReloadSegment", &GameConfig::m_isAdsReloadSegment).RemoteKey("is_ads_reload_segment");
    t.Field("m_wayChoosingWeapons", &GameConfig::m_wayChoosingWeapons).RemoteKey("way_choosing_weapons");
    t.Field("m_rvWeaponDestroyDamageObjects", &GameConfig::m_rvWeaponDestroyDamageObjects)
        .RemoteKey("rv_weapon_destroy_damage_objects");
    t.Field("m_debugConsoleEnabled", &GameConfig::m_debugConsoleEnabled).RemoteKey("debug_console_enabled");
    // A value stored here does not reach callers of WeaponSetSlotsCount, which overwrites the
    // field before returning it.
    t.Field("m_weaponSetSlotsCount", &GameConfig::m_weaponSetSlotsCount);
    t.Field("m_numberCoinsForViewingAds", &GameConfig::m_numberCoinsForViewingAds);
    t.Field("m_numberCoinsForCompletedLevel", &GameConfig::m_numberCoinsForCompletedLevel);
    t.Field("m_bonusNumberCoinsForCompletedLevel", &GameConfig::m_bonusNumberCoinsForCompletedLevel);
    t.Field("m_delayShowButtonNoThanks", &GameConfig::m_delayShowButtonNoThanks);
    t.Field("m_randomSelectingWeapons", &GameConfig::m_randomSelectingWeapons);
    t.Field("m_timeRandomSelectionItemRoulette", &GameConfig::m_timeRandomSelectionItemRoulette);
    t.Field("m_rouletteReturnTime", &GameConfig::m_rouletteReturnTime);
    t.Field("m_rouletteEase", &GameConfig::m_rouletteEase);
    t.Field("m_timeRandomSelectionItemOneWindow", &GameConfig::m_timeRandomSelectionItemOneWindow);
    t.Field("m_timeShowAnnouncer", &GameConfig::m_timeShowAnnouncer);
}

int GameConfig::WeaponSetSlotsCount() {
    // The result depends on m_wayChoosingWeapons alone: a stored count of 5 under Version_B
    // becomes 2 and 2 is returned. The assignment is why this getter cannot be const.
    m_weaponSetSlotsCount = m_wayChoosingWeapons == EWayChoosingWeapons::Version_A ? 1 : 2;
    return m_weaponSetSlotsCount;
}

}  // namespace Configs

// The numbers repeat the enumerator values by hand, so a change to the enum must be made here too.
// The array is static, which keeps the returned span valid after the call.
std::span<const engine::EnumName> engine::EnumNames<Configs::GameConfig::EWeaponSelectLogic>::Get() {
    static constexpr EnumName kNames[] = {{0, "FlagIsAd"}, {1, "PreviewsAd"}};
    return kNames;
}

std::span<const engine::EnumName> engine::EnumNames<Configs::GameConfig::EWayChoosingWeapons>::Get() {
    // Version_B comes first because its value is 0. Swapping the two texts would exchange the
    // one-slot and two-slot choices for data that stores the name.
    static constexpr EnumName kNames[] = {{0, "Version_B"}, {1, "Version_A"}};
    return kNames;
}

std::span<const engine::EnumName> engine::EnumNames<Configs::GameConfig::ERandomSelectingWeapons>::Get() {
    // OneWindow, value 0, is also what a new asset starts with.
    static constexpr EnumName kNames[] = {{0, "OneWindow"}, {1, "Roulette"}};
    return kNames;
}

#pragma once
// The game's central tuning asset: the timings of the fight (pose-weight changes, the meeting distance, the
// winner's finish), the wait between sub-levels, the coin amounts, the random weapon pick and the switches of
// the weapon choice. One asset for the run, bound by the game installer as itself and its interfaces. Five
// fields carry remote keys; nothing applies remote values, so every field keeps its asset's value.
#include <span>

#include "engine/core/FieldType.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "framework/remote/RemoteConfig.h"

namespace Configs {

class GameConfig final : public Korvo::Core::RemoteConfigs::RemoteConfig {
public:
    /// When a weapon slot of the in-level choice needs a rewarded video.
    enum class EWeaponSelectLogic : int {
        FlagIsAd = 0,     ///< when the level's slot entry says so
        PreviewsAd = 1,   ///< when the slot index was already chosen before in this run
    };
    /// How many weapon-set slots the choice offers.
    enum class EWayChoosingWeapons : int {
        Version_B = 0,  ///< two slots with owned weapon sets
        Version_A = 1,  ///< one owned slot; slot 1 offers a random item
    };
    /// The animation of a random item pick.
    enum class ERandomSelectingWeapons : int { OneWindow = 0, Roulette = 1 };

    engine::Vec2 PersonDestroyForce() const { return m_personDestroyForce; }
    float EnemySetPoseDuration() const { return m_enemySetPoseDuration; }
    float RunIKWeightOutDuration() const { return m_runIKWeightOutDuration; }
    float RunIKWeightInDuration() const { return m_runIKWeightInDuration; }
    engine::Ease RunIkWeightOutEase() const { return m_runIKWeightOutEase; }
    engine::Ease RunIkWeightInEase() const { return m_runIKWeightInEase; }
    /// World units; compared as squared distances.
    float RunAnimMinDistance() const { return m_runAnimMinDistance; }
    float FinishCameraDelay() const { return m_finishCameraDelay; }
    float FinishDanceDuration() const { return m_finishDanceDuration; }
    float FinishIKWeightOutDuration() const { return m_finishIKWeightOutDuration; }
    engine::Ease FinishIkWeightOutEase() const { return m_finishIkWeightOutEase; }
    float FinishWeaponCollisionCameraDuration() const { return m_finishWeaponCollisionCameraDuration; }
    /// Degrees.
    float FinishRotationAngle() const { return m_finishRotationAngle; }
    float FinishRotationDuration() const { return m_finishRotationDuration; }
    engine::Ease FinishRotationEase() const { return m_finishRotationEase; }
    float TransitionSublevelsDuration() const { return m_transitionSublevelsDuration; }
    EWeaponSelectLogic WeaponSelectLogic() const { return m_weaponSelectLogic; }
    bool IsAdsReloadSegment() const { return m_isAdsReloadSegment; }
    EWayChoosingWeapons WayChoosingWeapons() const { return m_wayChoosingWeapons; }
    bool RvWeaponDestroyDamageObjects() const { return m_rvWeaponDestroyDamageObjects; }
    bool DebugConsoleEnabled() const { return m_debugConsoleEnabled; }
    int NumberCoinsForViewingAds() const { return m_numberCoinsForViewingAds; }
    int NumberCoinsForCompletedLevel() const { return m_numberCoinsForCompletedLevel; }
    int BonusNumberCoinsForCompletedLevel() const { return m_bonusNumberCoinsForCompletedLevel; }
    float DelayShowButtonNoThanks() const { return m_delayShowButtonNoThanks; }
    ERandomSelectingWeapons RandomSelectingWeapons() const { return m_randomSelectingWeapons; }
    float TimeRandomSelectionItemRoulette() const { return m_timeRandomSelectionItemRoulette; }
    float RouletteReturnTime() const { return m_rouletteReturnTime; }
    engine::Ease RouletteEase() const { return m_rouletteEase; }
    float TimeSelectionRandomItemOneWindow() const { return m_timeRandomSelectionItemOneWindow; }
    float TimeShowAnnouncer() const { return m_timeShowAnnouncer; }

    /// 1 under Version_A, 2 under every other way of choosing; each read stores the result in
    /// m_weaponSetSlotsCount, so the stored value never decides anything.
    int WeaponSetSlotsCount();

    static void Describe(engine::TypeBuilder<GameConfig>& t);

    // Seconds unless said otherwise; the defaults are those of a new asset.
    engine::Vec2 m_personDestroyForce{1.0f, 2.0f};  ///< read by nothing
    float m_enemySetPoseDuration = 2.0f;
    float m_runIKWeightOutDuration = 0.1f;
    float m_runIKWeightInDuration = 0.4f;
    engine::Ease m_runIKWeightOutEase = engine::Ease::Linear;
    engine::Ease m_runIKWeightInEase = engine::Ease::Linear;
    float m_runAnimMinDistance = 4.0f;
    float m_finishCameraDelay = 1.0f;
    float m_finishDanceDuration = 3.0f;
    float m_finishIKWeightOutDuration = 0.2f;
    engine::Ease m_finishIkWeightOutEase = engine::Ease::Linear;
    float m_finishWeaponCollisionCameraDuration = 0.4f;  ///< read by nothing
    float m_finishRotationAngle = 90.0f;
    float m_finishRotationDuration = 0.5f;
    engine::Ease m_finishRotationEase = engine::Ease::Linear;
    float m_transitionSublevelsDuration = 2.0f;
    EWeaponSelectLogic m_weaponSelectLogic = EWeaponSelectLogic::FlagIsAd;
    bool m_isAdsReloadSegment = false;
    EWayChoosingWeapons m_wayChoosingWeapons = EWayChoosingWeapons::Version_B;
    bool m_rvWeaponDestroyDamageObjects = true;
    bool m_debugConsoleEnabled = false;  ///< read by nothing
    int m_weaponSetSlotsCount = 2;       ///< written by WeaponSetSlotsCount
    int m_numberCoinsForViewingAds = 500;
    int m_numberCoinsForCompletedLevel = 100;
    int m_bonusNumberCoinsForCompletedLevel = 100;
    float m_delayShowButtonNoThanks = 2.5f;
    ERandomSelectingWeapons m_randomSelectingWeapons = ERandomSelectingWeapons::OneWindow;
    float m_timeRandomSelectionItemRoulette = 1.5f;
    float m_rouletteReturnTime = 0.7f;
    engine::Ease m_rouletteEase = engine::Ease::OutSine;
    float m_timeRandomSelectionItemOneWindow = 0.15f;
    float m_timeShowAnnouncer = 2.0f;  ///< read by nothing
};

}  // namespace Configs

template <>
struct engine::EnumNames<Configs::GameConfig::EWeaponSelectLogic> {
    static std::span<const EnumName> Get();
};
template <>
struct engine::EnumNames<Configs::GameConfig::EWayChoosingWeapons> {
    static std::span<const EnumName> Get();
};
template <>
struct engine::EnumNames<Configs::GameConfig::ERandomSelectingWeapons> {
    static std::span<const EnumName> Get();
};

/*
 * Registers the bonus level's tuning values with the type registry under fixed names, so that they
 * can be filled from data instead of code.
 */
#include "levels/bonus/BonusLevelConfig.h"

namespace Configs {

// Each string is the name the registry knows the value by, so renaming a C++ member must leave its
// string alone unless the data changes with it. No Base is declared because this is a plain
// settings object, not a scene component.
void BonusLevelConfig::Describe(engine::TypeBuilder<BonusLevelConfig>& t) {
    t.Name("Configs.BonusLevelConfig");
    t.Field("m_dummySetPoseDuration", &BonusLevelConfig::m_dummySetPoseDuration);
    t.Field("m_dummyOutPoseDuration", &BonusLevelConfig::m_dummyOutPoseDuration);
    t.Field("m_dummyMagnetDuration", &BonusLevelConfig::m_dummyMagnetDuration);
    t.Field("m_distanceToCorrectPose", &BonusLevelConfig::m_distanceToCorrectPose);
    t.Field("m_sqrDistanceToFinalAnimation", &BonusLevelConfig::m_sqrDistanceToFinalAnimation);
    t.Field("m_delayToPlayChestAnimation", &BonusLevelConfig::m_delayToPlayChestAnimation);
    t.Field("m_playerBackOffset", &BonusLevelConfig::m_playerBackOffset);
    t.Field("m_playerBackDuration", &BonusLevelConfig::m_playerBackDuration);
    t.Field("m_adsMoneyCount", &BonusLevelConfig::m_adsMoneyCount);
    t.Field("m_defaultMoneyCount", &BonusLevelConfig::m_defaultMoneyCount);
    t.Field("m_scaleFactorOnViewModel", &BonusLevelConfig::m_scaleFactorOnViewModel);
    t.Field("m_viewModelHeightOffset", &BonusLevelConfig::m_viewModelHeightOffset);
}

}  // namespace Configs

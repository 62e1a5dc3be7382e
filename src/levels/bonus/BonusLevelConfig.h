#pragma once
// The bonus level's tuning asset: the walls' fitting distances and the gift panel's amounts and model placement.
// Several values are kept for the template's authors and read by nothing.
#include "engine/core/TypeRegistry.h"

namespace Configs {

class BonusLevelConfig final {
public:
    float DummySetPoseDuration() const { return m_dummySetPoseDuration; }
    float DummyOutPoseDuration() const { return m_dummyOutPoseDuration; }
    /// Seconds of the snap of a fitting handle onto its projection.
    float DummyMagnetDuration() const { return m_dummyMagnetDuration; }
    /// World units, in the wall plane (y and z): the farthest a handle may be from its projection and fit.
    float DistanceToCorrectPose() const { return m_distanceToCorrectPose; }
    float SqrDistanceToFinalAnimation() const { return m_sqrDistanceToFinalAnimation; }
    float DelayToPlayChestAnimation() const { return m_delayToPlayChestAnimation; }
    float PlayerBackOffset() const { return m_playerBackOffset; }
    float PlayerBackDuration() const { return m_playerBackDuration; }
    /// Coins of the gift panel's coin gift after a rewarded video.
    int AdsMoneyCount() const { return m_adsMoneyCount; }
    /// Coins of the gift panel's decline.
    int DefaultMoneyCount() const { return m_defaultMoneyCount; }
    float ScaleFactorOnViewModel() const { return m_scaleFactorOnViewModel; }
    float ViewModelHeightOffset() const { return m_viewModelHeightOffset; }

    static void Describe(engine::TypeBuilder<BonusLevelConfig>& t);

    float m_dummySetPoseDuration = 0.5f;
    float m_dummyOutPoseDuration = 0.5f;
    float m_dummyMagnetDuration = 0.1f;
    float m_distanceToCorrectPose = 1.0f;
    float m_sqrDistanceToFinalAnimation = 1.0f;
    float m_delayToPlayChestAnimation = 1.0f;
    float m_playerBackOffset = 1.0f;
    float m_playerBackDuration = 1.0f;
    int m_adsMoneyCount = 500;
    int m_defaultMoneyCount = 100;
    float m_scaleFactorOnViewModel = 1.5f;
    float m_viewModelHeightOffset = -100.0f;
};

}  // namespace Configs

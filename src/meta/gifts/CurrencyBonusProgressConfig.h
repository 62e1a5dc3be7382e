#pragma once
// The stars-bag gift's tuning: the gifts in order with the stars each needs, the flying star's template and the
// timings of the bag and the stars on the gift screen.
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace Korvo::Modules::Gifts {

class CurrencyBonusProgressConfig {
public:
    class CurrencyBonusProgressData {
    public:
        std::string GiftId;  ///< the id of a shop item config
        int StarsCount = 10;  ///< stars that open the gift; at least 1
        static void Describe(engine::TypeBuilder<CurrencyBonusProgressData>& t);
    };

    const engine::AssetRef<engine::TemplateAsset>& CurrencyReference() const { return m_currencyReference; }
    const std::vector<CurrencyBonusProgressData>& BonusData() const { return m_bonusData; }
    float FillingDuration() const { return m_fillingDuration; }
    float BagRepositionDuration() const { return m_bagRepositionDuration; }
    float BagRotationDuration() const { return m_bagRotationDuration; }
    float BagScaleFactor() const { return m_bagScaleFactor; }
    float MinSideDeviation() const { return m_minSideDeviation; }
    float MaxSideDeviation() const { return m_maxSideDeviation; }
    float CurrencySpawnDeltaTime() const { return m_currencySpawnDeltaTime; }
    float CurrencyMoveDuration() const { return m_currencyMoveDuration; }
    float BagDownAnchorOffset() const { return m_bagDownAnchorOffset; }
    float BagMoveDownDuration() const { return m_bagMoveDownDuration; }
    float FlyGiftDuration() const { return m_flyGiftDuration; }
    const engine::AnimationCurve& Curve() const { return m_curve; }
    float BagHideDuration() const { return m_bagHideDuration; }
    engine::Ease BagHideEase() const { return m_bagHideEase; }

    /// Injection method: logs an error for every gift whose StarsCount is below 1 (such a gift is never offered).
    void Init();

    static void Describe(engine::TypeBuilder<CurrencyBonusProgressConfig>& t);

    engine::AssetRef<engine::TemplateAsset> m_currencyReference;  ///< the flying star
    std::vector<CurrencyBonusProgressData> m_bonusData;
    float m_fillingDuration = 0.25f;        ///< seconds of the percent tween per arriving star
    float m_bagRepositionDuration = 1.0f;   ///< seconds of the bag's move onto the gift screen
    float m_bagRotationDuration = 1.0f;     ///< seconds of the bag's turn on arrival
    float m_bagScaleFactor = 1.5f;          ///< growth of the bag on arrival
    float m_minSideDeviation = 0.1f;
    float m_maxSideDeviation = 0.5f;
    float m_currencySpawnDeltaTime = 0.25f;  ///< seconds between two stars leaving the bag
    float m_currencyMoveDuration = 0.25f;    ///< seconds of one star's flight
    float m_bagDownAnchorOffset = 300.0f;    ///< UI units the bag moves down when a gift opens
    float m_bagMoveDownDuration = 1.0f;
    float m_flyGiftDuration = 1.5f;          ///< seconds of a claimed gift's flight to the shop button
    engine::AnimationCurve m_curve;
    float m_bagHideDuration = 0.2f;
    engine::Ease m_bagHideEase = engine::Ease::OutFlash;
};

}  // namespace Korvo::Modules::Gifts

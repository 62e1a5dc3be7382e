/*
 * Registers the stars-bag tuning with the type registry and checks the gift list once the config
 * is injected. The check only reports: a bad entry stays in the list, and CurrencyProgressGftModel
 * leaves it out when it picks the next gift.
 */
#include "meta/gifts/CurrencyBonusProgressConfig.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Korvo::Modules::Gifts {

void CurrencyBonusProgressConfig::CurrencyBonusProgressData::Describe(engine::TypeBuilder<CurrencyBonusProgressData>& t) {
    t.Name("Korvo.Modules.Gifts.CurrencyBonusProgressConfig.CurrencyBonusProgressData");
    t.Field("GiftId", &CurrencyBonusProgressData::GiftId);
    t.Field("StarsCount", &CurrencyBonusProgressData::StarsCount);
}

void CurrencyBonusProgressConfig::Describe(engine::TypeBuilder<CurrencyBonusProgressConfig>& t) {
    using C = CurrencyBonusProgressConfig;
    t.Name("Korvo.Modules.Gifts.CurrencyBonusProgressConfig");
    // The string is the name the registry knows the field by, separate from the C++ member, so
    // renaming the member does not require changing the string.
    t.Field("m_currencyReference", &C::m_currencyReference);
    t.Field("m_bonusData", &C::m_bonusData);
    t.Field("m_fillingDuration", &C::m_fillingDuration);
    t.Field("m_bagRepositionDuration", &C::m_bagRepositionDuration);
    t.Field("m_bagRotationDuration", &C::m_bagRotationDuration);
    t.Field("m_bagScaleFactor", &C::m_bagScaleFactor);
    t.Field("m_minSideDeviation", &C::m_minSideDeviation);
    t.Field("m_maxSideDeviation", &C::m_maxSideDeviation);
    t.Field("m_currencySpawnDeltaTime", &C::m_currencySpawnDeltaTime);
    t.Field("m_currencyMoveDuration", &C::m_currencyMoveDuration);
    t.Field("m_bagDownAnchorOffset", &C::m_bagDownAnchorOffset);
    t.Field("m_bagMoveDownDuration", &C::m_bagMoveDownDuration);
    t.Field("m_flyGiftDuration", &C::m_flyGiftDuration);
    t.Field("m_curve", &C::m_curve);
    t.Field("m_bagHideDuration", &C::m_bagHideDuration);
    t.Field("m_bagHideEase", &C::m_bagHideEase);
    t.Init(&C::Init);
}

// Logs one error per bad gift and goes on, so a single load reports them all. A count of 0 matters
// because a bar holding 0 stars would already satisfy "stars >= count" and open for free; the
// model's own filter prevents that.
void CurrencyBonusProgressConfig::Init() {
    for (const CurrencyBonusProgressData& gift : m_bonusData)
        if (gift.StarsCount < 1)
            engine::log::Error(engine::Format("ERROR: CurrencyBonusProgressConfig -> Init: gift {0} needs {1} stars; it "
                                              "must need at least 1 and is never offered.",
                                              gift.GiftId, gift.StarsCount));
}

}  // namespace Korvo::Modules::Gifts

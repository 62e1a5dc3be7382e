#pragma once
// The slow motion of a fight's meeting: down to m_finishSlowMoTimeScale when the runners meet, back to normal
// speed when the fight ends. The durations are seconds of game time, so the way out stretches while slowed.
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Ease.h"

namespace Configs {

class SlowMoConfig final {
public:
    float FinishSlowMoTimeScale() const { return m_finishSlowMoTimeScale; }
    float SlowMoInDuration() const { return m_slowMoInDuration; }
    float SlowMoOutDuration() const { return m_slowMoOutDuration; }
    engine::Ease SlowMoInEase() const { return m_slowMoInEase; }
    engine::Ease SlowMoOutEase() const { return m_slowMoOutEase; }

    static void Describe(engine::TypeBuilder<SlowMoConfig>& t);

    float m_finishSlowMoTimeScale = 0.3f;  ///< the time scale of the meeting
    float m_slowMoInDuration = 0.5f;       ///< seconds to reach it
    float m_slowMoOutDuration = 0.5f;      ///< seconds back to 1
    engine::Ease m_slowMoInEase = engine::Ease::Linear;
    engine::Ease m_slowMoOutEase = engine::Ease::Linear;
};

}  // namespace Configs

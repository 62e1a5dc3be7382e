#pragma once
// The timings of the flying star (ItemStarView): its pop-up, the pause before the flight, the flight and the
// scale it reaches on the way.
#include "engine/core/TypeRegistry.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace Configs {

class ItemStarViewConfig {
public:
    float ShowDuration() const { return m_showDuration; }
    engine::Ease ShowEase() const { return m_showEase; }
    float Delay() const { return m_delay; }
    float FlyDuration() const { return m_flyDuration; }
    float ScaleFactor() const { return m_scaleFactor; }
    engine::Ease FlyEase() const { return m_flyEase; }
    /// The ease of the scale during the flight; an empty curve (no keys) eases linearly.
    const engine::AnimationCurve& ScaleCurve() const { return m_scaleCurve; }

    static void Describe(engine::TypeBuilder<ItemStarViewConfig>& t);

    float m_showDuration = 0.4f;  ///< seconds of the pop-up
    engine::Ease m_showEase = engine::Ease::Flash;
    float m_delay = 1.0f;  ///< seconds between the pop-up and the flight
    float m_flyDuration = 1.0f;  ///< seconds of the flight
    float m_scaleFactor = 1.5f;  ///< uniform scale reached during the flight
    engine::Ease m_flyEase = engine::Ease::Flash;
    engine::AnimationCurve m_scaleCurve;
};

}  // namespace Configs

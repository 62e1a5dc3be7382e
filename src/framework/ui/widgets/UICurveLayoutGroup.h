#pragma once
// Places the active children of a UI object along an authored curve: the curve's parameter runs across the
// group's width, its value up the group's height, and the children are spread evenly by arc length.
#include <cstdint>
#include <vector>

#include "engine/core/HandleField.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/RectTransform.h"

namespace Korvo::Core::Ui::Scripts::Extensions {

/// One key of an authored curve as content writes it: {"time": 0, "value": 0.5, "inTangent": 0, "outTangent": 0}.
struct CurveKeyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   ///< slope arriving at the key, value per unit of time
    float outTangent = 0.0f;  ///< slope leaving the key

    static void Describe(engine::TypeBuilder<CurveKeyframe>& t);
};

class UICurveLayoutGroup : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<UICurveLayoutGroup>& t);

    /// Places every active child (own active flag, sibling order) at its point on the curve: one child at arc
    /// length 0.5, c >= 2 children at i * length / (c - 1). Inactive children keep their positions. The layout
    /// changes only when this is called.
    void UpdateLayout();

    /// The curve's length in its normalised units (parameter 0..1 by value 0..1): 0 without a curve or with
    /// fewer than two steps.
    float GetCurveLength() const;
    /// The point at arc length `length`, in the group's own rect coordinates; (0, 0) without a curve, with
    /// fewer than two steps, or beyond the sampled curve.
    engine::Vec2 GetPosition(float length) const;

    /// The curve as keys (an empty list means no curve).
    const std::vector<CurveKeyframe>& AnimationCurveKeys() const { return m_animationCurve; }
    void SetAnimationCurve(const engine::AnimationCurve& curve);
    /// Samples taken along the parameter; default 50.
    int CurveStepsCount() const { return m_curveStepsCount; }
    void SetCurveStepsCount(int steps) { m_curveStepsCount = steps; }

    void Awake() override;

private:
    bool HasCurve() const { return !m_animationCurve.empty(); }
    engine::AnimationCurve BuildCurve() const;
    engine::RectTransform* CachedRect();

    std::vector<CurveKeyframe> m_animationCurve;
    int m_curveStepsCount = 50;
    engine::Handle<engine::RectTransform> m_cachedRectTransform;
};

}  // namespace Korvo::Core::Ui::Scripts::Extensions

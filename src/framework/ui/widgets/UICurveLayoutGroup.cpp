/*
 * Spreads child rects along a curve stored as plain keys. UpdateLayout measures the curve with
 * GetCurveLength, gives each active child an arc length, and GetPosition turns that length into a
 * point in the group's rect. Both measuring methods sample with the same step and add the same
 * segments in the same order; change them together, or the last child may run past the sampled end
 * and land at (0, 0).
 */
#include "framework/ui/widgets/UICurveLayoutGroup.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "framework/utils/TransformExtension.h"

namespace Korvo::Core::Ui::Scripts::Extensions {

void CurveKeyframe::Describe(engine::TypeBuilder<CurveKeyframe>& t) {
    t.Name("Korvo.Core.Ui.Scripts.Extensions.CurveKeyframe");
    t.Field("time", &CurveKeyframe::time);
    t.Field("value", &CurveKeyframe::value);
    t.Field("inTangent", &CurveKeyframe::inTangent);
    t.Field("outTangent", &CurveKeyframe::outTangent);
}

void UICurveLayoutGroup::Describe(engine::TypeBuilder<UICurveLayoutGroup>& t) {
    t.Name("Korvo.Core.Ui.Scripts.Extensions.UICurveLayoutGroup").Base<engine::Component>();
    t.Field("m_animationCurve", &UICurveLayoutGroup::m_animationCurve);
    t.Field("m_curveStepsCount", &UICurveLayoutGroup::m_curveStepsCount);
}

void UICurveLayoutGroup::Awake() { m_cachedRectTransform = &engine::EnsureRectTransform(Object()); }

// Fetches the rect again whenever the handle is empty, so UpdateLayout does not depend on Awake
// having run.
engine::RectTransform* UICurveLayoutGroup::CachedRect() {
    if (!m_cachedRectTransform) m_cachedRectTransform = &engine::EnsureRectTransform(Object());
    return m_cachedRectTransform.Get();
}

void UICurveLayoutGroup::SetAnimationCurve(const engine::AnimationCurve& curve) {
    m_animationCurve.clear();
    for (const engine::Keyframe& k : curve.Keys())
        m_animationCurve.push_back({k.time, k.value, k.inTangent, k.outTangent});
}

// Built afresh on each call, so changed keys count at the next measurement; GetPosition pays this
// cost once per child.
engine::AnimationCurve UICurveLayoutGroup::BuildCurve() const {
    std::vector<engine::Keyframe> keys;
    keys.reserve(m_animationCurve.size());
    for (const CurveKeyframe& k : m_animationCurve) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return engine::AnimationCurve(std::move(keys));
}

float UICurveLayoutGroup::GetCurveLength() const {
    const int n = m_curveStepsCount;
    if (!HasCurve() || n <= 1) return 0.0f;
    const engine::AnimationCurve curve = BuildCurve();
    const float h = 1.0f / static_cast<float>(n);
    float length = 0.0f;
    // The samples are 0, h, ..., (n - 1)h: the last segment ends at (n - 1)/n, not at 1.
    for (int k = 0; k + 1 < n; ++k) {
        const float dy = curve.Evaluate(static_cast<float>(k + 1) * h) - curve.Evaluate(static_cast<float>(k) * h);
        length += std::sqrt(h * h + dy * dy);
    }
    return length;
}

engine::Vec2 UICurveLayoutGroup::GetPosition(float length) const {
    const int n = m_curveStepsCount;
    if (!HasCurve() || n <= 1) return engine::Vec2(0.0f);
    const engine::RectTransform* rect = m_cachedRectTransform.Get();
    // A const method cannot fill the cache, so a call made before Awake or UpdateLayout looks the
    // component up instead.
    if (!rect) rect = Object().GetComponent<engine::RectTransform>();
    const engine::UiRect box = rect ? rect->Rect() : engine::UiRect{};
    const engine::AnimationCurve curve = BuildCurve();
    const float h = 1.0f / static_cast<float>(n);
    float sum = 0.0f;
    for (int k = 0; k + 1 < n; ++k) {
        const float dy = curve.Evaluate(static_cast<float>(k + 1) * h) - curve.Evaluate(static_cast<float>(k) * h);
        const float segment = std::sqrt(h * h + dy * dy);
        sum += segment;
        // The end of the last segment is reached through the tolerance, as float sums rarely hit it exactly.
        if (length < sum || engine::math::Approximately(sum, length)) {
            // Linear interpolation inside segment k. With n = 4 and a curve whose value equals t,
            // each segment is about 0.354 long; length 0.53 falls halfway into segment 1, so t =
            // 0.25 + 0.125 = 0.375. The division is sound because a segment is at least h long.
            const float t = static_cast<float>(k) * h + h * (length - (sum - segment)) / segment;
            return {box.XMin() + t * box.width, box.YMin() + curve.Evaluate(t) * box.height};
        }
    }
    return engine::Vec2(0.0f);
}

void UICurveLayoutGroup::UpdateLayout() {
    engine::RectTransform* rect = CachedRect();
    if (!rect) return;
    const std::vector<engine::Transform*> children = TransformExtension::GetActiveChildren(rect->GetTransform());
    if (children.empty()) return;
    const float total = GetCurveLength();
    const std::size_t count = children.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A lone child would divide by zero, so it gets a fixed 0.5, which n >= 2 steps reach
        // since their sampled length is at least (n - 1)/n. A flat curve with 50 steps measures
        // 0.98, putting three children at 0, 0.49 and 0.98.
        const float at = count == 1 ? 0.5f : static_cast<float>(i) * total / static_cast<float>(count - 1);
        auto* child = children[i]->Object().GetComponent<engine::RectTransform>();
        // A child without a RectTransform is skipped but still uses up its slot in the spacing.
        if (child) child->SetAnchoredPosition(GetPosition(at));
    }
}

}  // namespace Korvo::Core::Ui::Scripts::Extensions

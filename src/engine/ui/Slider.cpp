/*
 * Keeps a number inside a range and drives the anchors of a fill rect and a handle rect to show
 * it. The value setters go through Set, which constrains, stores, moves the rects and then
 * notifies, in that order. The range setters reuse it to pull the current value back in. Fields
 * can also be filled by content loading, so OnEnable corrects the value before showing it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::span<const EnumName> EnumNames<Slider::Direction>::Get() {
    static constexpr EnumName kNames[] = {
        {0, "LeftToRight"}, {1, "RightToLeft"}, {2, "BottomToTop"}, {3, "TopToBottom"}};
    return kNames;
}

void Slider::Describe(TypeBuilder<Slider>& t) {
    t.Name("Engine.UI.Slider").Base<Selectable>();
    t.Field("m_minValue", &Slider::m_minValue);
    t.Field("m_maxValue", &Slider::m_maxValue);
    t.Field("m_wholeNumbers", &Slider::m_wholeNumbers);
    t.Field("m_value", &Slider::m_value);
    t.Field("m_direction", &Slider::m_direction);
    t.Field("m_fillRect", &Slider::m_fillRect);
    t.Field("m_handleRect", &Slider::m_handleRect);
}

float Slider::Constrain(float v) const {
    // A range given upside down still clamps between its two ends.
    const float lo = std::min(m_minValue, m_maxValue);
    const float hi = std::max(m_minValue, m_maxValue);
    v = std::clamp(v, lo, hi);
    if (m_wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) {
        log::Warning("Slider: value of '" + Object().Name() + "' is not a number; kept.");
        return;
    }
    // Constrained before the comparison, so a slider at 1 in a range of 0 to 1 stays silent when
    // given 1.5.
    v = Constrain(v);
    if (v == m_value) return;
    m_value = v;
    // The rects move before the listeners run, so a listener reads anchors that match the new
    // value.
    UpdateVisuals();
    if (notify) m_onValueChanged.Invoke(v);
}

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
    if (!std::isfinite(v)) {
        log::Warning("Slider: minimum of '" + Object().Name() + "' is not a finite number; kept.");
        return;
    }
    m_minValue = v;
    Set(m_value, true);
    // Set returns early when the value stays the same, yet its place in the range has moved: 5 in
    // 0 to 10 sits at 0.5, but in 4 to 10 at about 0.17.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v)) {
        log::Warning("Slider: maximum of '" + Object().Name() + "' is not a finite number; kept.");
        return;
    }
    m_maxValue = v;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    m_wholeNumbers = on;
    Set(m_value, true);
}

float Slider::NormalizedValue() const {
    // Equal ends leave no span to divide by.
    if (m_minValue == m_maxValue) return 0.0f;
    return math::InverseLerp(m_minValue, m_maxValue, m_value);
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) {
        log::Warning("Slider: normalized value of '" + Object().Name() + "' is not a number; kept.");
        return;
    }
    // Goes through SetValue, so rounding still applies: 0.26 of a range from 0 to 10 gives 2.6,
    // which whole numbers turn into 3.
    SetValue(math::LerpUnclamped(m_minValue, m_maxValue, math::Clamp01(t)));
}

void Slider::SetDirection(Direction direction) {
    m_direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    m_fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    m_handleRect = rect;
    UpdateVisuals();
}

// Writes the field directly rather than through Set, so this correction calls no listeners.
void Slider::OnEnable() {
    // Content may hold a value outside the range.
    m_value = std::isnan(m_value) ? Constrain(m_minValue) : Constrain(m_value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool vertical = m_direction == Direction::BottomToTop || m_direction == Direction::TopToBottom;
    const bool reversed = m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* fill = m_fillRect.Get()) {
        Vec2 min = fill->AnchorMin();
        Vec2 max = fill->AnchorMax();
        // At t = 0.25 a normal fill spans 0 to 0.25 and a reversed one 0.75 to 1; the other axis
        // keeps its anchors.
        min[axis] = reversed ? 1.0f - t : 0.0f;
        max[axis] = reversed ? 1.0f : t;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = m_handleRect.Get()) {
        Vec2 min = handle->AnchorMin();
        Vec2 max = handle->AnchorMax();
        min[axis] = max[axis] = reversed ? 1.0f - t : t;
        handle->SetAnchors(min, max);
    }
}

}  // namespace engine

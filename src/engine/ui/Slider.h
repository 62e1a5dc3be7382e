#pragma once
// A value between a minimum and a maximum, shown by a fill rect and a handle rect when they are set.
#include <cstdint>

#include "engine/ui/ListenerList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
public:
    enum class Direction : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    static void Describe(TypeBuilder<Slider>& t);

    /// Defaults 0 and 1. Changing either re-clamps the value (notifying when that changes it).
    float MinValue() const { return m_minValue; }
    void SetMinValue(float v);
    float MaxValue() const { return m_maxValue; }
    void SetMaxValue(float v);
    /// Round the value to whole numbers.
    bool WholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool on);

    float Value() const { return m_value; }
    /// Clamped into the range (and rounded for whole numbers); listeners hear only a change. A non-number is
    /// refused with a warning.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value as 0..1 between the minimum and the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    ListenerList<float>& OnValueChanged() { return m_onValueChanged; }

    Direction GetDirection() const { return m_direction; }
    void SetDirection(Direction direction);
    /// Optional rect stretched from the start edge to the value (its anchors are driven).
    RectTransform* FillRect() const { return m_fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    /// Optional rect placed at the value (its anchors are driven).
    RectTransform* HandleRect() const { return m_handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnEnable() override;

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();

    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
    Direction m_direction = Direction::LeftToRight;
    Handle<RectTransform> m_fillRect;
    Handle<RectTransform> m_handleRect;
    ListenerList<float> m_onValueChanged;
};

template <>
struct EnumNames<Slider::Direction> {
    static std::span<const EnumName> Get();
};

}  // namespace engine

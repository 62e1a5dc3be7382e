#pragma once
// Scroll views: a content rect moved inside a viewport, by a drag or by its normalised position; the viewport's
// mask that keeps what lies outside it from drawing and from taking hits; and the fitter that sizes a content
// rect to its layout.
#include <cstdint>
#include <span>

#include "engine/core/FieldType.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

/// Hides whatever lies below it outside its rect: a graphic whose rect is wholly outside is not drawn, one that
/// straddles the edge is cut at it (its draw items carry the mask's rect; the window backend draws only the part
/// inside, exactly for unturned graphics), and no graphic below it takes hits outside the rect.
class RectMask2D final : public Component {
public:
    static void Describe(TypeBuilder<RectMask2D>& t);
};

/// Moves `m_content` (a child rect of the viewport, anchored and pivoted at the viewport's top left) inside
/// `m_viewport` (this object's rect when not set). Dragging moves it along the enabled axes within the content's
/// bounds. The normalised positions run from 0 (content's bottom or left edge at the viewport's) to 1 (its top or
/// right edge at the viewport's); with content no larger than the viewport they read 0 and a write puts the
/// content back at rest (its top left at the viewport's).
class ScrollRect final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    static void Describe(TypeBuilder<ScrollRect>& t);

    RectTransform* Content() const { return m_content.Get(); }
    void SetContent(RectTransform* content);
    /// The viewport's rect: m_viewport, or this object's own.
    RectTransform* Viewport() const;
    bool Horizontal() const { return m_horizontal; }
    bool Vertical() const { return m_vertical; }

    float VerticalNormalizedPosition() const;
    /// Clamped to 0..1.
    void SetVerticalNormalizedPosition(float value);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

private:
    /// How far the content can move along x and y (content size minus viewport size, at least 0).
    Vec2 Range() const;

    Handle<RectTransform> m_content;
    Handle<RectTransform> m_viewport;
    bool m_horizontal = false;
    bool m_vertical = true;
};

/// Sizes its rect to what the layout group on the same object asks for, at each layout rebuild (before the group
/// places its children): PreferredSize takes the preferred size, MinSize the minimum, Unconstrained leaves that
/// axis alone; a LayoutElement's minimum on the same object raises either.
class ContentSizeFitter final : public Component {
public:
    enum class FitMode : std::uint8_t { Unconstrained, MinSize, PreferredSize };

    static void Describe(TypeBuilder<ContentSizeFitter>& t);

    FitMode HorizontalFit() const { return m_horizontalFit; }
    FitMode VerticalFit() const { return m_verticalFit; }
    void SetHorizontalFit(FitMode mode) { m_horizontalFit = mode; }
    void SetVerticalFit(FitMode mode) { m_verticalFit = mode; }

private:
    FitMode m_horizontalFit = FitMode::Unconstrained;
    FitMode m_verticalFit = FitMode::Unconstrained;
};

template <>
struct EnumNames<ContentSizeFitter::FitMode> {
    static std::span<const EnumName> Get();
};

}  // namespace engine

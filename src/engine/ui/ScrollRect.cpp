/*
 * Scrolls by moving the content rect's anchored position inside the viewport. The offset is not
 * stored here: drags and the normalized setters write it to the content and the getters read it
 * back, each measuring the scrollable range anew, so size changes count at once. Content and
 * viewport are held by handle and looked up on every use; without content there is nothing to move
 * and the positions read as 0.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask2D::Describe(TypeBuilder<RectMask2D>& t) { t.Name("Engine.UI.RectMask2D").Base<Component>(); }

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
    t.Name("Engine.UI.ScrollRect").Base<Component>();
    t.Field("m_content", &ScrollRect::m_content);
    t.Field("m_viewport", &ScrollRect::m_viewport);
    t.Field("m_horizontal", &ScrollRect::m_horizontal);
    t.Field("m_vertical", &ScrollRect::m_vertical);
}

void ScrollRect::SetContent(RectTransform* content) { m_content = Handle<RectTransform>(content); }

// Falls back to the object's own rect when no viewport is set or the one set is gone; the result
// can still be null.
RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = m_viewport.Get()) return v;
    return Object().GetComponent<RectTransform>();
}

Vec2 ScrollRect::Range() const {
    const RectTransform* content = m_content.Get();
    const RectTransform* viewport = Viewport();
    if (!content || !viewport) return Vec2(0.0f);
    // Content smaller than the viewport gives 0 and not a negative range, which keeps the lower
    // limits in OnDrag from exceeding the upper ones.
    return glm::max(content->Size() - viewport->Size(), Vec2(0.0f));
}

// The content's anchored position is measured from where it rests, its top left at the viewport's: moving it up
// by y shows what lies y below its top, so the vertical position is 1 - y / range; moving it left by x shows what
// lies x right of its left edge, so the horizontal one is x / range.
float ScrollRect::VerticalNormalizedPosition() const {
    const RectTransform* content = m_content.Get();
    const float range = Range().y;
    if (!content || range <= 0.0f) return 0.0f;
    return std::clamp(1.0f - content->AnchoredPosition().y / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    RectTransform* content = m_content.Get();
    if (!content || !std::isfinite(value)) return;
    const float range = Range().y;
    Vec2 p = content->AnchoredPosition();
    // With a range of 400, a value of 0.75 puts the content at y 100; 1 is the top and 0 the
    // bottom. Clamping would not stop NaN, hence the check above.
    p.y = range > 0.0f ? (1.0f - std::clamp(value, 0.0f, 1.0f)) * range : 0.0f;
    content->SetAnchoredPosition(p);
}

float ScrollRect::HorizontalNormalizedPosition() const {
    const RectTransform* content = m_content.Get();
    const float range = Range().x;
    if (!content || range <= 0.0f) return 0.0f;
    return std::clamp(-content->AnchoredPosition().x / range, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    RectTransform* content = m_content.Get();
    if (!content || !std::isfinite(value)) return;
    const float range = Range().x;
    Vec2 p = content->AnchoredPosition();
    p.x = range > 0.0f ? -std::clamp(value, 0.0f, 1.0f) * range : 0.0f;
    content->SetAnchoredPosition(p);
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {}

void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* content = m_content.Get();
    if (!content) return;
    // Screen pixels to the units of the content's parent.
    float scale = 1.0f;
    // Under a parent scaled by 2, a move of 10 pixels is 5 units. A scale close to zero is
    // ignored, so nothing is divided by it.
    if (const RectTransform* parent = content->ParentRect()) {
        const float lossy = std::abs(parent->GetTransform().LossyScale().y);
        if (lossy > 1e-6f) scale = 1.0f / lossy;
    }
    const Vec2 range = Range();
    Vec2 p = content->AnchoredPosition();
    // The content rises from 0 to range.y but slides left from 0 to -range.x, hence the mirrored
    // limits.
    if (m_vertical) p.y = std::clamp(p.y + data.delta.y * scale, 0.0f, range.y);
    if (m_horizontal) p.x = std::clamp(p.x + data.delta.x * scale, -range.x, 0.0f);
    content->SetAnchoredPosition(p);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {}

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& t) {
    t.Name("Engine.UI.ContentSizeFitter").Base<Component>();
    t.Field("m_horizontalFit", &ContentSizeFitter::m_horizontalFit);
    t.Field("m_verticalFit", &ContentSizeFitter::m_verticalFit);
}

std::span<const EnumName> EnumNames<ContentSizeFitter::FitMode>::Get() {
    // Static because the returned span only points at the array, which must outlive the call.
    static constexpr EnumName kNames[] = {{0, "Unconstrained"}, {1, "MinSize"}, {2, "PreferredSize"}};
    return kNames;
}

}  // namespace engine

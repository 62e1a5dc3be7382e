/*
 * Keeps a graphic listed on its rect while it is enabled and fills the common part of draw items.
 * Awake makes sure there is a rect, OnEnable joins its list and OnDisable leaves it. Derived
 * graphics start from MakeItem and add their own fields.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    t.Name("Engine.UI.Graphic").Base<Component>();
    t.Field("m_color", &Graphic::m_color);
    t.Field("m_raycastTarget", &Graphic::m_raycastTarget);
}

void Graphic::SetColor(const Color& color) { m_color = color; }

RectTransform* Graphic::GetRectTransform() const {
    // The lookup covers calls made while the handle is empty, such as before Awake; its result may
    // be null.
    if (RectTransform* rt = m_rect.Get()) return rt;
    return Object().GetComponent<RectTransform>();
}

void Graphic::Awake() { m_rect = &EnsureRectTransform(Object()); }

void Graphic::OnEnable() {
    if (!m_rect) m_rect = &EnsureRectTransform(Object());
    if (RectTransform* rt = m_rect.Get())
        if (std::find(rt->m_graphics.begin(), rt->m_graphics.end(), this) == rt->m_graphics.end())
            rt->m_graphics.push_back(this);
}

void Graphic::OnDisable() {
    if (RectTransform* rt = m_rect.Get()) std::erase(rt->m_graphics, this);
}

void Graphic::AppendDrawItems(const UiDrawContext&, std::vector<UiDrawItem>&) const {}

UiDrawItem Graphic::MakeItem(const UiDrawContext& context, UiDrawKind kind) const {
    UiDrawItem item;
    item.kind = kind;
    item.corners = context.corners;
    item.color = m_color;
    // The group alpha goes into the item only, so m_color stays as set and repeated draws do not
    // fade it further.
    item.color.a *= context.groupAlpha;
    item.sortOrder = context.sortOrder;
    item.canvas = context.canvas;
    item.graphic = this;
    item.scaleFactor = context.scaleFactor;
    return item;
}

}  // namespace engine

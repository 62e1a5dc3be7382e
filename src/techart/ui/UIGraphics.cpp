/*
 * Turns a gradient into four corner colours for one image item, and provides a graphic that adds
 * no draw items.
 */
#include "techart/ui/UIGraphics.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"

namespace Korvo::TechArt::Tools::Components::UI::UIGradient {

void UIGradient::Describe(engine::TypeBuilder<UIGradient>& t) {
    t.Name("Korvo.TechArt.Tools.Components.UI.UIGradient.UIGradient").Base<engine::Graphic>();
    t.Field("gradient", &UIGradient::m_gradient);
    t.Field("direction", &UIGradient::m_direction);
}

engine::Color32 UIGradient::ColorAt(float u, float v) const {
    // With direction 0 only v counts: v = 0 gives t = -1, v = 0.5 gives 0 and v = 1 gives 1. As
    // the gradient clamps t, the lower half keeps its start colour and the ramp fills the upper
    // half.
    const float t = std::sin(m_direction) * (2.0f * u - 1.0f) + std::cos(m_direction) * (2.0f * v - 1.0f);
    return engine::Color32::From(m_gradient.Evaluate(t));
}

void UIGradient::OnPopulateMesh(Tools::UI::VertexHelper& vh, const engine::Vec2& min, const engine::Vec2& max) const {
    // The fill supplies positions and texture coordinates; its colour is overwritten in the loop
    // below.
    vh.FillRect(min, max, engine::Color32::From(m_color));
    Tools::UI::UIVertex vertex;
    for (int i = 0; i < vh.CurrentVertCount(); ++i) {
        vh.PopulateUIVertex(vertex, i);
        vertex.color = ColorAt(vertex.uv0.x, vertex.uv0.y);
        vh.SetUIVertex(vertex, i);
    }
}

void UIGradient::AppendDrawItems(const engine::UiDrawContext& context, std::vector<engine::UiDrawItem>& out) const {
    // The rect's four corners are the mesh: the item's corners in the same order, one colour each, blended
    // across by the renderer.
    Tools::UI::VertexHelper vh;
    // A unit rect is enough, because only the vertex colours are read from this mesh.
    OnPopulateMesh(vh, engine::Vec2(0.0f), engine::Vec2(1.0f));
    engine::UiDrawItem item = MakeItem(context, engine::UiDrawKind::Image);
    item.hasCornerColors = true;
    for (int i = 0; i < 4 && i < vh.CurrentVertCount(); ++i) {
        engine::Color c = vh.Vertices()[static_cast<std::size_t>(i)].color.ToColor();
        // The group's fade is multiplied into each corner, since these colours come from the
        // gradient alone.
        c.a *= context.groupAlpha;
        item.cornerColors[static_cast<std::size_t>(i)] = c;
    }
    out.push_back(std::move(item));
}

}  // namespace Korvo::TechArt::Tools::Components::UI::UIGradient

namespace Korvo::TechArt::Tools::UI {

void NonDrawingGraphic::Describe(engine::TypeBuilder<NonDrawingGraphic>& t) {
    t.Name("Korvo.TechArt.Tools.UI.NonDrawingGraphic").Base<engine::Graphic>();
}

void NonDrawingGraphic::AppendDrawItems(const engine::UiDrawContext&, std::vector<engine::UiDrawItem>&) const {}

}  // namespace Korvo::TechArt::Tools::UI

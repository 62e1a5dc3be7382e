#pragma once
// Two small UI graphics: a gradient across the element along a direction, and a graphic that draws nothing
// but still takes touches over its rect.
#include "engine/ui/Gradient.h"
#include "engine/ui/Graphic.h"
#include "techart/ui/VertexHelper.h"

namespace Korvo::TechArt::Tools::Components::UI::UIGradient {

/// Draws the element's plain rect with every vertex coloured from `gradient` at
/// t = sin(direction) (2u - 1) + cos(direction) (2v - 1) of its first texture coordinate (the gradient clamps t
/// to 0..1): direction 0 runs bottom to top, pi/2 left to right. The element's own colour is replaced, alpha
/// included.
class UIGradient final : public engine::Graphic {
public:
    static void Describe(engine::TypeBuilder<UIGradient>& t);

    /// The base fill for the rect between `min` and `max`, then every vertex recoloured.
    void OnPopulateMesh(Tools::UI::VertexHelper& vh, const engine::Vec2& min, const engine::Vec2& max) const;
    /// The colour vertex (u, v) takes.
    engine::Color32 ColorAt(float u, float v) const;

    void AppendDrawItems(const engine::UiDrawContext& context, std::vector<engine::UiDrawItem>& out) const override;

    engine::Gradient m_gradient;
    float m_direction = 0.0f;  ///< radians
};

}  // namespace Korvo::TechArt::Tools::Components::UI::UIGradient

namespace Korvo::TechArt::Tools::UI {

/// Draws no geometry and ignores the notifications that would rebuild it, but stays a raycast target over its
/// rect: an invisible touch area.
class NonDrawingGraphic final : public engine::Graphic {
public:
    static void Describe(engine::TypeBuilder<NonDrawingGraphic>& t);

    void SetMaterialDirty() {}
    void SetVerticesDirty() {}
    /// Clears the mesh.
    void OnPopulateMesh(VertexHelper& vh) const { vh.Clear(); }

    void AppendDrawItems(const engine::UiDrawContext& context, std::vector<engine::UiDrawItem>& out) const override;
};

}  // namespace Korvo::TechArt::Tools::UI

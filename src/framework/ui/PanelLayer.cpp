/*
 * Keeps the handles of the panels placed on one canvas and gives the layer its sort order. A
 * handle whose panel was destroyed elsewhere stays in the list until the next RemovePanel, so
 * HasPanel looks for a live handle and does not trust the list's size.
 */
#include "framework/ui/PanelLayer.h"

#include <algorithm>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/UIPanel.h"

namespace Korvo::Core::UI {

void PanelLayer::Describe(engine::TypeBuilder<PanelLayer>& t) {
    t.Name("Korvo.Core.UI.PanelLayer").Base<engine::Component>();
    t.Field("m_canvas", &PanelLayer::m_canvas);
    t.Field("m_canvasScaler", &PanelLayer::m_canvasScaler);
}

int PanelLayer::LayerOrder() const {
    const engine::Canvas* canvas = m_canvas.Get();
    return canvas ? canvas->SortingOrder() : 0;
}

bool PanelLayer::HasPanel() const {
    return std::any_of(m_panels.begin(), m_panels.end(), [](const auto& p) { return p.Get() != nullptr; });
}

void PanelLayer::SetLayer(int order) {
    // The order is appended to the present name: "Layer" with order 5 becomes "Layer_5", and a
    // further call would append again.
    Object().SetName(Object().Name() + "_" + std::to_string(order));
    if (engine::Canvas* canvas = m_canvas.Get()) canvas->SetSortingOrder(order);
    Object().SetActive(true);
}

void PanelLayer::AddPanel(UIPanel* panel) {
    if (panel) m_panels.emplace_back(panel);
}

void PanelLayer::RemovePanel(UIPanel* panel) {
    // The raw address is compared, so an entry is found even when its handle no longer resolves.
    auto it = std::find_if(m_panels.begin(), m_panels.end(), [panel](const auto& p) { return p.RawUnchecked() == panel; });
    if (it != m_panels.end()) m_panels.erase(it);
    // Panels destroyed elsewhere leave nothing behind either.
    std::erase_if(m_panels, [](const auto& p) { return p.Get() == nullptr; });
}

}  // namespace Korvo::Core::UI

#pragma once
// One canvas layer of the panel manager: every panel of one sort order lives under it.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Canvas;
class CanvasScaler;
}  // namespace engine

namespace Korvo::Core::UI {

class UIPanel;

/// On the root of the layer template (which holds the canvas and its scaler).
class PanelLayer final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<PanelLayer>& t);

    /// The canvas's sorting order; 0 without a canvas.
    int LayerOrder() const;
    /// True while some live panel is on the layer.
    bool HasPanel() const;
    engine::Canvas* Canvas() const { return m_canvas.Get(); }
    engine::CanvasScaler* CanvasScaler() const { return m_canvasScaler.Get(); }

    /// Names the object "<name>_<order>", sets the canvas's sorting order to `order` and activates the object.
    void SetLayer(int order);
    void AddPanel(UIPanel* panel);
    void RemovePanel(UIPanel* panel);
    /// The panels placed on the layer, in the order added.
    const std::vector<engine::Handle<UIPanel>>& Panels() const { return m_panels; }

private:
    engine::Handle<engine::Canvas> m_canvas;
    engine::Handle<engine::CanvasScaler> m_canvasScaler;
    std::vector<engine::Handle<UIPanel>> m_panels;
};

}  // namespace Korvo::Core::UI

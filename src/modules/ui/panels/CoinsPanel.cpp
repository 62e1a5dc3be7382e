/*
 * Registers the coins panel and its data with the type registry, naming UIPanel as the panel's
 * base and leaving the counter's own part to DescribeCounter.
 */
#include "modules/ui/panels/CoinsPanel.h"

namespace Modules::Core::Modules::Scripts::UI::Panels {

void CoinsPanelData::Describe(engine::TypeBuilder<CoinsPanelData>& t) {
    t.Name("Modules.Core.Modules.Scripts.UI.Panels.CoinsPanel.CoinsPanelData").Base<Korvo::Core::UI::UIPanelData>();
}

void CoinsPanel::Describe(engine::TypeBuilder<CoinsPanel>& t) {
    t.Name("Modules.Core.Modules.Scripts.UI.Panels.CoinsPanel").Base<Korvo::Core::UI::UIPanel>();
    DescribeCounter(t);
}

}  // namespace Modules::Core::Modules::Scripts::UI::Panels

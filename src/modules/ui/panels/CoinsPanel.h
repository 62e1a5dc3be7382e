#pragma once
// The small counter of the player's coins over the menu and result screens. A sender announces a gain with
// CoinsAwaiter and then raises the coins; the panel flies the observed gain in from the announcement's tag,
// each landing coin adding its share to the shown number, and runs the sender's callback at the end
// (CoinsCounterPanel.h has the whole behaviour).
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "framework/ui/UIPanelData.h"
#include "modules/ui/panels/CoinsCounterPanel.h"

namespace Modules::Core::Modules::Scripts::UI::Panels {

/// The panel's data: where its counter sits. Made by the money-profit widget.
class CoinsPanelData : public Korvo::Core::UI::UIPanelData {
public:
    engine::Vec2 AnchorPosition{0.0f, 0.0f};  ///< anchored position of the counter's content rectangle

    static void Describe(engine::TypeBuilder<CoinsPanelData>& t);
};

class CoinsPanel : public CoinsCounterPanel<CoinsPanelData> {
public:
    using CoinsPanelData = Panels::CoinsPanelData;

    static void Describe(engine::TypeBuilder<CoinsPanel>& t);
};

}  // namespace Modules::Core::Modules::Scripts::UI::Panels

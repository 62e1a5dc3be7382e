#pragma once
// The event result's coin pendulum: the game's swing over the event's coin widget.
#include "publisher/ads/AdManager.h"
#include "screens/event/GameEventMoneyProfitWidget.h"
#include "screens/results/CurrencyPendulumWidget.h"

namespace Korvo::Modules::GameEvent::UI::Widgets {

/// The event result's pendulum: the game's swing over the event's coin widget; its decline also opens the
/// publisher's "level_win" placement (once per show).
class GameEventCurrencyPendulumWidget final
    : public Screens::Results::CurrencyPendulumBase<GameEventMoneyProfitWidget> {
public:
    void ShowWidget(Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override;
    void OnMultiplierNoButtonClicked() override;

    static void Describe(engine::TypeBuilder<GameEventCurrencyPendulumWidget>& t);

private:
    bool m_levelWinOpened = false;
    ZORIDE::AdManager* m_adManager = nullptr;  // injected when bound
};

}  // namespace Korvo::Modules::GameEvent::UI::Widgets


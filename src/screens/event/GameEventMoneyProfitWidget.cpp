/*
 * Picks a show path from the profit data and makes sure the event's result can be left in each
 * case. A positive profit without a multiplier is set up here behind the continue button, while
 * the other cases go through the game widget's own show. When there is no profit, that show is
 * followed at once by HideResultPanel, which asks the enclosing result panel to close itself or
 * else goes through the UI manager.
 */
#include "screens/event/GameEventMoneyProfitWidget.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "event/states/GameEventInterfaces.h"
#include "framework/ui/UIManager.h"
#include "screens/event/GameEventResultPanel.h"
#include "screens/panels/CustomCoinsPanel.h"

namespace Korvo::Modules::GameEvent::UI::Widgets {

using Korvo::ResultScreen::UI::Widgets::MoneyProfitData;
using CustomCoinsPanel = ::Modules::Core::Modules::Scripts::UI::Panels::CustomCoinsPanel;

void GameEventMoneyProfitWidget::Describe(engine::TypeBuilder<GameEventMoneyProfitWidget>& t) {
    t.Name("Korvo.Modules.GameEvent.UI.Widgets.GameEventMoneyProfitWidget")
        .Base<Korvo::ResultScreen::UI::Widgets::CustomMoneyProfitWidget>();
    t.InjectOptional(&GameEventMoneyProfitWidget::GameEventLevelResult);
}

void GameEventMoneyProfitWidget::ShowWidget(Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    auto money = std::dynamic_pointer_cast<MoneyProfitData>(data);
    // A profit of 50 with no multiplier is handled here, 50 with one goes to the base offer, and 0
    // or data of another type falls through to the close below.
    if (money && money->SoftMoneyProfit > 0.0 && !money->HasMultiplier()) {
        // Calls the animated base directly, skipping CustomMoneyProfitWidget's show. The shared
        // pointer in money keeps the data alive after the move.
        UiAnimatedWidget::ShowWidget(std::move(data), immediate);
        ShowPlainProfit(*money);
        return;
    }
    CustomMoneyProfitWidget::ShowWidget(std::move(data), immediate);
    if (!money || money->SoftMoneyProfit <= 0.0) {
        // Nothing to pay: the event goes on from its result at once rather than waiting on an empty screen.
        engine::log::Warning("GameEventMoneyProfitWidget -> ShowWidget: no profit; the result panel closes.");
        HideResultPanel();
    }
}

void GameEventMoneyProfitWidget::ShowPlainProfit(const MoneyProfitData& money) {
    m_received = false;
    if (UiManager && !UiManager->IsShow<CustomCoinsPanel>()) UiManager->ShowPanel<CustomCoinsPanel>();
    // Only the label is formatted without decimals; SoftMoneyProfit keeps its exact value.
    const std::string profit = engine::Format("{0:0}", money.SoftMoneyProfit);
    if (engine::Text* text = m_moneyProfitText.Get()) text->SetText(profit);
    SetObjectActive(m_multiplierRect.Get(), false);
    SetButtonActive(MultiplierNoButton(), false);
    SetButtonActive(NoMultiplierReplay(), false);
    SetObjectActive(m_noMultiplierRect.Get(), true);
    engine::Button* next = NoMultiplierContinue();
    SetButtonActive(next, true);
    if (next) next->SetInteractable(true);
    Listen(next, m_continueListener, [this] { OnNoMultiplierContinueClicked(); });
}

void GameEventMoneyProfitWidget::OnReplayClicked() {
    if (GameEventLevelResult) GameEventLevelResult->OnLevelRestart();
}

void GameEventMoneyProfitWidget::HideResultPanel() {
    using Panels::GameEventResultPanel;
    // The panel the widget sits in is asked directly: it may still be on its way in (a widget that closes it
    // during its own show).
    if (auto* panel = Object().GetComponentInParent<GameEventResultPanel>(true)) {
        panel->CloseSoon();
        return;
    }
    // Reached only when no result panel is found among the parents.
    if (UiManager && UiManager->IsShow<GameEventResultPanel>()) UiManager->HidePanel<GameEventResultPanel>();
}

}  // namespace Korvo::Modules::GameEvent::UI::Widgets

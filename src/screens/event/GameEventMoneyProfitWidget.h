#pragma once
// The event result panel's coin widget: the coins a won event level earned, multiplied by the level's
// multiplier for a rewarded video or taken plain. Once the coins have flown in the curtain closes and the event
// result panel hides, which sends the event back to its map. Unlike the game's widget its video button is always
// on, it sends no level-finish report, its replay goes through the event's hub, and it leaves no event level
// stuck on its result: without a multiplier offer the plain profit waits behind the continue button, and
// without profit the result panel closes at once.
#include "gamecore/results/widgets/MoneyProfitWidget.h"

namespace Korvo::Modules::GameEvent::States::Interfaces {
class IGameEventLevelResult;
}

namespace Korvo::Modules::GameEvent::UI::Widgets {

class GameEventMoneyProfitWidget : public Korvo::ResultScreen::UI::Widgets::CustomMoneyProfitWidget {
public:
    GameEventMoneyProfitWidget() { m_placementPopupName = "after_result_screen"; }

    /// A multiplier above 1 on a positive profit: the game's offer. A profit without one: the plain profit and
    /// the continue button, which pays it. No profit: the widget hides and the result panel goes at once.
    void ShowWidget(Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override;
    /// The event hub's replay of the won level.
    void OnReplayClicked() override;

    static void Describe(engine::TypeBuilder<GameEventMoneyProfitWidget>& t);

protected:
    bool IsVideoButtonOn() const override { return true; }
    bool ClearsFirstEnter() const override { return false; }
    void ReportFinishLevel() override {}
    /// The event result panel, whenever it is up.
    void HideResultPanel() override;

private:
    void ShowPlainProfit(const Korvo::ResultScreen::UI::Widgets::MoneyProfitData& money);

    Korvo::Modules::GameEvent::States::Interfaces::IGameEventLevelResult* GameEventLevelResult = nullptr;  // when bound
};

}  // namespace Korvo::Modules::GameEvent::UI::Widgets

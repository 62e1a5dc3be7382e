/*
 * Ties one ad placement to the pendulum's decline. The first decline after a show opens level_win,
 * and ShowWidget arms it again by clearing m_levelWinOpened.
 */
#include "screens/event/GameEventCurrencyPendulumWidget.h"

#include "engine/core/HandleField.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "publisher/ads/ADNAME.h"
#include "screens/results/CurrencyPendulumBaseImpl.h"

// Explicit instantiation: the base's member bodies come from CurrencyPendulumBaseImpl.h and are
// generated here for GameEventMoneyProfitWidget.
template class Screens::Results::CurrencyPendulumBase<Korvo::Modules::GameEvent::UI::Widgets::GameEventMoneyProfitWidget>;

namespace Korvo::Modules::GameEvent::UI::Widgets {

void GameEventCurrencyPendulumWidget::Describe(engine::TypeBuilder<GameEventCurrencyPendulumWidget>& t) {
    t.Name("Korvo.Modules.GameEvent.UI.Widgets.GameEventCurrencyPendulumWidget")
        .Base<Korvo::Modules::GameEvent::UI::Widgets::GameEventMoneyProfitWidget>();
    DescribePendulum(t);
    t.InjectOptional(&GameEventCurrencyPendulumWidget::m_adManager);
}

void GameEventCurrencyPendulumWidget::OnMultiplierNoButtonClicked() {
    CurrencyPendulumBase::OnMultiplierNoButtonClicked();
    // The win placement goes with the one decline that pays; a later press opens nothing more.
    if (m_levelWinOpened) return;
    // Set before OpenAd, so a press arriving while the ad opens already finds it true.
    m_levelWinOpened = true;
    if (m_adManager) m_adManager->OpenAd(ZORIDE::ADNAME::level_win);
}

void GameEventCurrencyPendulumWidget::ShowWidget(Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    // Cleared before the base shows the widget, so a reused widget can open the placement again.
    m_levelWinOpened = false;
    CurrencyPendulumBase::ShowWidget(std::move(data), immediate);
}

}  // namespace Korvo::Modules::GameEvent::UI::Widgets

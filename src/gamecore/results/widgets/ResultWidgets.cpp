/*
 * Fills the result widgets each time they are shown and wires the next button. Each ShowWidget
 * passes the incoming record to the base class first and reads it back through Data(), because the
 * local pointer has been moved away by then. The next button widget needs no record: it keeps one
 * click listener from show to hide or to the first click, whichever comes first, and that click
 * asks UiManager to hide the result panel.
 */
#include "gamecore/results/widgets/ResultWidgets.h"

#include <string>

#include "engine/core/HandleField.h"
#include "engine/platform/LocalizedText.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIManager.h"
#include "gamecore/results/panels/ResultPanel.h"

namespace Korvo::ResultScreen::UI::Widgets {

void ResultTitleWidgetData::Describe(engine::TypeBuilder<ResultTitleWidgetData>& t) {
    t.Name("Korvo.ResultScreen.UI.Widgets.ResultTitleWidgetData").Base<Korvo::Core::UI::UIPanelData>();
    t.Field("IsWin", &ResultTitleWidgetData::IsWin);
}

void ResultLevelWidgetData::Describe(engine::TypeBuilder<ResultLevelWidgetData>& t) {
    t.Name("Korvo.ResultScreen.UI.Widgets.ResultLevelWidgetData").Base<Korvo::Core::UI::UIPanelData>();
    t.Field("LevelNumber", &ResultLevelWidgetData::LevelNumber);
}

// ---- ResultTitleWidget ----

void ResultTitleWidget::Describe(engine::TypeBuilder<ResultTitleWidget>& t) {
    t.Name("Korvo.ResultScreen.UI.Widgets.ResultTitleWidget").Base<UiAnimatedWidget<>>();
    t.Field("m_winGroupRect", &ResultTitleWidget::m_winGroupRect);
    t.Field("m_loseGroupRect", &ResultTitleWidget::m_loseGroupRect);
}

void ResultTitleWidget::ShowWidget(UIPanelDataPtr data, bool immediate) {
    UiAnimatedWidget::ShowWidget(std::move(data), immediate);
    // A missing record counts as a lost level: isWin is then false, so the lose group goes on and
    // the win group off.
    const bool isWin = Data() && Data()->IsWin;
    if (engine::SceneObject* win = m_winGroupRect.Get()) win->SetActive(isWin);
    if (engine::SceneObject* lose = m_loseGroupRect.Get()) lose->SetActive(!isWin);
}

// ---- ResultLevelWidget ----

void ResultLevelWidget::Describe(engine::TypeBuilder<ResultLevelWidget>& t) {
    t.Name("Korvo.ResultScreen.UI.Widgets.ResultLevelWidget").Base<UiAnimatedWidget<>>();
    t.Field("m_levelText", &ResultLevelWidget::m_levelText);
}

void ResultLevelWidget::ShowWidget(UIPanelDataPtr data, bool immediate) {
    UiAnimatedWidget::ShowWidget(std::move(data), immediate);
    engine::LocalizedText* text = m_levelText.Get();
    // Without a record the text keeps the parameter it had. With LevelNumber 12, "level_number"
    // becomes "12".
    if (!text || !Data()) return;
    text->SetParameterValue(kLevelNumberParameter, std::to_string(Data()->LevelNumber), true);
}

// ---- ResultNextButtonWidget ----

void ResultNextButtonWidget::Describe(engine::TypeBuilder<ResultNextButtonWidget>& t) {
    t.Name("Korvo.ResultScreen.UI.Widgets.ResultNextButtonWidget").Base<UiAnimatedWidget<>>();
    t.Field("m_nextButton", &ResultNextButtonWidget::m_nextButton);
    t.Inject(&ResultNextButtonWidget::UiManager);
}

void ResultNextButtonWidget::RemoveListener() {
    // Token 0 stands for no listener, so a second call in a row removes nothing.
    if (engine::Button* button = m_nextButton.Get(); button && m_listener) button->OnClick().RemoveListener(m_listener);
    m_listener = 0;
}

void ResultNextButtonWidget::ShowWidget(UIPanelDataPtr data, bool immediate) {
    UiAnimatedWidget::ShowWidget(std::move(data), immediate);
    // A repeated show without a hide would otherwise overwrite the old token, leaving a listener
    // that could no longer be removed.
    RemoveListener();
    if (engine::Button* button = m_nextButton.Get())
        m_listener = button->OnClick().AddListener([this] { OnNextButtonClicked(); }, this);
}

void ResultNextButtonWidget::HideWidget(bool immediate) {
    // Listening ends before the base hide begins, so a click during the hide does not reach
    // OnNextButtonClicked.
    RemoveListener();
    UiAnimatedWidget::HideWidget(immediate);
}

void ResultNextButtonWidget::OnNextButtonClicked() {
    // One click per show: the button stays deaf until the next ShowWidget, even when no panel is
    // hidden below.
    RemoveListener();
    if (UiManager && UiManager->IsShow<Panels::ResultPanel>()) UiManager->HidePanel<Panels::ResultPanel>();
}

}  // namespace Korvo::ResultScreen::UI::Widgets

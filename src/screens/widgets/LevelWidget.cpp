/*
 * Writes the player's level number into a label on each show, and shows itself from Awake without
 * waiting for a caller.
 */
#include "screens/widgets/LevelWidget.h"

#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "modules/model/user/User.h"

void LevelWidget::Describe(engine::TypeBuilder<LevelWidget>& t) {
    t.Name("LevelWidget").Base<Korvo::Core::Ui::Widgets::UiAnimatedWidget<>>();
    t.Field("m_levelText", &LevelWidget::m_levelText);
    t.Inject(&LevelWidget::m_user);
}

void LevelWidget::Awake() { ShowWidget(); }

void LevelWidget::ShowWidget(Korvo::Core::UI::UIPanelDataPtr widgetData, bool immediate) {
    UiAnimatedWidget::ShowWidget(std::move(widgetData), immediate);
    // The stored index counts from 0, so index 4 reads "Level 5"; with no user or no user data the
    // label reads "Level 1".
    const int index = m_user && m_user->Data() ? m_user->Data()->CurrentLevelIndex().Value() : 0;
    if (engine::Text* text = m_levelText.Get()) text->SetText(engine::Format(kFormat, index + 1));
}

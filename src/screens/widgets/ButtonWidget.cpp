/*
 * Passes listener removal and the interactable query on to the framework widget's button, with a
 * null check because there may be none.
 */
#include "screens/widgets/ButtonWidget.h"

#include "engine/ui/Button.h"

void ButtonWidget::Describe(engine::TypeBuilder<ButtonWidget>& t) {
    t.Name("ButtonWidget").Base<Korvo::Core::Ui::Widgets::ButtonWidget>();
}

void ButtonWidget::RemoveAllListeners() {
    if (engine::Button* button = Button()) button->OnClick().RemoveAllListeners();
}

bool ButtonWidget::IsInteractable() const {
    const engine::Button* button = Button();
    return button && button->Interactable();
}

/*
 * Joins a UI button to an animated widget: clicks set a trigger on an animator, and showing or
 * hiding switches the button's interactable flag. The widget's own click listener is added and
 * removed with the widget as owner, while listeners from AddListener are matched by token. Button
 * and animator may both be missing, and calls that need them then do nothing.
 */
#include "framework/ui/widgets/ButtonWidget.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace Korvo::Core::Ui::Widgets {

void ButtonWidget::Describe(engine::TypeBuilder<ButtonWidget>& t) {
    t.Name("Korvo.Core.Ui.Widgets.ButtonWidget").Base<UiAnimatedWidget<>>();
    t.Field("m_button", &ButtonWidget::m_button);
    t.Field("m_targetAnimator", &ButtonWidget::m_targetAnimator);
    t.Field("m_clickTrigger", &ButtonWidget::m_clickTrigger);
}

void ButtonWidget::Awake() {
    // The lambda calls the virtual OnClick, so an override in a derived class runs on clicks too.
    if (engine::Button* button = m_button.Get()) button->OnClick().AddListener([this] { OnClick(); }, this);
}

void ButtonWidget::OnDestroy() {
    if (engine::Button* button = m_button.Get()) button->OnClick().RemoveListeners(this);
}

void ButtonWidget::OnClick() {
    if (engine::Animator* animator = m_targetAnimator.Get()) animator->SetTrigger(m_clickTrigger);
}

void ButtonWidget::SetActive(bool isActive) { Object().SetActive(isActive); }

void ButtonWidget::SetInteractable(bool interactable) {
    if (engine::Button* button = m_button.Get()) button->SetInteractable(interactable);
}

engine::ListenerToken ButtonWidget::AddListener(std::function<void()> action) {
    engine::Button* button = m_button.Get();
    // No owner is passed, so the caller has to keep the token to remove this listener through
    // RemoveListener.
    return button ? button->OnClick().AddListener(std::move(action)) : 0;
}

void ButtonWidget::RemoveListener(engine::ListenerToken token) {
    if (engine::Button* button = m_button.Get()) button->OnClick().RemoveListener(token);
}

void ButtonWidget::ShowWidget(::Korvo::Core::UI::UIPanelDataPtr widgetData, bool immediate) {
    UiAnimatedWidget<>::ShowWidget(std::move(widgetData), immediate);
    // Undoes the flag cleared by HideWidget; a widget shown again would otherwise ignore clicks.
    SetInteractable(true);
}

void ButtonWidget::HideWidget(bool immediate) {
    // Comes before the base hide, so the button takes no clicks while a hide animation plays.
    SetInteractable(false);
    UiAnimatedWidget<>::HideWidget(immediate);
}

}  // namespace Korvo::Core::Ui::Widgets

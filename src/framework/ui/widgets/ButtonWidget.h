#pragma once
// The framework's animated button: a widget around a UI button whose clicks play a click animation.
#include <functional>
#include <string>

#include "engine/core/HandleField.h"
#include "engine/ui/ListenerList.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace Korvo::Core::Ui::Widgets {

class ButtonWidget : public UiAnimatedWidget<> {
public:
    static void Describe(engine::TypeBuilder<ButtonWidget>& t);

    /// The UI button; nullptr when the template sets none.
    engine::Button* Button() const { return m_button.Get(); }

    /// Sets the click trigger on the target animator; nothing without one.
    virtual void OnClick();
    /// Activates or deactivates the widget's object.
    virtual void SetActive(bool isActive);
    /// Sets the button's interactable flag; nothing without a button.
    void SetInteractable(bool interactable);
    /// Adds a click listener to the button; returns its token (0 without a button).
    engine::ListenerToken AddListener(std::function<void()> action);
    /// Removes a listener added with AddListener; nothing without a button.
    void RemoveListener(engine::ListenerToken token);

    /// The base show, then the button becomes interactable.
    void ShowWidget(::Korvo::Core::UI::UIPanelDataPtr widgetData = nullptr, bool immediate = false) override;
    /// The button becomes non-interactable, then the base hide.
    void HideWidget(bool immediate = false) override;

    /// Hooks OnClick to the button's clicks.
    void Awake() override;
    /// Unhooks it again.
    void OnDestroy() override;

private:
    engine::Handle<engine::Button> m_button;
    engine::Handle<engine::Animator> m_targetAnimator;  ///< may be missing: clicks then animate nothing
    std::string m_clickTrigger = "click";
};

}  // namespace Korvo::Core::Ui::Widgets

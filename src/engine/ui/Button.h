#pragma once
// A button: a click (pointer down and up on it) while it is interactable calls its click listeners.
#include <functional>
#include <string>

#include "engine/ui/ListenerList.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerDownHandler, public IPointerClickHandler {
public:
    static void Describe(TypeBuilder<Button>& t);

    /// Click listeners: AddListener returns a token for RemoveListener; RemoveListeners(owner) drops every
    /// listener added with that owner. A listener removed during a click is not called by that click.
    ListenerList<>& OnClick() { return m_onClick; }

    /// The animator trigger fired when the button is pressed; default "Pressed".
    const std::string& PressedTrigger() const { return m_pressedTrigger; }
    void SetPressedTrigger(std::string trigger) { m_pressedTrigger = std::move(trigger); }
    /// Called with the pressed trigger on each press while interactable (an animator hooks in here).
    void SetPressAnimation(std::function<void(const std::string& trigger)> hook) { m_onPressAnimation = std::move(hook); }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;

private:
    ListenerList<> m_onClick;
    std::string m_pressedTrigger = "Pressed";
    std::function<void(const std::string&)> m_onPressAnimation;
};

}  // namespace engine

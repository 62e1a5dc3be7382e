/*
 * Turns pointer events into the press hook and the click listeners. Each handler tests
 * interactability for itself, so a button disabled between press and click calls no listeners.
 */
#include "engine/ui/Button.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void Button::Describe(TypeBuilder<Button>& t) {
    t.Name("Engine.UI.Button").Base<Selectable>();
    t.Field("m_pressedTrigger", &Button::m_pressedTrigger);
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable() || !m_onPressAnimation || m_pressedTrigger.empty()) return;
    // Copied: the hook may replace itself.
    auto hook = m_onPressAnimation;
    hook(m_pressedTrigger);
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    m_onClick.Invoke();
}

}  // namespace engine

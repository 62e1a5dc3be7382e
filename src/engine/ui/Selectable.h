#pragma once
// The shared part of buttons, toggles and sliders: the interactable flag, gated by canvas groups above.
#include "engine/scene/Component.h"

namespace engine {

class Selectable : public Component {
public:
    static void Describe(TypeBuilder<Selectable>& t);

    /// The control's own flag; default true.
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    /// Responds to input now: its own flag, active and enabled, and every canvas group above allows it.
    bool IsInteractable() const;

protected:
    bool m_interactable = true;
};

}  // namespace engine

#pragma once
// The game's animated button: the buttons of the HUD and of most reward panels, and the base of the weapon
// buttons and of the menu's shop, wheel and event buttons. It is the framework's animated button (show makes
// it interactable, hide makes it non-interactable first, a click plays the click trigger) with the listener
// and interactable calls the game's screens use.
#include "engine/core/TypeRegistry.h"
#include "framework/ui/widgets/ButtonWidget.h"

class ButtonWidget : public Korvo::Core::Ui::Widgets::ButtonWidget {
public:
    /// Removes every click listener of the button, the widget's own click hook included: a click then plays no
    /// click trigger. Nothing without a button.
    void RemoveAllListeners();
    /// The button's interactable flag; false without a button.
    bool IsInteractable() const;

    static void Describe(engine::TypeBuilder<ButtonWidget>& t);
};

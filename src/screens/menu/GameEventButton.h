#pragma once
// What the main menu needs of the timed game event's button, which comes with the game event: the menu hands
// itself to the button as the listener of its tap, lets it set itself up for the show (which may begin the
// event) and hides it with the menu.
#include "engine/core/TypeRegistry.h"

/// Told when the player taps the event button, before the event opens.
class IGameEventClickListener {
public:
    virtual ~IGameEventClickListener() = default;
    virtual void OnGameEventClick() = 0;

    static void Describe(engine::TypeBuilder<IGameEventClickListener>& t) { t.Name("IGameEventClickListener"); }
};

/// Implemented by the menu's event button widget.
class IGameEventButtonWidget {
public:
    virtual ~IGameEventButtonWidget() = default;
    /// The saved event model's IsGameEventHasBegun.
    virtual bool IsGameEventHasBegun() const = 0;
    virtual void SetGameEventClickListener(IGameEventClickListener* listener) = 0;
    /// Picks the configured event, shows or hides the button by its rule; may begin the event (and save it).
    virtual void InitButton() = 0;
    virtual void CustomHideWidget(bool immediate) = 0;

    static void Describe(engine::TypeBuilder<IGameEventButtonWidget>& t) { t.Name("IGameEventButtonWidget"); }
};

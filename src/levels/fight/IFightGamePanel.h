#pragma once
// What a fight level asks of the game panel while the player chooses a weapon set and poses: the weapons
// widget, the chosen set and the exit button. The panel lives with the screens and implements this beside
// IGamePanel; the level finds it through the UI manager.
#include "engine/ui/ListenerList.h"

class WeaponSetShopItemConfig;

namespace Mono::CustomLevels {

class IFightGamePanel {
public:
    virtual ~IFightGamePanel() = default;
    /// Raised once a weapon set is chosen and equipped.
    virtual engine::ListenerList<WeaponSetShopItemConfig*>& WeaponSetSelectedEvent() = 0;
    /// Raised when the player presses the exit button.
    virtual engine::ListenerList<>& ExitBtnClickedEvent() = 0;
    /// Lays the weapon choice out for the current level.
    virtual void ShowWeaponsWidget() = 0;
};

}  // namespace Mono::CustomLevels

#pragma once
// What a level asks of the game panel between sub-levels: the continue button and its click. The panel itself
// lives with the screens; the level finds it through the UI manager as this interface.
#include "engine/ui/ListenerList.h"

namespace Mono::CustomLevels {

class IGamePanel {
public:
    virtual ~IGamePanel() = default;
    /// Raised when the player presses the continue button.
    virtual engine::ListenerList<>& EventContinueBtnClicked() = 0;
    virtual void ShowContinueButton() = 0;
    virtual void HideContinueButton() = 0;
};

}  // namespace Mono::CustomLevels

#pragma once
// The data records of the framework popups.
#include <string>

#include "framework/ui/UIPanelData.h"
#include "framework/ui/popups/UiMessageBoardButton.h"

namespace Korvo::Core::UI {
class CoreUIConfig;
}

/// A message with one button.
class ConfirmPopupPanelData : public ::Korvo::Core::UI::UIPanelData {
public:
    std::string Message;
    UiMessageBoardButton Button;
};

/// A message with a confirm and a decline button.
class DialoguePopupPanelData : public ::Korvo::Core::UI::UIPanelData {
public:
    std::string Message;
    UiMessageBoardButton ConfirmButton;
    UiMessageBoardButton DeclineButton;
};

/// A message that closes itself after its life time.
class NotificationPopupPanelData : public ::Korvo::Core::UI::UIPanelData {
public:
    /// Takes the life time from `config`, the CoreUIConfig bound in the project container (2 s, with an error in
    /// the log, when there is none).
    explicit NotificationPopupPanelData(const ::Korvo::Core::UI::CoreUIConfig* config);

    std::string Message;
    /// Seconds of game time the popup stays.
    float LifeTime() const { return m_lifeTime; }

private:
    float m_lifeTime;
};

/*
 * Maps a button's kind to its label.
 */
#include "framework/ui/popups/UiMessageBoardButton.h"

std::string UiMessageBoardButtonLabel(const UiMessageBoardButton& button, const std::string& defaultName) {
    switch (button.Type) {
        case UiMessageBoardButtonType::Ok: return "Ok";
        case UiMessageBoardButtonType::No: return "No";
        case UiMessageBoardButtonType::Confirm: return "Confirm";
        case UiMessageBoardButtonType::Exit: return "Exit";
        case UiMessageBoardButtonType::None: break;
    }
    // Reached by None and by a value outside the enum; without a default case, compilers can warn
    // about a kind left out.
    return defaultName;
}

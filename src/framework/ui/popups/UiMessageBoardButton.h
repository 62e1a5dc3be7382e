#pragma once
// The buttons of the framework popups: a kind, which names the button, and what a press does.
#include <functional>
#include <string>
#include <utility>

enum class UiMessageBoardButtonType : int { None = 0, Ok = 1, No = 2, Confirm = 3, Exit = 4 };

class UiMessageBoardButton {
public:
    explicit UiMessageBoardButton(UiMessageBoardButtonType type = UiMessageBoardButtonType::None,
                                  std::function<void()> action = nullptr)
        : Type(type), Action(std::move(action)) {}

    UiMessageBoardButtonType Type;
    /// Run when the button is pressed, before the popup closes; may be empty.
    std::function<void()> Action;
};

/// The label a popup button shows: the template's own text for None, otherwise the kind's name ("Ok", "No",
/// "Confirm", "Exit").
std::string UiMessageBoardButtonLabel(const UiMessageBoardButton& button, const std::string& defaultName);

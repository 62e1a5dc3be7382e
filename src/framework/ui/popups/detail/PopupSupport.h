#pragma once
// Helpers shared by the popups: labels and button listeners. Included only from src/framework/ui/popups.
#include <functional>
#include <string>

#include "engine/core/Handle.h"

namespace engine {
class Button;
class Component;
class Text;
}  // namespace engine

namespace Korvo::Modules::Core::UI::MessageBoards::detail {

/// The label's text; empty without a label.
std::string TextOf(const engine::Handle<engine::Text>& label);
/// Sets the label's text when there is a label.
void SetText(const engine::Handle<engine::Text>& label, const std::string& text);
/// Adds `onClick` to the button's click listeners under `owner`; an error naming the field when missing.
void Listen(const engine::Handle<engine::Button>& button, engine::Component& owner, const char* panel,
            const char* field, std::function<void()> onClick);
/// Removes the listeners added under `owner`.
void StopListening(const engine::Handle<engine::Button>& button, engine::Component& owner);

}  // namespace Korvo::Modules::Core::UI::MessageBoards::detail

/*
 * Lets the popups use labels and buttons that a template may leave unset: each helper resolves the
 * handle when called and does without a missing object. Listen and StopListening are tied by the
 * owner, so both need the same one.
 */
#include "framework/ui/popups/detail/PopupSupport.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Korvo::Modules::Core::UI::MessageBoards::detail {

std::string TextOf(const engine::Handle<engine::Text>& label) {
    const engine::Text* text = label.Get();
    return text ? text->GetText() : std::string();
}

void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

// The two names only build the log text, as in "ERROR: DialoguePopupPanel: Awake: m_confirmButton
// is NULL!"; it says Awake whoever calls.
void Listen(const engine::Handle<engine::Button>& button, engine::Component& owner, const char* panel,
            const char* field, std::function<void()> onClick) {
    engine::Button* b = button.Get();
    if (!b) {
        engine::log::Error(std::string("ERROR: ") + panel + ": Awake: " + field + " is NULL!");
        return;
    }
    b->OnClick().AddListener(std::move(onClick), &owner);
}

void StopListening(const engine::Handle<engine::Button>& button, engine::Component& owner) {
    if (engine::Button* b = button.Get()) b->OnClick().RemoveListeners(&owner);
}

}  // namespace Korvo::Modules::Core::UI::MessageBoards::detail

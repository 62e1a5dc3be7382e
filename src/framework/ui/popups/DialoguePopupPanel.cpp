/*
 * Fills a two-button popup from its data record and routes the clicks. Awake saves the label texts
 * that came with the template and hooks the buttons; Initialize uses the saved texts as fallback
 * labels, so Awake has to run first. A click looks up the record current at that moment, runs its
 * action if there is one and requests the hide.
 */
#include "framework/ui/popups/DialoguePopupPanel.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/popups/detail/PopupSupport.h"

namespace Korvo::Modules::Core::UI::MessageBoards {

void DialoguePopupPanel::Describe(engine::TypeBuilder<DialoguePopupPanel>& t) {
    t.Name("Korvo.Modules.Core.UI.MessageBoards.DialoguePopupPanel").Base<::Korvo::Core::UI::UIPanel>();
    t.Field("m_message", &DialoguePopupPanel::m_message);
    t.Field("m_confirmButtonName", &DialoguePopupPanel::m_confirmButtonName);
    t.Field("m_declineButtonName", &DialoguePopupPanel::m_declineButtonName);
    t.Field("m_confirmButton", &DialoguePopupPanel::m_confirmButton);
    t.Field("m_declineButton", &DialoguePopupPanel::m_declineButton);
}

void DialoguePopupPanel::Awake() {
    // Has to be read before Initialize writes the labels; a later read would take the previous
    // dialogue's label for the default.
    m_confirmButtonDefaultName = detail::TextOf(m_confirmButtonName);
    m_declineButtonDefaultName = detail::TextOf(m_declineButtonName);
    detail::Listen(m_confirmButton, *this, "DialoguePopupPanel", "m_confirmButton", [this] { OnConfirmButtonClick(); });
    detail::Listen(m_declineButton, *this, "DialoguePopupPanel", "m_declineButton", [this] { OnDeclineButtonClick(); });
}

void DialoguePopupPanel::OnDestroy() {
    detail::StopListening(m_confirmButton, *this);
    detail::StopListening(m_declineButton, *this);
}

void DialoguePopupPanel::Initialize(::Korvo::Core::UI::UIPanelDataPtr data) {
    // The base stores the cast record, so Data() below is already the new one.
    UIMessageBoard::Initialize(std::move(data));
    if (!Data()) {
        engine::log::Error("ERROR: DialoguePopupPanel: Initialize: data is NULL!");
        return;
    }
    detail::SetText(m_message, Data()->Message);
    // With Type None and a template text "Accept" the label reads "Accept"; with Type Ok it reads
    // "Ok".
    detail::SetText(m_confirmButtonName, UiMessageBoardButtonLabel(Data()->ConfirmButton, m_confirmButtonDefaultName));
    detail::SetText(m_declineButtonName, UiMessageBoardButtonLabel(Data()->DeclineButton, m_declineButtonDefaultName));
}

void DialoguePopupPanel::UpdatePanel(::Korvo::Core::UI::UIPanelDataPtr data) {
    UIMessageBoard::UpdatePanel(std::move(data));
    // A null record leaves the old message on screen, but the base has already dropped the old
    // record, so a click then only requests the hide.
    if (!Data()) {
        engine::log::Error("ERROR: DialoguePopupPanel: UpdatePanel: data is NULL!");
        return;
    }
    detail::SetText(m_message, Data()->Message);
}

void DialoguePopupPanel::OnConfirmButtonClick() {
    if (Data() && Data()->ConfirmButton.Action) Data()->ConfirmButton.Action();
    InvokeHidePanel();
}

void DialoguePopupPanel::OnDeclineButtonClick() {
    if (Data() && Data()->DeclineButton.Action) Data()->DeclineButton.Action();
    InvokeHidePanel();
}

}  // namespace Korvo::Modules::Core::UI::MessageBoards

/*
 * Fills the popup's two texts from the data that the base class stores, and turns a click into the
 * data's action followed by a hide request. Initialize and UpdatePanel both let the base store the
 * data first, since Refresh reads it back through Data().
 */
#include "framework/ui/popups/ConfirmPopupPanel.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/popups/detail/PopupSupport.h"

namespace Korvo::Modules::Core::UI::MessageBoards {

void ConfirmPopupPanel::Describe(engine::TypeBuilder<ConfirmPopupPanel>& t) {
    t.Name("Korvo.Modules.Core.UI.MessageBoards.ConfirmPopupPanel").Base<::Korvo::Core::UI::UIPanel>();
    t.Field("m_message", &ConfirmPopupPanel::m_message);
    t.Field("m_buttonName", &ConfirmPopupPanel::m_buttonName);
    t.Field("m_button", &ConfirmPopupPanel::m_button);
}

void ConfirmPopupPanel::Awake() {
    // Has to be read before Refresh overwrites the label, so that a None button can show the
    // template's own text again after an update.
    m_buttonDefaultName = detail::TextOf(m_buttonName);
    detail::Listen(m_button, *this, "ConfirmPopupPanel", "m_button", [this] { OnClick(); });
}

void ConfirmPopupPanel::OnDestroy() { detail::StopListening(m_button, *this); }

void ConfirmPopupPanel::Initialize(::Korvo::Core::UI::UIPanelDataPtr data) {
    UIMessageBoard::Initialize(std::move(data));
    Refresh();
}

void ConfirmPopupPanel::UpdatePanel(::Korvo::Core::UI::UIPanelDataPtr data) {
    UIMessageBoard::UpdatePanel(std::move(data));
    Refresh();
}

void ConfirmPopupPanel::Refresh() {
    if (!Data()) {
        engine::log::Error("ERROR: ConfirmPopupPanel: Initialize: data is NULL!");
        return;
    }
    detail::SetText(m_message, Data()->Message);
    detail::SetText(m_buttonName, UiMessageBoardButtonLabel(Data()->Button, m_buttonDefaultName));
}

void ConfirmPopupPanel::OnClick() {
    if (Data() && Data()->Button.Action) Data()->Button.Action();
    // Comes after the action and without a condition, so a button with no action still asks for
    // the popup to be hidden.
    InvokeHidePanel();
}

}  // namespace Korvo::Modules::Core::UI::MessageBoards

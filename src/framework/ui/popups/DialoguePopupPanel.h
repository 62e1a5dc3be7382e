#pragma once
// A popup with a message, a confirm and a decline button; each button runs its action and closes the popup.
#include <string>

#include "engine/core/HandleField.h"
#include "framework/ui/popups/PopupPanelData.h"
#include "framework/ui/popups/UIMessageBoard.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Korvo::Modules::Core::UI::MessageBoards {

class DialoguePopupPanel : public UIMessageBoard<DialoguePopupPanelData> {
public:
    static void Describe(engine::TypeBuilder<DialoguePopupPanel>& t);

    /// The base, then the message and both button labels.
    void Initialize(::Korvo::Core::UI::UIPanelDataPtr data = nullptr) override;
    /// The base, then the message only: the button labels keep what Initialize set.
    void UpdatePanel(::Korvo::Core::UI::UIPanelDataPtr data = nullptr) override;
    /// Runs the confirm button's action when set, then asks the manager to hide this popup.
    void OnConfirmButtonClick();
    /// Runs the decline button's action when set, then asks the manager to hide this popup.
    void OnDeclineButtonClick();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::Text> m_message;
    engine::Handle<engine::Text> m_confirmButtonName;
    engine::Handle<engine::Text> m_declineButtonName;
    engine::Handle<engine::Button> m_confirmButton;  ///< clicks call OnConfirmButtonClick
    engine::Handle<engine::Button> m_declineButton;  ///< clicks call OnDeclineButtonClick
    std::string m_confirmButtonDefaultName;
    std::string m_declineButtonDefaultName;
};

}  // namespace Korvo::Modules::Core::UI::MessageBoards

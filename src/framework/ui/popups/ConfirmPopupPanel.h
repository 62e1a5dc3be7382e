#pragma once
// A popup with a message and one button; the button runs its action and closes the popup.
#include <string>

#include "engine/core/HandleField.h"
#include "framework/ui/popups/PopupPanelData.h"
#include "framework/ui/popups/UIMessageBoard.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Korvo::Modules::Core::UI::MessageBoards {

class ConfirmPopupPanel : public UIMessageBoard<ConfirmPopupPanelData> {
public:
    static void Describe(engine::TypeBuilder<ConfirmPopupPanel>& t);

    /// The base, then the message and the button label (the template's text for a None button, else the kind).
    void Initialize(::Korvo::Core::UI::UIPanelDataPtr data = nullptr) override;
    void UpdatePanel(::Korvo::Core::UI::UIPanelDataPtr data = nullptr) override;
    /// Runs the button's action when set, then asks the manager to hide this popup.
    void OnClick();

    void Awake() override;
    void OnDestroy() override;

private:
    void Refresh();

    engine::Handle<engine::Text> m_message;
    engine::Handle<engine::Text> m_buttonName;
    engine::Handle<engine::Button> m_button;  ///< the button whose clicks call OnClick
    std::string m_buttonDefaultName;
};

}  // namespace Korvo::Modules::Core::UI::MessageBoards

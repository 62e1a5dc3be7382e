#pragma once
// Opening or closing the curtain in one call.
#include <functional>

namespace Korvo::Core::UI {
class UIManager;
}

namespace Korvo::TransactScreen::UI::Panels {

class TransactPanelExtension {
public:
    /// Opens (isHideShadow true) or closes (false) the curtain: a shown curtain is updated in this frame; one
    /// not shown is shown instantly with the data (it then comes up in its graph's entry state). With
    /// `onComplete`, calls it `delayComplete` seconds of game time later, whatever the animation does.
    static void SetTransactPanelOpen(::Korvo::Core::UI::UIManager& uiManager, bool isHideShadow,
                                     std::function<void()> onComplete = nullptr, float delayComplete = 1.0f);
};

}  // namespace Korvo::TransactScreen::UI::Panels

/*
 * Puts the requested state into a new TransactData and hands it to the curtain, by an update or by
 * a first show, then starts a timer for the callback if one was given.
 */
#include "framework/ui/transition/TransactPanelExtension.h"

#include <memory>

#include "engine/tween/Tween.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/transition/TransactPanel.h"

namespace Korvo::TransactScreen::UI::Panels {

void TransactPanelExtension::SetTransactPanelOpen(::Korvo::Core::UI::UIManager& uiManager, bool isHideShadow,
                                                  std::function<void()> onComplete, float delayComplete) {
    auto data = std::make_shared<TransactData>();
    data->IsOpen = isHideShadow;
    if (uiManager.IsShow<TransactPanel>()) {
        // The pointer is checked as well: without a panel nothing is updated, yet the callback
        // timer below still starts.
        if (TransactPanel* curtain = uiManager.TryGetPanel<TransactPanel>()) curtain->UpdatePanel(data);
    } else {
        uiManager.ShowPanel<TransactPanel>(data, nullptr, nullptr, true);
    }
    if (onComplete) {
        engine::Tweens(uiManager.Rt()).NewSequence().AppendInterval(delayComplete).OnComplete(std::move(onComplete));
    }
}

}  // namespace Korvo::TransactScreen::UI::Panels

/*
 * Tells the player with a popup that no video is available. ShowErrorNotAvailable runs the base
 * hook, looks up the notice text, packs it into popup data and hands that to the UI manager.
 */
#include "modules/ads/AdsStateCheckerUi.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "framework/ui/CoreUIConfig.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/popups/NotificationPopupPanel.h"
#include "framework/ui/popups/PopupPanelData.h"

namespace Modules::Core::Modules::Scripts::Ads {

void AdsStateCheckerUi::Describe(engine::TypeBuilder<AdsStateCheckerUi>& t) {
    t.Name("Modules.Core.Modules.Scripts.Ads.AdsStateCheckerUi").Base<Korvo::Core::Ads::State::AdsStateChecker>();
    t.Inject(&AdsStateCheckerUi::m_uiManager);
    t.Inject(&AdsStateCheckerUi::m_localization);
    // Optional, so the pointer may still be null when it is passed to the popup data.
    t.InjectOptional(&AdsStateCheckerUi::m_coreUiConfig);
}

void AdsStateCheckerUi::ShowErrorNotAvailable() {
    AdsStateChecker::ShowErrorNotAvailable();
    // The base hook has already run here, so a missing reference costs only the popup.
    if (!m_uiManager || !m_localization) {
        engine::log::Error("ERROR: AdsStateCheckerUi: ShowErrorNotAvailable: m_uiManager is NULL!");
        return;
    }
    const auto translation = m_localization->GetTranslation(kNotAvailableTerm);
    auto data = std::make_shared<::NotificationPopupPanelData>(m_coreUiConfig);
    // A missing translation is an empty optional, which value_or turns into the English text.
    data->Message = translation.value_or(kNotAvailableFallback);
    m_uiManager->ShowPanel<Korvo::Modules::Core::UI::MessageBoards::NotificationPopupPanel>(data);
}

}  // namespace Modules::Core::Modules::Scripts::Ads

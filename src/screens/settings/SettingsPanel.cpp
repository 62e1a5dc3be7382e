/*
 * Runs the settings panel from show to hide. ShowPanel fills in the e-mail, decides whether the
 * more-games button appears and hooks the buttons before the base show; HidePanel unhooks them
 * after the base hide. Each button has its own token, where 0 means not listening, and its click
 * goes to a handler that passes the request to the modules controller or to one of the host's
 * managers. m_closing spans one show: ShowPanel clears it and the first close click sets it.
 */
#include "screens/settings/SettingsPanel.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "modules/controller/ModulesController.h"
#include "modules/settings/SettingsPanelModule.h"
#include "publisher/audio/AudioManager.h"
#include "publisher/bridge/CoreManager.h"
#include "publisher/host/CallActivity.h"
#include "publisher/overlays/YuansHTPanel.h"
#include "publisher/singletons/StaticInstance.h"

namespace Korvo::Modules::SettingsPanel::UI::Panels {

void SettingsPanel::Describe(engine::TypeBuilder<SettingsPanel>& t) {
    t.Name("Korvo.Modules.SettingsPanel.UI.Panels.SettingsPanel").Base<Korvo::Core::UI::UIPanel>();
    t.Field("m_email", &SettingsPanel::m_email);
    t.Field("m_gdjc", &SettingsPanel::m_gdjc);
    t.Field("m_closeButton", &SettingsPanel::m_closeButton);
    t.Field("m_privacyButton", &SettingsPanel::m_privacyButton);
    t.Field("m_userButton", &SettingsPanel::m_userButton);
    t.Inject(&SettingsPanel::m_modulesController);
    t.Inject(&SettingsPanel::m_callActivity);
    t.Inject(&SettingsPanel::m_singletons);
    t.Inject(&SettingsPanel::m_instances);
}

void SettingsPanel::Listen(engine::Button* button, engine::ListenerToken& token, void (SettingsPanel::*handler)()) {
    // A token that is still set means the button is already hooked, so a second show without a
    // hide between does not make one click run its handler twice.
    if (!button || token) return;
    token = button->OnClick().AddListener([this, handler] { (this->*handler)(); }, this);
}

void SettingsPanel::ShowPanel(bool showInstant) {
    // Left set from the last close, this would make OnCloseBtnClicked return at once on the next
    // show.
    m_closing = false;
    if (engine::Text* email = m_email.Get()) {
        email->SetRichText(false);  // the host's text, shown as written
        // Without a host the text is emptied, so the template's own text does not stay on screen.
        email->SetText(m_callActivity ? m_callActivity->GetEmial() : std::string());
    }
    if (engine::Button* more = m_gdjc.Get()) {
        Zv::Extend::Singletons* singletons = m_singletons.Get();
        Zv::PayManager* pay = singletons ? Zv::PayManager::Instance(*singletons) : nullptr;
        // Asked again on each show. A missing singletons holder or pay manager counts as having no
        // page, which hides the button.
        const bool hasPage = pay && pay->IsMoreGameBtn();
        more->Object().SetActive(hasPage);
        if (hasPage) Listen(more, m_moreGamesListener, &SettingsPanel::OnMoreGames);
    }
    Listen(m_closeButton.Get(), m_closeListener, &SettingsPanel::OnCloseBtnClicked);
    Listen(m_privacyButton.Get(), m_privacyListener, &SettingsPanel::OpenPrivacy);
    Listen(m_userButton.Get(), m_userListener, &SettingsPanel::OpenUser);
    UIPanel::ShowPanel(showInstant);
    // Paired with SetYuans(false) in HidePanel, so taking the panel away by a path that skips
    // HidePanel would also skip switching the frame off.
    if (Publisher::StaticInstances* instances = Instances())
        if (ZORIDE::YuansHTPanel* overlay = ZORIDE::YuansHTPanel::Instance(*instances)) overlay->SetYuans(true);
}

void SettingsPanel::HidePanel(bool hideInstant) {
    UIPanel::HidePanel(hideInstant);
    // The token is zeroed even when its button is gone; otherwise Listen would take the button as
    // hooked on the next show and add nothing.
    auto drop = [](engine::Button* button, engine::ListenerToken& token) {
        if (button && token) button->OnClick().RemoveListener(token);
        token = 0;
    };
    drop(m_gdjc.Get(), m_moreGamesListener);
    drop(m_closeButton.Get(), m_closeListener);
    drop(m_privacyButton.Get(), m_privacyListener);
    drop(m_userButton.Get(), m_userListener);
    if (Publisher::StaticInstances* instances = Instances())
        if (ZORIDE::YuansHTPanel* overlay = ZORIDE::YuansHTPanel::Instance(*instances)) overlay->SetYuans(false);
}

void SettingsPanel::OnCloseBtnClicked() {
    if (m_closing) return;
    // Set before the hide is asked for, so a further click while the panel is going away starts
    // neither a second hide nor a second SetHTState.
    m_closing = true;
    if (engine::Button* close = m_closeButton.Get()) close->SetInteractable(false);
    using Main::SettingsPanelModule;
    if (auto* module = m_modulesController ? m_modulesController->Container().TryGetModule(SettingsPanelModule::kModuleName)
                                           : nullptr) {
        // Hiding the module takes the panel down with it through the module's UI, so this method
        // does not call HidePanel itself.
        m_modulesController->HideModule(*module);
    } else {
        // Shown without its module (nothing else opens it): the panel manager closes it instead.
        engine::log::Warning("SettingsPanel: the module 'SettingsPanelModule' is not loaded; the panel closes on its own.");
        InvokeHidePanel();
    }
    if (Publisher::StaticInstances* instances = Instances()) {
        // This releases one hide of the frame, so it must run once per close, which the m_closing
        // check above ensures. It is separate from SetYuans, which HidePanel switches off.
        if (ZORIDE::YuansHTPanel* overlay = ZORIDE::YuansHTPanel::Instance(*instances)) overlay->SetHTState(true);
        ZORIDE::AudioManager::Play(*instances, ZORIDE::AudioType::CLICK_BTN);
    }
}

void SettingsPanel::OpenPrivacy() {
    engine::log::Info("隐私政策");
    // When the holder or the manager is missing, the click leaves only the log line; OpenUser
    // behaves the same way.
    if (Zv::Extend::Singletons* singletons = m_singletons.Get())
        if (Zv::CoreManager* core = Zv::CoreManager::Instance(*singletons)) core->OpenPrivacyPolicy();
}

void SettingsPanel::OpenUser() {
    engine::log::Info("用户协议");
    if (Zv::Extend::Singletons* singletons = m_singletons.Get())
        if (Zv::CoreManager* core = Zv::CoreManager::Instance(*singletons)) core->OpenUserAgreementByWeb();
}

void SettingsPanel::OnMoreGames() {
    engine::log::Info("点击更多精彩");
    // Looked up again at the click instead of being kept from ShowPanel, so a manager that has
    // gone since then is not called.
    if (Zv::Extend::Singletons* singletons = m_singletons.Get())
        if (Zv::PayManager* pay = Zv::PayManager::Instance(*singletons)) pay->OpenMoreGame();
}

}  // namespace Korvo::Modules::SettingsPanel::UI::Panels

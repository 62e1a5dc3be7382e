#pragma once
// The settings module's screen: the contact e-mail, the more-games button (only when the host has such a
// page), the privacy-policy and user-agreement buttons, the sound, music and vibration switches and a link
// button. The native-ad frame is open exactly while it is shown.
#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ListenerList.h"
#include "framework/ui/UIPanel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
namespace Modules::Core::Modules::Scripts::Controller {
class ModulesController;
}
namespace Publisher {
class StaticInstances;
}
namespace Zv::Extend {
class Singletons;
}
namespace ZORIDE {
class CallActivity;
}

namespace Korvo::Modules::SettingsPanel::UI::Panels {

class SettingsPanel final : public Korvo::Core::UI::UIPanel {
public:
    /// The e-mail := the host's text (shown as plain text, never as rich text); the more-games button on, with
    /// its listener, exactly when the host has a more-games page; the buttons listen; base show; the native-ad
    /// frame on.
    void ShowPanel(bool showInstant = false) override;
    /// Base hide; the listeners removed; the native-ad frame off.
    void HidePanel(bool hideInstant = false) override;

    /// The close button: the module hides, one hide of the cross-promotion frame is released, CLICK_BTN. Acts
    /// once per show.
    void OnCloseBtnClicked();
    /// The host opens its privacy policy.
    void OpenPrivacy();
    /// The host opens its user agreement.
    void OpenUser();

    static void Describe(engine::TypeBuilder<SettingsPanel>& t);

private:
    void OnMoreGames();
    void Listen(engine::Button* button, engine::ListenerToken& token, void (SettingsPanel::*handler)());
    Publisher::StaticInstances* Instances() const { return m_instances.Get(); }

    engine::Handle<engine::Text> m_email;
    engine::Handle<engine::Button> m_gdjc;  ///< the more-games button
    engine::Handle<engine::Button> m_closeButton;
    engine::Handle<engine::Button> m_privacyButton;
    engine::Handle<engine::Button> m_userButton;
    engine::ListenerToken m_moreGamesListener = 0;
    engine::ListenerToken m_closeListener = 0;
    engine::ListenerToken m_privacyListener = 0;
    engine::ListenerToken m_userListener = 0;
    bool m_closing = false;

    ::Modules::Core::Modules::Scripts::Controller::ModulesController* m_modulesController = nullptr;  // injected
    ZORIDE::CallActivity* m_callActivity = nullptr;                                                  // injected
    engine::Handle<Zv::Extend::Singletons> m_singletons;  // injected: the host's pay and core managers
    engine::Handle<Publisher::StaticInstances> m_instances;  // injected: the ad overlay and the sound player
};

}  // namespace Korvo::Modules::SettingsPanel::UI::Panels

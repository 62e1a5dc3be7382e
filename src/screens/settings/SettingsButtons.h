#pragma once
// The settings module's buttons: the button that opens the module (placed on the menu's and the HUD's settings
// buttons), the sound switch (the player's SoundEnabled, applied to the framework's sound player) and the
// switch of one other setting (vibration: the player's VibrationEnabled, applied to the haptics; music: the
// publisher's "BGM" switch, which pauses every sound through the audio listener).
#include <cstdint>
#include <span>

#include "engine/core/FieldType.h"
#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/ListenerList.h"

namespace engine {
class Button;
class Haptics;
class Toggle;
}  // namespace engine
namespace Modules::Core::Modules::Scripts::Audio {
class IAudioManager;
}
namespace Modules::Core::Modules::Scripts::Controller {
class ModulesController;
}
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Publisher {
class StaticInstances;
}
namespace ZORIDE {
class AudioSave;
}

namespace Korvo::Modules::SettingsPanel::UI::Buttons {

enum class SettingType : std::int32_t { MUSIC = 0, VIBRATION = 1 };

/// On a button: its click opens the settings module.
class SettingsPanelButton final : public engine::Component {
public:
    /// Shows the module "SettingsPanelModule" without arguments.
    void OnBtnClick();
    /// Hooks OnBtnClick to the button on the same object.
    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<SettingsPanelButton>& t);

private:
    ::Modules::Core::Modules::Scripts::Controller::ModulesController* m_modulesController = nullptr;  // injected
};

/// The sound switch.
class SoundSettingsButton final : public engine::Component {
public:
    /// Listens to the toggle for the component's life.
    void Awake() override;
    void OnDestroy() override;
    /// The sound player's sound, music and playing flags := SoundEnabled; the toggle := SoundEnabled (a change
    /// of it runs OnToggleChanged).
    void OnEnable() override;
    /// SoundEnabled := isChecked, the sound player follows it, the profile is saved.
    void OnToggleChanged(bool isChecked);

    static void Describe(engine::TypeBuilder<SoundSettingsButton>& t);

private:
    engine::Handle<engine::Toggle> m_toggle;
    engine::ListenerToken m_listener = 0;
    ::Modules::Core::Modules::Scripts::Audio::IAudioManager* m_audio = nullptr;  // injected
    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;     // injected
};

/// The vibration or the music switch.
class HapticSettingsButton final : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    /// VIBRATION: the haptics follow VibrationEnabled and the toggle shows it; MUSIC: the toggle shows the
    /// publisher's music switch. Setting the toggle here plays no click and saves nothing.
    void OnEnable() override;
    /// CLICK_BTN, then VIBRATION: VibrationEnabled := isChecked, saved, the haptics follow (one light impact
    /// when switched on); MUSIC: when isChecked differs from the music switch, the switch flips (the audio
    /// listener pauses while music is off).
    void OnToggleChanged(bool isChecked);

    static void Describe(engine::TypeBuilder<HapticSettingsButton>& t);

private:
    engine::Handle<engine::Toggle> m_toggle;
    SettingType m_SettingType = SettingType::MUSIC;
    engine::ListenerToken m_listener = 0;
    bool m_applying = false;  // the toggle is being set from the saved state
    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;  // injected
    engine::Haptics* m_haptics = nullptr;                                   // injected
    ZORIDE::AudioSave* m_audioSave = nullptr;                               // injected
    engine::Handle<Publisher::StaticInstances> m_instances;                 // injected: the sound player
};

}  // namespace Korvo::Modules::SettingsPanel::UI::Buttons

template <>
struct engine::EnumNames<Korvo::Modules::SettingsPanel::UI::Buttons::SettingType> {
    static std::span<const engine::EnumName> Get();
};

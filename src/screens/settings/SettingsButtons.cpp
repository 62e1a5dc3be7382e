/*
 * Connects the settings controls to the player's profile, the sound player, the publisher's music
 * switch and the haptics. State runs both ways: OnEnable reads the saved setting and shows it on
 * the toggle, and a change of the toggle runs OnToggleChanged, which stores and applies the new
 * value. Both switches take their listener in Awake and drop it in OnDestroy, so a toggle set from
 * code reaches OnToggleChanged just as a player's flip does. HapticSettingsButton tells the two
 * apart with m_applying.
 */
#include "screens/settings/SettingsButtons.h"

#include "engine/platform/Haptics.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "modules/audio/IAudioManager.h"
#include "modules/controller/ModulesController.h"
#include "modules/model/user/User.h"
#include "modules/settings/SettingsPanelModule.h"
#include "publisher/audio/AudioManager.h"
#include "publisher/singletons/StaticInstance.h"

std::span<const engine::EnumName>
engine::EnumNames<Korvo::Modules::SettingsPanel::UI::Buttons::SettingType>::Get() {
    // The numbers are the values of SettingType and must change together with it. The array is
    // static, so the returned span stays valid after the call.
    static constexpr engine::EnumName kNames[] = {{0, "MUSIC"}, {1, "VIBRATION"}};
    return kNames;
}

namespace Korvo::Modules::SettingsPanel::UI::Buttons {

namespace {

using UserModelT = ::Modules::Core::Modules::Scripts::Model::User::UserModel;

/// The profile's record; nullptr before it is loaded.
UserModelT* Profile(::Modules::Core::Modules::Scripts::Model::User::User* user) { return user ? user->Data() : nullptr; }

/// Listens to the toggle's changes for the owner's life.
template <class Owner>
engine::ListenerToken ListenTo(engine::Toggle* toggle, Owner* owner) {
    // The listener holds the owner as a raw pointer, so the owner must call StopListening before
    // it goes. A missing toggle gives token 0, which StopListening takes as nothing to remove.
    return toggle ? toggle->OnValueChanged().AddListener([owner](bool on) { owner->OnToggleChanged(on); }, owner) : 0;
}

void StopListening(engine::Toggle* toggle, engine::ListenerToken& token) {
    if (toggle && token) toggle->OnValueChanged().RemoveListener(token);
    // Zeroed even when the toggle is already gone, so a stale token is not used again.
    token = 0;
}

}  // namespace

// ---- SettingsPanelButton ----

void SettingsPanelButton::Describe(engine::TypeBuilder<SettingsPanelButton>& t) {
    t.Name("Korvo.Modules.SettingsPanel.UI.Buttons.SettingsPanelButton").Base<engine::Component>();
    t.Inject(&SettingsPanelButton::m_modulesController);
}

void SettingsPanelButton::Awake() {
    if (auto* button = Object().GetComponent<engine::Button>())
        button->OnClick().AddListener([this] { OnBtnClick(); }, this);
}

void SettingsPanelButton::OnDestroy() {
    // Awake keeps no token, so the listener is removed by the owner it was added with.
    if (auto* button = Object().GetComponent<engine::Button>()) button->OnClick().RemoveListeners(this);
}

void SettingsPanelButton::OnBtnClick() {
    if (m_modulesController) m_modulesController->TryShowModule(Main::SettingsPanelModule::kModuleName, nullptr);
}

// ---- SoundSettingsButton ----

void SoundSettingsButton::Describe(engine::TypeBuilder<SoundSettingsButton>& t) {
    t.Name("Korvo.Modules.SettingsPanel.UI.Buttons.SoundSettingsButton").Base<engine::Component>();
    t.Field("m_toggle", &SoundSettingsButton::m_toggle);
    t.Inject(&SoundSettingsButton::m_audio);
    t.Inject(&SoundSettingsButton::m_user);
}

void SoundSettingsButton::Awake() { m_listener = ListenTo(m_toggle.Get(), this); }

void SoundSettingsButton::OnDestroy() { StopListening(m_toggle.Get(), m_listener); }

void SoundSettingsButton::OnEnable() {
    const UserModelT* profile = Profile(m_user);
    // Before the profile is loaded, sound counts as on.
    const bool enabled = profile ? profile->SoundEnabled : true;
    if (m_audio) {
        m_audio->SetIsMusicActive(enabled);
        m_audio->SetIsSoundActive(enabled);
        m_audio->SetCanPlay(enabled);
    }
    // When this changes the toggle, OnToggleChanged runs and stores the value just read from the
    // profile, so the setting itself stays as it was.
    if (engine::Toggle* toggle = m_toggle.Get()) toggle->SetIsOn(enabled);
}

void SoundSettingsButton::OnToggleChanged(bool isChecked) {
    UserModelT* profile = Profile(m_user);
    // Without a loaded profile the flip is dropped: nothing is stored and the sound player keeps
    // its state. A profile also proves that m_user is set, which the Save below relies on.
    if (!profile) return;
    profile->SoundEnabled = isChecked;
    if (m_audio) {
        m_audio->SetIsMusicActive(profile->SoundEnabled);
        m_audio->SetIsSoundActive(profile->SoundEnabled);
    }
    m_user->Save();
    if (m_audio) m_audio->SetCanPlay(isChecked);
}

// ---- HapticSettingsButton ----

void HapticSettingsButton::Describe(engine::TypeBuilder<HapticSettingsButton>& t) {
    t.Name("Korvo.Modules.SettingsPanel.UI.Buttons.HapticSettingsButton").Base<engine::Component>();
    t.Field("m_toggle", &HapticSettingsButton::m_toggle);
    t.Field("m_SettingType", &HapticSettingsButton::m_SettingType);
    t.Inject(&HapticSettingsButton::m_user);
    t.Inject(&HapticSettingsButton::m_haptics);
    t.Inject(&HapticSettingsButton::m_audioSave);
    t.Inject(&HapticSettingsButton::m_instances);
}

void HapticSettingsButton::Awake() { m_listener = ListenTo(m_toggle.Get(), this); }

void HapticSettingsButton::OnDestroy() { StopListening(m_toggle.Get(), m_listener); }

void HapticSettingsButton::OnEnable() {
    bool on = true;
    if (m_SettingType == SettingType::VIBRATION) {
        const UserModelT* profile = Profile(m_user);
        on = profile ? profile->VibrationEnabled : true;
        if (m_haptics) m_haptics->SetEnabled(on);
    } else {
        // Without the publisher's switch the toggle shows music as on.
        on = !m_audioSave || m_audioSave->GetAudio(ZORIDE::AudioType::BGM);
    }
    engine::Toggle* toggle = m_toggle.Get();
    if (!toggle) return;
    // The toggle shows the saved state (its look follows the change); that is no player's flip.
    m_applying = true;
    toggle->SetIsOn(on);
    m_applying = false;
}

void HapticSettingsButton::OnToggleChanged(bool isChecked) {
    if (m_applying) return;
    if (Publisher::StaticInstances* instances = m_instances.Get())
        ZORIDE::AudioManager::Play(*instances, ZORIDE::AudioType::CLICK_BTN);
    if (m_SettingType == SettingType::VIBRATION) {
        UserModelT* profile = Profile(m_user);
        // The click has already sounded here, but without a profile the flip is neither stored nor
        // passed to the haptics.
        if (!profile) return;
        profile->VibrationEnabled = isChecked;
        m_user->Save();
        if (m_haptics) {
            m_haptics->SetEnabled(isChecked);
            // Asked for only after SetEnabled, so that the haptics are already on when the
            // confirming impact comes; switching off gives none.
            if (isChecked) m_haptics->Impact(engine::HapticImpact::Light);
        }
        return;
    }
    // SetAudio is given no target value, it flips the switch, so it may run only when toggle and
    // switch differ. With music on, isChecked true calls nothing, while false flips it once to
    // off.
    if (m_audioSave && isChecked != m_audioSave->GetAudio(ZORIDE::AudioType::BGM)) m_audioSave->SetAudio(ZORIDE::AudioType::BGM);
}

}  // namespace Korvo::Modules::SettingsPanel::UI::Buttons

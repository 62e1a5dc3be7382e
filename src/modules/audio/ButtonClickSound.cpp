/*
 * Links a button's clicks to a named sound. Awake finds the button and registers a listener under
 * this component's address, OnDestroy removes it by that same address, and each click between goes
 * to the audio manager.
 */
#include "modules/audio/ButtonClickSound.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Modules::Core::Modules::Scripts::Audio {

void ButtonClickSound::Describe(engine::TypeBuilder<ButtonClickSound>& t) {
    t.Name("Modules.Core.Modules.Scripts.Audio.ButtonClickSound").Base<engine::Component>();
    t.Field("soundName", &ButtonClickSound::soundName);
    t.InjectOptional(&ButtonClickSound::m_audioManager);
}

void ButtonClickSound::Awake() {
    m_button = Object().GetComponent<engine::Button>();
    // The button is held by handle and fetched again in OnDestroy, since it may be gone by then.
    engine::Button* button = m_button.Get();
    if (!button) {
        engine::log::Error("ERROR: ButtonClickSound: Awake: the object '" + Object().Name() +
                           "' has no Button! Its clicks play no sound.");
        return;
    }
    button->OnClick().AddListener([this] { OnClick(); }, this);
}

void ButtonClickSound::OnDestroy() {
    if (engine::Button* button = m_button.Get()) button->OnClick().RemoveListeners(this);
}

void ButtonClickSound::OnClick() {
    if (!m_audioManager) {
        // The flag belongs to this component, so several buttons without a manager log one warning
        // each.
        if (!m_warned)
            engine::log::Warning("ButtonClickSound: no audio manager is bound for '" + Object().Name() +
                                 "'; its clicks are silent.");
        m_warned = true;
        return;
    }
    m_audioManager->PlaySound(soundName, 1.0f, 0.0f);
}

}  // namespace Modules::Core::Modules::Scripts::Audio

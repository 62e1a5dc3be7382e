#pragma once
// Plays a named sound of the audio manager when the button on the same object is clicked.
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "modules/audio/IAudioManager.h"

namespace Modules::Core::Modules::Scripts::Audio {

class ButtonClickSound final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ButtonClickSound>& t);

    const std::string& SoundName() const { return soundName; }

    /// Finds the button on its object and listens to its clicks (an error in the log when there is none).
    void Awake() override;
    /// Stops listening.
    void OnDestroy() override;

private:
    /// PlaySound(soundName, pitch 1, no cooldown); a warning, once, when no audio manager was injected.
    void OnClick();

    std::string soundName;
    IAudioManager* m_audioManager = nullptr;  // injected; optional, so buttons made outside the game stay quiet
    engine::Handle<engine::Button> m_button;
    bool m_warned = false;
};

}  // namespace Modules::Core::Modules::Scripts::Audio

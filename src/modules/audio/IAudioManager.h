#pragma once
// The module framework's sound player: button clicks and the bonus-gift panel's sound, a music channel, and
// the player's two on/off switches.
#include <string>

#include "engine/core/TypeRegistry.h"

namespace Modules::Core::Modules::Scripts::Audio {

class IAudioManager {
public:
    virtual ~IAudioManager() = default;

    /// While false, PlaySound and PlayMusic do nothing.
    virtual bool CanPlay() const = 0;
    virtual void SetCanPlay(bool canPlay) = 0;
    /// Plays the sound of that name from the database once at `pitch`; `cooldown` seconds (game time) above 0
    /// silence every sound for that long.
    virtual void PlaySound(const std::string& soundName, float pitch, float cooldown) = 0;
    /// Fades the music over to the named one (silence when the name is not in the database).
    virtual void PlayMusic(const std::string& musicName, float fadeTime) = 0;
    /// The sound switch, kept in the preferences store.
    virtual bool IsSoundActive() const = 0;
    virtual void SetIsSoundActive(bool active) = 0;
    /// The music switch, kept in the preferences store.
    virtual bool IsMusicActive() const = 0;
    virtual void SetIsMusicActive(bool active) = 0;

    static void Describe(engine::TypeBuilder<IAudioManager>& t) {
        t.Name("Modules.Core.Modules.Scripts.Audio.IAudioManager");
    }
};

}  // namespace Modules::Core::Modules::Scripts::Audio

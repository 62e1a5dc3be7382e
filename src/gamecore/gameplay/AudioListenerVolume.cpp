/*
 * Serves the game's IMasterVolume interface by passing reads and writes straight to the injected
 * audio system, with no copy of the volume kept here.
 */
#include "gamecore/gameplay/AudioListenerVolume.h"

#include "engine/platform/audio/AudioSystem.h"

namespace Korvo::GameCore::Gameplay {

void AudioListenerVolume::Describe(engine::TypeBuilder<AudioListenerVolume>& t) {
    t.Name("Korvo.GameCore.Gameplay.AudioListenerVolume").Interface<Interfaces::IMasterVolume>();
    t.Inject(&AudioListenerVolume::m_audio);
}

float AudioListenerVolume::MasterVolume() const {
    return m_audio ? m_audio->MasterVolume() : 1.0f;
}

// Without an audio system the value is dropped, and MasterVolume goes on reading 1.
void AudioListenerVolume::SetMasterVolume(float volume) {
    if (m_audio) m_audio->SetMasterVolume(volume);
}

}  // namespace Korvo::GameCore::Gameplay

#include "gamecore/gameplay/AudioListenerVolume.h"

#include "engine/platform/audio/AudioSystem.h"
#include "engine/time/Runtime.h"

namespace Korvo::GameCore::Gameplay {

void AudioListenerVolume::Describe(engine::TypeBuilder<AudioListenerVolume>& t) {
    t.Name("Korvo.GameCore.Gameplay.AudioListenerVolume").Interface<Interfaces::IMasterVolume>();
    t.Inject(&AudioListenerVolume::m_runtime);
}

float AudioListenerVolume::MasterVolume() const {
    return m_runtime ? m_runtime->Get<engine::AudioSystem>().MasterVolume() : 1.0f;
}

void AudioListenerVolume::SetMasterVolume(float volume) {
    if (m_runtime) m_runtime->Get<engine::AudioSystem>().SetMasterVolume(volume);
}

}  // namespace Korvo::GameCore::Gameplay

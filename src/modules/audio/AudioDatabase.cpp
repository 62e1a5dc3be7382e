/*
 * Describes the sound list to the type registry and finds an entry by walking the list in order.
 */
#include "modules/audio/AudioDatabase.h"

namespace Modules::Core::Modules::Scripts::Audio {

void AudioConfig::Describe(engine::TypeBuilder<AudioConfig>& t) {
    t.Name("Modules.Core.Modules.Scripts.Audio.AudioConfig");
    t.Field("audioClipName", &AudioConfig::audioClipName);
    t.Field("audioClip", &AudioConfig::audioClip);
    t.Field("volume", &AudioConfig::volume);
}

void AudioDatabase::Describe(engine::TypeBuilder<AudioDatabase>& t) {
    t.Name("Modules.Core.Modules.Scripts.Audio.AudioDatabase").Interface<IAudioDatabase>();
    t.Field("audioClips", &AudioDatabase::audioClips);
}

// The pointer returned refers into audioClips itself, so it holds only while that vector is
// neither resized nor destroyed.
AudioConfig* AudioDatabase::GetSoundByName(const std::string& name) {
    for (AudioConfig& config : audioClips)
        if (config.audioClipName == name) return &config;
    return nullptr;
}

}  // namespace Modules::Core::Modules::Scripts::Audio

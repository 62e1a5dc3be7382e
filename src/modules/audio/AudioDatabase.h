#pragma once
// The named sounds of the audio manager: a configuration asset listing each name with its clip and volume.
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/audio/AudioClip.h"

namespace Modules::Core::Modules::Scripts::Audio {

/// A catalogue reference that only resolves to audio clips (anything else is a problem of the content).
using AssetReferenceAudioClip = engine::AssetRef<engine::AudioClip>;

/// One named sound.
struct AudioConfig {
    std::string audioClipName;  ///< the name callers use
    AssetReferenceAudioClip audioClip;
    float volume = 1.0f;        ///< 0..1

    static void Describe(engine::TypeBuilder<AudioConfig>& t);
};

class IAudioDatabase {
public:
    virtual ~IAudioDatabase() = default;
    /// The entry named exactly `name` (case matters); nullptr when there is none.
    virtual AudioConfig* GetSoundByName(const std::string& name) = 0;

    static void Describe(engine::TypeBuilder<IAudioDatabase>& t) {
        t.Name("Modules.Core.Modules.Scripts.Audio.IAudioDatabase");
    }
};

class AudioDatabase final : public IAudioDatabase {
public:
    /// The first entry of audioClips, in order, with that name; nullptr when none has it.
    AudioConfig* GetSoundByName(const std::string& name) override;

    static void Describe(engine::TypeBuilder<AudioDatabase>& t);

    std::vector<AudioConfig> audioClips;
};

}  // namespace Modules::Core::Modules::Scripts::Audio

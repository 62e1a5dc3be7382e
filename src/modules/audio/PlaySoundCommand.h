#pragma once
// Plays one named sound once on a source: loads its clip (sharing a load already made), sets the source's
// pitch and plays the clip over whatever the source plays, at the entry's volume.
#include "engine/core/Handle.h"
#include "engine/di/Container.h"
#include "engine/platform/audio/AudioSource.h"
#include "framework/commands/AbstractCommand.h"
#include "modules/audio/AudioDatabase.h"

namespace engine {
class AssetCatalogue;
}

namespace Modules::Core::Modules::Scripts::Audio {

class PlaySoundCommand : public Korvo::Core::Platform::Commands::AbstractCommand {
public:
    /// Create(source, config, pitch).
    using Factory = engine::Factory<PlaySoundCommand, engine::AudioSource*, AudioConfig*, float>;

    /// `config` must outlive the command (entries of a loaded database do).
    PlaySoundCommand(engine::AudioSource* source, AudioConfig* config, float pitch);

    /// Completes once the clip is loaded and playing: inside this call when it is loaded already. A clip that
    /// fails to load plays as silence and the command still completes true; without a source or a config it
    /// completes false with an error in the log.
    void Execute() override;

    static void Describe(engine::TypeBuilder<PlaySoundCommand>& t);

private:
    void Play(engine::AudioClip* clip);

    engine::Handle<engine::AudioSource> m_source;
    AudioConfig* m_config;
    float m_pitch;
    engine::AssetCatalogue* m_catalogue = nullptr;  // injected
};

}  // namespace Modules::Core::Modules::Scripts::Audio

/*
 * Checks the config and the catalogue, hands the load to LoadConfigClip and finishes in Play. The
 * load may end frames later, so Play asks the handle for the source again.
 */
#include "modules/audio/PlaySoundCommand.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Log.h"
#include "modules/audio/detail/ConfigClip.h"

namespace Modules::Core::Modules::Scripts::Audio {

PlaySoundCommand::PlaySoundCommand(engine::AudioSource* source, AudioConfig* config, float pitch)
    : m_source(source), m_config(config), m_pitch(pitch) {}

void PlaySoundCommand::Describe(engine::TypeBuilder<PlaySoundCommand>& t) {
    t.Name("Modules.Core.Modules.Scripts.Audio.PlaySoundCommand")
        .Base<Korvo::Core::Platform::Commands::AbstractCommand>();
    t.Inject(&PlaySoundCommand::m_catalogue);
}

void PlaySoundCommand::Execute() {
    if (!m_config || !m_catalogue) {
        engine::log::Error("ERROR: PlaySoundCommand: Execute: the sound has no config (or the command was not "
                           "injected); nothing plays.");
        OnCompleted(false);
        return;
    }
    // The last argument makes the command the owner of the request: if it dies before the load
    // ends, the callback is dropped and the captured `this` is not used.
    detail::LoadConfigClip(*m_catalogue, *m_config, "PlaySoundCommand",
                           [this](engine::AudioClip* clip) { Play(clip); }, this);
}

void PlaySoundCommand::Play(engine::AudioClip* clip) {
    engine::AudioSource* source = m_source.Get();
    if (!source) {
        engine::log::Error("ERROR: PlaySoundCommand: the sounds source is missing; '" + m_config->audioClipName +
                           "' does not play.");
        OnCompleted(false);
        return;
    }
    // Pitch belongs to the source, not to the clip, so it is set even without a clip and stays on
    // the source after this command.
    source->SetPitch(m_pitch);
    if (clip) source->PlayOneShot(clip, m_config->volume);
    OnCompleted(true);
}

}  // namespace Modules::Core::Modules::Scripts::Audio

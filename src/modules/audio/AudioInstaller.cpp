/*
 * Binds what the audio classes need from the container: the manager, the sound database and the
 * factories for the two commands. AudioManager receives the database and factories by injection
 * and calls the factories for each sound or music change.
 */
#include "modules/audio/AudioInstaller.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "framework/installers/TemplateInstaller.h"
#include "modules/audio/AudioManager.h"
#include "modules/audio/ChangeMusicCommand.h"
#include "modules/audio/PlaySoundCommand.h"

namespace Modules::Core::Modules::Scripts::Audio {

void AudioInstaller::Describe(engine::TypeBuilder<AudioInstaller>& t) {
    t.Name("Modules.Core.Modules.Scripts.Audio.AudioInstaller").Base<engine::InstallerComponent>();
    t.Field("audioManagerTemplate", &AudioInstaller::audioManagerTemplate);
    t.Field("audioDatabase", &AudioInstaller::audioDatabase);
}

void AudioInstaller::InstallBindings(engine::Container& container) {
    Korvo::Core::Installers::TemplateInstaller<>::BindTemplate<AudioManager>(container, audioManagerTemplate);
    if (AudioDatabase* database = audioDatabase.Get()) {
        container.BindInterfacesAndSelfTo<AudioDatabase>().FromInstance(database);
    } else {
        engine::log::Error("ERROR: AudioInstaller: InstallBindings: audioDatabase is NULL! No sound has a clip.");
        // An empty database keeps IAudioDatabase resolvable for AudioManager. Its lookups then
        // return nullptr, so PlaySound does nothing.
        container.BindInterfacesAndSelfTo<AudioDatabase>().FromInstance(std::make_shared<AudioDatabase>());
    }
    // The types after the command match what AudioManager passes to Create: source, database entry
    // and a float, which is the pitch here and the fade time below.
    container.BindFactory<PlaySoundCommand, engine::AudioSource*, AudioConfig*, float>();
    container.BindFactory<ChangeMusicCommand, engine::AudioSource*, AudioConfig*, float>();
}

}  // namespace Modules::Core::Modules::Scripts::Audio

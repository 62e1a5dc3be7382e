#pragma once
// Changes the music on a source: fades out what plays, then fades the new clip in (or leaves silence). Frame by
// frame on scaled game time, so slow motion stretches the fades and a time scale of 0 holds them.
//
// The fade-out runs only while the source plays a clip: its volume goes from where it was to 0 over the fade
// time. Then the source stops and takes the new clip at volume 0; without one the change ends there. With one,
// it plays, and from the next frame the volume rises to the entry's volume over the fade time. A fade time of 0
// switches at once, and the new clip reaches its volume one frame after it starts.
#include "engine/core/Handle.h"
#include "engine/di/Container.h"
#include "engine/platform/audio/AudioSource.h"
#include "engine/time/Scheduler.h"
#include "framework/commands/AbstractCommand.h"
#include "modules/audio/AudioDatabase.h"

namespace engine {
class AssetCatalogue;
class Runtime;
}

namespace Modules::Core::Modules::Scripts::Audio {

class ChangeMusicCommand : public Korvo::Core::Platform::Commands::AbstractCommand {
public:
    /// Create(source, config or nullptr for silence, fade seconds).
    using Factory = engine::Factory<ChangeMusicCommand, engine::AudioSource*, AudioConfig*, float>;

    ChangeMusicCommand(engine::AudioSource* source, AudioConfig* config, float fadeTime);
    ~ChangeMusicCommand() override;

    /// Starts the change once the clip is loaded (inside this call when it is loaded already or there is none);
    /// completes true when the change has run to its end. A clip that fails to load changes to silence. Without
    /// a source, or when the source goes while the change runs, it completes false with an error in the log.
    void Execute() override;
    /// Stops the change where it is: the source keeps its clip and volume of the moment, and the command never
    /// completes.
    void Destroy();

    static void Describe(engine::TypeBuilder<ChangeMusicCommand>& t);

private:
    void GoOn(engine::AudioClip* clip);
    engine::Routine Change(engine::AudioClip* clip);
    void SourceLost();

    engine::Handle<engine::AudioSource> m_source;
    AudioConfig* m_config;
    float m_fadeTime;
    engine::Runtime* m_runtime = nullptr;  // injected
    engine::AssetCatalogue* m_catalogue = nullptr;  // injected
    engine::RoutineHandle m_routine;
    bool m_destroyed = false;
};

}  // namespace Modules::Core::Modules::Scripts::Audio

#include "modules/audio/detail/ConfigClip.h"

#include <string>

#include "engine/core/Log.h"
#include "modules/audio/AudioDatabase.h"
#include "modules/utils/AssetRefLoadExtension.h"

namespace Modules::Core::Modules::Scripts::Audio::detail {

void LoadConfigClip(engine::AssetCatalogue& catalogue, const AudioConfig& config, const char* who,
                    std::function<void(engine::AudioClip*)> done, const engine::TrackedObject* owner) {
    // A reference without a key would never call back, and the command waiting on it would never complete.
    if (!config.audioClip.IsValid()) {
        engine::log::Error(std::string("ERROR: ") + who + ": the sound '" + config.audioClipName +
                           "' has no audioClip; it plays as silence.");
        done(nullptr);
        return;
    }
    Utils::AssetRefLoadExtension::TryLoadOrCallback<engine::AudioClip>(
        catalogue, config.audioClip,
        [done = std::move(done)](engine::AssetLoad<engine::AudioClip>& handle) { done(handle.Result()); }, owner);
}

}  // namespace Modules::Core::Modules::Scripts::Audio::detail

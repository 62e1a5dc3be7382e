#pragma once
// The clip of a named sound, loaded through the catalogue. Included only from src/modules/audio.
#include <functional>

#include "engine/core/Handle.h"
#include "engine/platform/audio/AudioClip.h"

namespace engine {
class AssetCatalogue;
}

namespace Modules::Core::Modules::Scripts::Audio {
struct AudioConfig;
}

namespace Modules::Core::Modules::Scripts::Audio::detail {

/// Calls `done` once with the config's clip: inside this call when it is loaded already, else when its load
/// completes (a load already made for the reference is shared). A clip that fails to load comes as nullptr
/// (the catalogue logs why), and so does an entry without a clip (logged here as `who`'s error). Dropped when
/// `owner` dies first.
void LoadConfigClip(engine::AssetCatalogue& catalogue, const AudioConfig& config, const char* who,
                    std::function<void(engine::AudioClip*)> done, const engine::TrackedObject* owner);

}  // namespace Modules::Core::Modules::Scripts::Audio::detail

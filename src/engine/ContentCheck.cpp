#include "engine/ContentCheck.h"

#include "engine/EngineServices.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/ContentCheck.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"

namespace engine {

std::vector<std::string> CheckContent(const std::filesystem::path& root, const std::function<void(Runtime&)>& prepare) {
    Runtime::Options options;
    options.manualClock = true;
    Runtime runtime(options);
    runtime.Get<SceneWorld>();
    // Models, materials, sounds and the rest load as they do in the game, so their problems count too.
    RegisterEngineAssetKinds(runtime.Get<AssetKinds>());
    runtime.Get<AssetCatalogue>().Index(root);
    if (prepare) prepare(runtime);
    return CheckIndexedContent(runtime);
}

}  // namespace engine

#pragma once
// Loads the content of one sub-level id from the content table and lets it go again; one per id.
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/Container.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/time/Routine.h"

namespace engine {
class Runtime;
}
namespace Korvo::GameCore::Model {
class GameCoreConfig;
}
namespace Korvo::Modules::Core::Catalogue::Assets {
class AssetsProvider;
}

namespace Korvo::GameCore::Gameplay {

class LevelResourceLoader : public engine::TrackedObject {
public:
    enum class State : int { None = 0, Loading = 1, Loaded = 2, Unloading = 3 };
    /// Gets the resource loader; after a load, Asset() is null when the load failed.
    using Callback = std::function<void(LevelResourceLoader&)>;
    /// Makes the resource loader of a level id through the container that holds the factory's binding.
    using Factory = engine::Factory<LevelResourceLoader, std::string>;

    explicit LevelResourceLoader(std::string id) : m_id(std::move(id)) {}
    ~LevelResourceLoader() override;

    const std::string& Id() const { return m_id; }
    /// The loaded template or level data asset (owned by the catalogue); null while none is loaded.
    engine::Asset* Asset() const { return m_asset; }
    /// True exactly while CurState is Loaded.
    engine::ReadOnlyReactiveProperty<bool> IsLoaded() const { return m_isLoaded.AsReadOnly(); }
    engine::ReadOnlyReactiveProperty<State> CurState() const { return m_curState.AsReadOnly(); }

    /// Loads the content and calls `callback` (may be null) when it is there: inside this call when it is
    /// loaded already, else when the catalogue completes (a later frame for content not read yet). A load
    /// already in flight is shared. An id the content table lacks, or a failed catalogue load, logs an error,
    /// leaves the state None and calls every waiting callback with no asset.
    virtual void Load(Callback callback);
    /// Lets the content go and calls `callback`; during a load, right after the load's own callbacks.
    virtual void Unload(Callback callback);
    /// Queues `callback` for the end of the load; runs the queue at once when the content is loaded.
    void SubscribeLoaded(Callback callback);

    static void Describe(engine::TypeBuilder<LevelResourceLoader>& t);

private:
    void SetState(State state);
    /// Steps 4 on of a load: starts the catalogue load unless one is in flight.
    void StartLoad();
    void Finish(engine::Asset* asset);
    /// Calls each queued callback with this loader, in order, and empties the queue first.
    void Call();
    engine::Routine WaitForUnload();

    std::string m_id;
    engine::Asset* m_asset = nullptr;
    engine::ReactiveProperty<bool> m_isLoaded{false};
    engine::ReactiveProperty<State> m_curState{State::None};
    std::vector<Callback> m_loadCallbacks;
    engine::AssetRef<engine::Asset> m_targetLoadingAsset;  // found on the first load, kept until unload
    bool m_hasTarget = false;

    Model::GameCoreConfig* GameConfig = nullptr;                                 // injected
    Korvo::Modules::Core::Catalogue::Assets::AssetsProvider* m_assets = nullptr;  // injected
    engine::Runtime* m_runtime = nullptr;                                         // injected
};

}  // namespace Korvo::GameCore::Gameplay

#pragma once
// Loads the object template behind an asset reference and calls back with it, merging simultaneous requests
// for the same load into one pending entry.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/assets/AssetLoad.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"

namespace engine {
class AssetCatalogue;
}  // namespace engine

namespace DevTools::Common {

class AssetReferenceExtension {
public:
    /// Receives the loaded template, or nullptr when the load failed.
    using Callback = std::function<void(engine::TemplateAsset* loadedTemplate)>;
    class Table;

    /// A reference whose key the catalogue does not know: nothing happens and `callback` never runs. A template
    /// loaded already: `callback` runs inside this call. Otherwise the template loads and `callback` runs once
    /// when it has (requests made meanwhile for the same load, filed in `pending`, run in call order).
    static void LoadAssetReferenceAsync(engine::AssetCatalogue& catalogue, Table& pending,
                                        const engine::AssetRef<engine::TemplateAsset>& reference, Callback callback);

    /// Starts (or joins) the load of the reference and files `callback` under that load.
    static void TryLoadAsset(engine::AssetCatalogue& catalogue, Table& pending,
                             const engine::AssetRef<engine::TemplateAsset>& reference, Callback callback);

    /// Calls the callbacks filed under `load` with its result, in the order they were filed, and drops the
    /// entry; does nothing when the load has no entry.
    static void OnLoadCompleted(Table& pending, engine::AssetLoad<engine::TemplateAsset>& load);

    /// The project's pending table (bound in the project container): one entry per load in flight, keyed by the
    /// load operation itself. It outlives every load it waits for: the container goes after the last frame.
    class Table {
    public:
        /// Loads with callbacks waiting.
        std::size_t PendingCount() const { return m_eventLoadedDictionary.size(); }

    private:
        friend class AssetReferenceExtension;
        struct Entry {
            std::shared_ptr<engine::AssetLoad<engine::TemplateAsset>> load;
            std::vector<Callback> callbacks;
            std::vector<engine::AsyncOperation::CallbackId> subscriptions;
        };
        std::map<const engine::AssetLoadBase*, Entry> m_eventLoadedDictionary;
    };
};

}  // namespace DevTools::Common

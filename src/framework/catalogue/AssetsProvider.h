#pragma once
// Typed loads from the content catalogue and the start-up preload of every asset labelled "Preload".
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ListenerList.h"

namespace engine {
class AssetCatalogue;
}

namespace Korvo::Modules::Core::Catalogue::Assets {

/// One per project container (single, made on first use). Loads complete on a later frame on the main
/// thread, or inside the call when the asset is loaded already; nothing here releases an asset.
class AssetsProvider {
public:
    /// The label whose assets PreloadAssets loads.
    static constexpr std::string_view kPreloadLabel = "Preload";

    AssetsProvider() = default;
    AssetsProvider(const AssetsProvider&) = delete;
    AssetsProvider& operator=(const AssetsProvider&) = delete;

    static void Describe(engine::TypeBuilder<AssetsProvider>& t);

    /// Raised once the preload has finished (also after a failed one, so start-up goes on).
    engine::ListenerList<> PreloadCompleted;

    /// Starts a load of the asset with this GUID as a T (TemplateAsset for panel templates).
    template <class T = engine::Asset>
    std::shared_ptr<engine::AssetLoad<T>> LoadByGuid(std::string_view assetGuid) {
        return Catalogue().LoadAsync<T>(assetGuid);
    }
    /// Starts a load of the asset with this address name as a T.
    template <class T = engine::Asset>
    std::shared_ptr<engine::AssetLoad<T>> LoadByName(std::string_view assetName) {
        return Catalogue().LoadAsync<T>(assetName);
    }
    /// Starts a typed load of one catalogue location (`LoadAsset<T>(location)`).
    template <class T>
    std::shared_ptr<engine::AssetLoad<T>> LoadAsset(const engine::AssetLocation& location) {
        return Catalogue().LoadAsync<T>(location);
    }
    /// Starts a load typed by the location's own kind when it is a template, a sound or a sprite; nullptr (nothing
    /// loaded) for every other kind.
    std::shared_ptr<engine::AssetLoadBase> LoadAsset(const engine::AssetLocation& location);

    /// Starts the preload and returns at once; PreloadCompleted is raised when every supported asset of the
    /// label has finished loading (at once, within this call, when there is none to wait for).
    void PreloadAssets();

    /// The runtime's catalogue.
    engine::AssetCatalogue& Catalogue() const;

private:
    engine::AssetCatalogue* m_catalogue = nullptr;  // injected
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // a preload in flight checks it before raising
};

}  // namespace Korvo::Modules::Core::Catalogue::Assets

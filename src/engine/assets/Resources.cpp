/*
 * Maps a resource path to a content address by adding the prefix, then finds and loads that
 * address through the runtime's catalogue. Failures are logged and give a null result.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/ContentReading.h"
#include "engine/core/Log.h"
#include "engine/time/Runtime.h"

namespace engine {

Asset* Resources::Load(Runtime& runtime, std::string_view path) {
    AssetCatalogue& catalogue = runtime.Get<AssetCatalogue>();
    // The path "UI/Panel" is looked up as "Resources/UI/Panel"; the caller passes it without the
    // prefix.
    const std::string address = std::string(kAddressPrefix) + std::string(path);
    const AssetLocation* location = catalogue.FindByAddress(address);
    if (!location) {
        log::Error("Resources: no resource at path '" + std::string(path) + "' (no content file has the address '" +
                   address + "').");
        return nullptr;
    }
    std::string error;
    Asset* asset = catalogue.LoadNow(*location, &error);
    if (!asset) log::Error("Resources: the resource at path '" + std::string(path) + "' cannot be loaded: " + error);
    return asset;
}

// Consults only the index, so true does not promise that the resource loads.
bool Resources::Exists(Runtime& runtime, std::string_view path) {
    return runtime.Get<AssetCatalogue>().FindByAddress(std::string(kAddressPrefix) + std::string(path)) != nullptr;
}

// Called by the typed Load once the asset has loaded but its cast has failed.
void Resources::WrongType(std::string_view path, const Asset& asset, const std::string& wanted) {
    log::Error("Resources: the resource at path '" + std::string(path) + "' is a " + DescribeAsset(asset) +
               ", not a " + wanted + ".");
}

}  // namespace engine

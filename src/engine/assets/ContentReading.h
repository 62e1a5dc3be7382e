#pragma once
// Reading content that names assets: the read context the catalogue gives a file (asset references, and the
// Custom field types the runtime's asset kinds read, resolve through it) and what those readers share.
#include <string>

#include "engine/assets/Asset.h"

namespace engine::data {
struct ReadContext;  // engine/data/JsonFields.h
}

namespace engine {

class AssetCatalogue;

/// A context for reading content of `file`: AssetRef members and the field types of AssetKinds::AddFieldReader
/// load their targets at once through `catalogue`.
data::ReadContext MakeReadContext(AssetCatalogue& catalogue, const std::string& file);

/// "template", or "config of class Full.Name", for messages.
std::string DescribeAsset(const Asset& asset);

/// The asset `key` names, loaded; nullptr (with a problem at `path`, the field "left empty") when no asset has
/// the key, it is not of `type` or it cannot be loaded.
Asset* LoadKeyedAsset(AssetCatalogue& catalogue, const std::string& key, AssetType type, const std::string& path,
                      data::ReadContext& ctx);

}  // namespace engine

#pragma once
// Reading described objects from content: the read context that resolves asset references through the
// catalogue. Included only from src/engine/assets.
#include <string>

#include "engine/data/JsonFields.h"

namespace engine {
class Asset;
class AssetCatalogue;
}  // namespace engine

namespace engine::detail {

/// A context for reading content of `file`: AssetRef members load their targets at once through `catalogue`.
data::ReadContext MakeReadContext(AssetCatalogue& catalogue, const std::string& file);

/// "template", or "config of class Full.Name", for messages.
std::string DescribeAsset(const Asset& asset);

}  // namespace engine::detail

#pragma once
// A field holding a shared pointer to render data that lives in an asset (a material, a render texture), read
// from the asset file's key. Included only from src/engine/render.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentReading.h"
#include "engine/core/SharedFieldType.h"
#include "engine/data/JsonFields.h"

namespace engine::detail {

/// Sets the field at `value` (a std::shared_ptr<E>) from `get(asset)` of the A file that the string `j` names;
/// null or "" leaves it empty, anything else is a problem and leaves it empty. Always handles the value.
template <class E, class A, class Getter>
bool ReadSharedAssetField(AssetCatalogue& catalogue, void* value, const nlohmann::json& j, const std::string& path,
                          data::ReadContext& ctx, AssetType type, Getter get) {
    using Field = SharedPtrFieldType<E>;
    Field::Set(value, nullptr);
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return true;
    if (!j.is_string()) {
        ctx.Problem(path, "expected the key of a " + std::string(AssetTypeName(type)) + " file; left empty");
        return true;
    }
    if (auto* asset = dynamic_cast<A*>(LoadKeyedAsset(catalogue, j.get<std::string>(), type, path, ctx)))
        Field::Set(value, get(*asset));
    return true;
}

}  // namespace engine::detail

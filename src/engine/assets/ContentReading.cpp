/*
 * Turns keys written in content into loaded assets. The context from MakeReadContext sends Custom
 * fields to ReadAssetRef when they are asset references and to the readers registered in
 * AssetKinds otherwise. Both ReadAssetRef and LoadKeyedAsset look up a location, load it at once
 * and check its type, reporting failures as problems on the context instead of stopping the read.
 */
#include "engine/assets/ContentReading.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetRef.h"
#include "engine/data/JsonFields.h"

namespace engine {

namespace {

// Returns true on every path, even after a problem: the result says the field type was handled,
// not that the reference resolved.
bool ReadAssetRef(AssetCatalogue& catalogue, const AssetRefFieldType& type, void* value, const nlohmann::json& j,
                  const std::string& path, data::ReadContext& ctx) {
    if (j.is_null()) {
        type.Set(value, {}, nullptr);
        return true;
    }
    std::string key;
    enum class By { Either, Guid, Address } by = By::Either;
    if (j.is_string()) {
        key = j.get<std::string>();
    } else if (j.is_object() && j.size() == 1 && j.contains("guid") && j["guid"].is_string()) {
        key = j["guid"].get<std::string>();
        by = By::Guid;
    } else if (j.is_object() && j.size() == 1 && j.contains("address") && j["address"].is_string()) {
        key = j["address"].get<std::string>();
        by = By::Address;
    } else {
        ctx.Problem(path, "an asset reference is a GUID or address string, {\"guid\": \"..\"} or "
                          "{\"address\": \"..\"}; left empty");
        return true;
    }
    if (key.empty()) {
        type.Set(value, {}, nullptr);
        return true;
    }
    // The object forms search only their own kind of key, while a plain string goes through Find,
    // which the two forms bypass.
    const AssetLocation* location = by == By::Guid      ? catalogue.FindByGuid(key)
                                    : by == By::Address ? catalogue.FindByAddress(key)
                                                        : catalogue.Find(key);
    // The key is stored even when nothing resolves, so the reference still reports what was
    // written and LoadAsync can try it later. The message is built first because Set takes the key
    // by move.
    if (!location) {
        ctx.Problem(path, "no asset has the key '" + key + "'; left unresolved");
        type.Set(value, std::move(key), nullptr);
        return true;
    }
    std::string error;
    Asset* asset = catalogue.LoadNow(*location, &error);
    if (!asset) {
        ctx.Problem(path, "the asset '" + key + "' cannot be loaded (" + error + "); left unresolved");
        type.Set(value, std::move(key), nullptr);
        return true;
    }
    // The type is checked on the loaded asset, since a config's class matters as well as its
    // content type.
    if (!type.Accepts(*asset)) {
        ctx.Problem(path, "the asset '" + key + "' is a " + DescribeAsset(*asset) + ", not a " +
                              type.TargetTypeName() + "; left unresolved");
        type.Set(value, std::move(key), nullptr);
        return true;
    }
    type.Set(value, std::move(key), asset);
    return true;
}

}  // namespace

// The lambda holds the catalogue by reference, so the context and copies of its reader must not
// outlive it.
data::ReadContext MakeReadContext(AssetCatalogue& catalogue, const std::string& file) {
    data::ReadContext ctx;
    ctx.problems = data::ContentProblems(file);
    ctx.strict = true;
    ctx.readCustom = [&catalogue](const FieldType& type, void* value, const nlohmann::json& j, const std::string& path,
                                  data::ReadContext& c) {
        // Asset references are recognised by their descriptor's base class, so one branch serves
        // every AssetRef<T> and registered readers never see them.
        if (const auto* ref = dynamic_cast<const AssetRefFieldType*>(&type))
            return ReadAssetRef(catalogue, *ref, value, j, path, c);
        return catalogue.Kinds().ReadField(catalogue, type, value, j, path, c);
    };
    return ctx;
}

std::string DescribeAsset(const Asset& asset) {
    if (const auto* config = dynamic_cast<const ConfigAsset*>(&asset))
        return "config of class " + config->Class().FullName();
    return std::string(AssetTypeName(asset.Type()));
}

Asset* LoadKeyedAsset(AssetCatalogue& catalogue, const std::string& key, AssetType type, const std::string& path,
                      data::ReadContext& ctx) {
    const AssetLocation* location = catalogue.Find(key);
    if (!location) {
        ctx.Problem(path, "no asset has the key '" + key + "'; left empty");
        return nullptr;
    }
    // Comparing the indexed type first means a key of the wrong type is rejected without loading
    // its file.
    if (location->type != type) {
        ctx.Problem(path, "the asset '" + key + "' is a " + std::string(AssetTypeName(location->type)) + ", not a " +
                              std::string(AssetTypeName(type)) + "; left empty");
        return nullptr;
    }
    std::string error;
    Asset* asset = catalogue.LoadNow(*location, &error);
    // When the load fails, asset is null here and is returned as such, after the problem is noted.
    if (!asset) ctx.Problem(path, "the asset '" + key + "' cannot be loaded (" + error + "); left empty");
    return asset;
}

}  // namespace engine

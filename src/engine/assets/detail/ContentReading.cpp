/*
 * Supplies the content reader with the field types that refer to assets: asset references, meshes,
 * materials, textures and texture ids. MakeReadContext installs a callback that tries ReadAssetRef
 * first and then ReadRenderData, which picks a reader by the field's type. These look the key up
 * in the catalogue, load the asset at once and store it or something it holds. Bad content is
 * reported through the context and does not stop the read.
 */
#include "engine/assets/detail/ContentReading.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/MaterialAsset.h"
#include "engine/assets/ModelAsset.h"
#include "engine/assets/RenderTextureAsset.h"
#include "engine/core/SharedFieldType.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace engine::detail {

namespace {

// Returns true on every path, because the result says that the field type was dealt with here, not
// that the reference was good. A key that cannot be resolved is still stored, with a null asset,
// so the field keeps what the content named.
bool ReadAssetRef(AssetCatalogue& catalogue, const AssetRefFieldType& type, void* value, const nlohmann::json& j,
                  const std::string& path, data::ReadContext& ctx) {
    if (j.is_null()) {
        type.Set(value, {}, nullptr);
        return true;
    }
    std::string key;
    // A plain string may be a GUID or an address and goes through Find; the object forms restrict
    // the lookup to one kind. {"address": "x"} is looked up by address only, even if some asset
    // had x as its GUID.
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
    const AssetLocation* location = by == By::Guid      ? catalogue.FindByGuid(key)
                                    : by == By::Address ? catalogue.FindByAddress(key)
                                                        : catalogue.Find(key);
    if (!location) {
        // The message has to be built before the key is moved into the field on the next line; the
        // later failure branches keep the same order.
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
    // This check comes after the load because Accepts needs the asset itself, not just its
    // location.
    if (!type.Accepts(*asset)) {
        ctx.Problem(path, "the asset '" + key + "' is a " + DescribeAsset(*asset) + ", not a " +
                              type.TargetTypeName() + "; left unresolved");
        type.Set(value, std::move(key), nullptr);
        return true;
    }
    type.Set(value, std::move(key), asset);
    return true;
}

// The asset a key names, loaded; nullptr (with a problem at `path`) when there is none of `type`.
Asset* LoadKeyed(AssetCatalogue& catalogue, const std::string& key, AssetType type, const std::string& path,
                 data::ReadContext& ctx) {
    const AssetLocation* location = catalogue.Find(key);
    if (!location) {
        ctx.Problem(path, "no asset has the key '" + key + "'; left empty");
        return nullptr;
    }
    // The location already tells the type, so an asset of the wrong type is refused without being
    // loaded.
    if (location->type != type) {
        ctx.Problem(path, "the asset '" + key + "' is a " + std::string(AssetTypeName(location->type)) + ", not a " +
                              std::string(AssetTypeName(type)) + "; left empty");
        return nullptr;
    }
    std::string error;
    Asset* asset = catalogue.LoadNow(*location, &error);
    if (!asset) ctx.Problem(path, "the asset '" + key + "' cannot be loaded (" + error + "); left empty");
    return asset;
}

// A mesh member: a primitive's name, or {"model": "<key>", "mesh": "<node name>"} for a mesh of a model.
bool ReadMesh(AssetCatalogue& catalogue, void* value, const nlohmann::json& j, const std::string& path,
              data::ReadContext& ctx) {
    using Field = SharedFieldType<Mesh>;
    // Cleared first, so every early return below leaves the member empty and not with the value it
    // had before the read.
    Field::Set(value, nullptr);
    if (j.is_null()) return true;
    if (j.is_string()) {
        if (auto mesh = FindPrimitiveMesh(j.get<std::string>())) {
            Field::Set(value, std::move(mesh));
        } else {
            ctx.Problem(path, "no primitive mesh is called '" + j.get<std::string>() +
                                  "' (Cube, Sphere, Capsule, Cylinder, Plane, Quad); left empty");
        }
        return true;
    }
    // The size test refuses objects with extra members. contains must come before each j[...],
    // because j is const and operator[] on a const object is undefined for a missing key.
    if (j.is_object() && j.size() == 2 && j.contains("model") && j["model"].is_string() && j.contains("mesh") &&
        j["mesh"].is_string()) {
        // LoadKeyed has already reported a missing, mistyped or unreadable asset, and the cast
        // passes its null on, so the null case returns without a second problem.
        auto* model = dynamic_cast<ModelAsset*>(
            LoadKeyed(catalogue, j["model"].get<std::string>(), AssetType::Model, path, ctx));
        if (!model) return true;
        if (auto mesh = model->GetModel()->FindMesh(j["mesh"].get<std::string>()))
            Field::Set(value, std::move(mesh));
        else
            ctx.Problem(path, "the model '" + model->Name() + "' has no mesh '" + j["mesh"].get<std::string>() +
                                  "'; left empty");
        return true;
    }
    ctx.Problem(path, "a mesh is a primitive's name or {\"model\": \"<key>\", \"mesh\": \"<name>\"}; left empty");
    return true;
}

// A shared pointer to a render-data object that lives in an asset (a material, a render texture), by key.
template <class E, class A, class Getter>
bool ReadShared(AssetCatalogue& catalogue, void* value, const nlohmann::json& j, const std::string& path,
                data::ReadContext& ctx, AssetType type, Getter get) {
    using Field = SharedPtrFieldType<E>;
    // As in ReadMesh, the member is emptied before anything can fail. Null and an empty key both
    // mean no asset and are not reported as problems.
    Field::Set(value, nullptr);
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return true;
    if (!j.is_string()) {
        ctx.Problem(path, "expected the key of a " + std::string(AssetTypeName(type)) + " file; left empty");
        return true;
    }
    if (auto* asset = dynamic_cast<A*>(LoadKeyed(catalogue, j.get<std::string>(), type, path, ctx)))
        Field::Set(value, get(*asset));
    return true;
}

// A RawImage's texture: a render texture file's key, or a texture id.
bool ReadTextureId(AssetCatalogue& catalogue, void* value, const nlohmann::json& j, const std::string& path,
                   data::ReadContext& ctx) {
    TextureIdFieldType::Set(value, 0);
    if (j.is_null()) return true;
    // Only non-negative whole numbers count as unsigned here: 42 is stored as the id 42, while -1
    // or 4.5 falls through to the string test and is reported, leaving the id 0.
    if (j.is_number_unsigned()) {
        TextureIdFieldType::Set(value, j.get<std::uint64_t>());
        return true;
    }
    if (!j.is_string()) {
        ctx.Problem(path, "expected the key of a rendertexture file; left empty");
        return true;
    }
    if (auto* asset =
            dynamic_cast<RenderTextureAsset*>(LoadKeyed(catalogue, j.get<std::string>(), AssetType::RenderTexture, path, ctx)))
        TextureIdFieldType::Set(value, asset->Texture()->Id());
    return true;
}

// Chooses the reader by the field's type, not by the shape of the JSON. False means that no reader
// here knows the type and that neither the value nor the problems were touched.
bool ReadRenderData(AssetCatalogue& catalogue, const FieldType& type, void* value, const nlohmann::json& j,
                    const std::string& path, data::ReadContext& ctx) {
    if (dynamic_cast<const SharedFieldType<Mesh>*>(&type)) return ReadMesh(catalogue, value, j, path, ctx);
    if (dynamic_cast<const SharedPtrFieldType<Material>*>(&type))
        return ReadShared<Material, MaterialAsset>(catalogue, value, j, path, ctx, AssetType::Material,
                                                   [](MaterialAsset& a) { return a.GetMaterial(); });
    if (dynamic_cast<const SharedPtrFieldType<RenderTexture>*>(&type))
        return ReadShared<RenderTexture, RenderTextureAsset>(catalogue, value, j, path, ctx, AssetType::RenderTexture,
                                                             [](RenderTextureAsset& a) { return a.Texture(); });
    // A Texture member also takes a render texture's key. The pointer is cast to the base type so
    // that it matches the shared pointer the field holds.
    if (dynamic_cast<const SharedPtrFieldType<Texture>*>(&type))
        return ReadShared<Texture, RenderTextureAsset>(
            catalogue, value, j, path, ctx, AssetType::RenderTexture,
            [](RenderTextureAsset& a) { return std::static_pointer_cast<Texture>(a.Texture()); });
    if (dynamic_cast<const TextureIdFieldType*>(&type)) return ReadTextureId(catalogue, value, j, path, ctx);
    return false;
}

}  // namespace

// The callback keeps a reference to the catalogue, so the returned context must not be used after
// the catalogue is gone. It is called with the context in use at that moment, not with the local
// ctx, which is why problems go to c.
data::ReadContext MakeReadContext(AssetCatalogue& catalogue, const std::string& file) {
    data::ReadContext ctx;
    ctx.file = file;
    ctx.strict = true;
    ctx.readCustom = [&catalogue](const FieldType& type, void* value, const nlohmann::json& j, const std::string& path,
                                  data::ReadContext& c) {
        if (const auto* ref = dynamic_cast<const AssetRefFieldType*>(&type))
            return ReadAssetRef(catalogue, *ref, value, j, path, c);
        return ReadRenderData(catalogue, type, value, j, path, c);
    };
    return ctx;
}

// Config assets are told apart by their class, so the class name is given for them; a mismatch in
// ReadAssetRef then reads "is a config of class" followed by that name. Other assets are described
// by their type name.
std::string DescribeAsset(const Asset& asset) {
    if (const auto* config = dynamic_cast<const ConfigAsset*>(&asset))
        return "config of class " + config->Class().FullName();
    return std::string(AssetTypeName(asset.Type()));
}

}  // namespace engine::detail

/*
 * Turns a "rendertexture" file into a RenderTexture and lets fields elsewhere refer to it by the
 * file's key. RegisterKind adds the asset class and one field reader, which handles three field
 * types: a shared render texture, a shared base texture and a texture id. Read collects the file's
 * members in a descriptor and creates the texture only once the size has proved valid. Bad
 * optional members are reported and skipped, while a bad size fails the load.
 */
#include "engine/render/RenderTextureAsset.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/ContentReading.h"
#include "engine/data/JsonFields.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/SharedAssetField.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

// A RawImage's texture: a render texture file's key, or a texture id.
bool ReadTextureId(AssetCatalogue& catalogue, void* value, const nlohmann::json& j, const std::string& path,
                   data::ReadContext& ctx) {
    // Emptied first, so each early return and a failed load below leave the id at 0 instead of an
    // old value.
    TextureIdFieldType::Set(value, 0);
    if (j.is_null()) return true;
    // Only whole numbers from 0 up pass; -1 or 2.5 falls through to the problem below.
    if (j.is_number_unsigned()) {
        TextureIdFieldType::Set(value, j.get<std::uint64_t>());
        return true;
    }
    if (!j.is_string()) {
        ctx.Problem(path, "expected the key of a rendertexture file; left empty");
        return true;
    }
    // The cast gives null when nothing was loaded or the asset is of another class, and the id
    // then stays 0.
    if (auto* asset = dynamic_cast<RenderTextureAsset*>(
            LoadKeyedAsset(catalogue, j.get<std::string>(), AssetType::RenderTexture, path, ctx)))
        TextureIdFieldType::Set(value, asset->Texture()->Id());
    return true;
}

}  // namespace

RenderTextureAsset::RenderTextureAsset() = default;
RenderTextureAsset::~RenderTextureAsset() = default;

void RenderTextureAsset::RegisterKind(AssetKinds& kinds) {
    kinds.RegisterAssetClass(AssetType::RenderTexture,
                             []() -> std::unique_ptr<Asset> { return std::make_unique<RenderTextureAsset>(); });
    kinds.AddFieldReader([](AssetCatalogue& catalogue, const FieldType& type, void* value, const data::JsonValue& json,
                            const std::string& path, data::ReadContext& ctx) {
        const nlohmann::json& j = json.Get();
        // Shared pointers to RenderTexture and to Texture are unrelated field types, so each needs
        // its own test. The second branch upcasts the pointer, and both share ownership of the
        // same texture.
        if (dynamic_cast<const SharedPtrFieldType<RenderTexture>*>(&type))
            return detail::ReadSharedAssetField<RenderTexture, RenderTextureAsset>(
                catalogue, value, j, path, ctx, AssetType::RenderTexture,
                [](RenderTextureAsset& a) { return a.Texture(); });
        if (dynamic_cast<const SharedPtrFieldType<engine::Texture>*>(&type))
            return detail::ReadSharedAssetField<engine::Texture, RenderTextureAsset>(
                catalogue, value, j, path, ctx, AssetType::RenderTexture,
                [](RenderTextureAsset& a) { return std::static_pointer_cast<engine::Texture>(a.Texture()); });
        if (dynamic_cast<const TextureIdFieldType*>(&type)) return ReadTextureId(catalogue, value, j, path, ctx);
        // Other field types are declined with their value untouched.
        return false;
    });
}

bool RenderTextureAsset::Read(data::JsonDocument& content, std::string& error) {
    nlohmann::json& document = content.Root();
    RenderTextureDescriptor d;
    bool haveWidth = false, haveHeight = false;
    for (auto it = document.begin(); it != document.end(); ++it) {
        const std::string& key = it.key();
        // Legal in the file but not used here, so they are passed over without a problem.
        if (key == "guid" || key == "name" || key == "address" || key == "labels" || key == "type") continue;
        if (key == "width" || key == "height" || key == "depth") {
            // A number written as 256.0 is refused too, since JSON parsing makes it a float. A
            // refused width or height leaves its flag false and so fails the load below; a refused
            // depth just keeps the descriptor's default.
            if (!it->is_number_integer()) {
                AddProblem("'" + key + "' must be a whole number; ignored");
                continue;
            }
            const int v = it->get<int>();
            if (key == "width") d.width = v, haveWidth = true;
            else if (key == "height") d.height = v, haveHeight = true;
            else d.depthBufferBits = v;
        } else if (key == "format") {
            // A value that isn't a string matches neither name and ends in the same problem as a
            // misspelt one.
            const std::string f = it->is_string() ? it->get<std::string>() : std::string();
            if (f == "DefaultHDR") d.colorFormat = RenderTextureFormat::DefaultHDR;
            else if (f == "ARGB32") d.colorFormat = RenderTextureFormat::ARGB32;
            else AddProblem("'format' must be \"DefaultHDR\" or \"ARGB32\"; DefaultHDR used");
        } else {
            AddProblem("unknown member '" + key + "'; ignored");
        }
    }
    // The flags catch a missing member whatever size the descriptor starts with; the comparisons
    // catch given values such as 0 or -4.
    if (!haveWidth || !haveHeight || d.width <= 0 || d.height <= 0) {
        error = "'width' and 'height' must both be given and positive";
        return false;
    }
    m_texture = std::make_shared<RenderTexture>(d);
    m_texture->name = Name();
    return true;
}

}  // namespace engine

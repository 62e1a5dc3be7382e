/*
 * Reads a render texture's size, depth and colour format from JSON into a descriptor, then creates
 * the texture from it. Unknown or malformed members are noted as problems and skipped, but a
 * missing or non-positive size fails the read before a texture is made.
 */
#include "engine/assets/RenderTextureAsset.h"

#include <nlohmann/json.hpp>

#include "engine/data/JsonFields.h"
#include "engine/render/Texture.h"

namespace engine {

RenderTextureAsset::RenderTextureAsset() = default;
RenderTextureAsset::~RenderTextureAsset() = default;

bool RenderTextureAsset::Read(data::JsonDocument& content, std::string& error) {
    nlohmann::json& document = content.Root();
    RenderTextureDescriptor d;
    bool haveWidth = false, haveHeight = false;
    for (auto it = document.begin(); it != document.end(); ++it) {
        const std::string& key = it.key();
        if (key == "guid" || key == "name" || key == "address" || key == "labels" || key == "type") continue;
        if (key == "width" || key == "height" || key == "depth") {
            // A value such as 512.0 is stored as a float and is refused here. For a width that
            // leaves haveWidth false, so the size check after the loop fails the whole read.
            if (!it->is_number_integer()) {
                AddProblem("'" + key + "' must be a whole number; ignored");
                continue;
            }
            const int v = it->get<int>();
            if (key == "width") d.width = v, haveWidth = true;
            else if (key == "height") d.height = v, haveHeight = true;
            else d.depthBufferBits = v;
        } else if (key == "format") {
            // A value that is not a string becomes empty text and so ends in the same problem
            // branch as an unknown format name.
            const std::string f = it->is_string() ? it->get<std::string>() : std::string();
            if (f == "DefaultHDR") d.colorFormat = RenderTextureFormat::DefaultHDR;
            else if (f == "ARGB32") d.colorFormat = RenderTextureFormat::ARGB32;
            else AddProblem("'format' must be \"DefaultHDR\" or \"ARGB32\"; DefaultHDR used");
        } else {
            AddProblem("unknown member '" + key + "'; ignored");
        }
    }
    // Depth and format are optional and keep the descriptor's defaults; only the size is required.
    if (!haveWidth || !haveHeight || d.width <= 0 || d.height <= 0) {
        error = "'width' and 'height' must both be given and positive";
        return false;
    }
    m_texture = std::make_shared<RenderTexture>(d);
    m_texture->name = Name();
    return true;
}

}  // namespace engine

#pragma once
// "type": "material": a material (engine/render/Material.h) that renderers share by this file's key.
//
//   {"guid": "...", "name": "Floor", "type": "material",
//    "shader": "Engine/Lit",                          required: a shader of Shader.h
//    "colors": {"_BaseColor": "#F4E9D8"},             optional, each "#RRGGBB[AA]" or [r, g, b, a]
//    "floats": {"Transition": 0.5}, "ints": {"_Colors": 2}, "vectors": {"_Tiling": [1, 1, 0, 0]},
//    "textures": {"_BaseMap": "<rendertexture key>"},
//    "renderQueue": 3000}                             optional: where it draws (default: the shader's)
#include <memory>

#include "engine/assets/Asset.h"

namespace engine {

class AssetKinds;
class Material;

class MaterialAsset final : public Asset {
public:
    static constexpr std::string_view kTypeName = "material";

    MaterialAsset();
    ~MaterialAsset() override;

    /// Never null once the asset has loaded; shared by every renderer that names the file, so a change to it
    /// shows on all of them.
    const std::shared_ptr<Material>& GetMaterial() const { return m_material; }

    /// Lets the catalogue load "material" files as MaterialAsset, and content name a material field's value
    /// (std::shared_ptr<Material>) by a material file's key.
    static void RegisterKind(AssetKinds& kinds);

protected:
    bool Read(data::JsonDocument& document, std::string& error) override;

private:
    std::shared_ptr<Material> m_material;
};

}  // namespace engine

#pragma once
// "type": "rendertexture": a render texture that cameras draw into and images show, by this file's key
// (a camera's "m_targetTexture", a RawImage's "m_texture", a material's texture).
//
//   {"guid": "...", "name": "Silhouette", "type": "rendertexture",
//    "width": 256, "height": 512,     required, positive
//    "depth": 8,                       optional: depth-buffer bits, 0, 8, 16, 24 or 32 (default 24)
//    "format": "DefaultHDR"}           optional: "DefaultHDR" (default) or "ARGB32"
#include <memory>

#include "engine/assets/Asset.h"

namespace engine {

class AssetKinds;
class RenderTexture;

class RenderTextureAsset final : public Asset {
public:
    static constexpr std::string_view kTypeName = "rendertexture";

    RenderTextureAsset();
    ~RenderTextureAsset() override;

    /// Never null once the asset has loaded; shared by everything that names the file.
    const std::shared_ptr<RenderTexture>& Texture() const { return m_texture; }

    /// Lets the catalogue load "rendertexture" files as RenderTextureAsset, and content name a render-texture or
    /// texture field's value (std::shared_ptr<RenderTexture>, std::shared_ptr<Texture>, a RawImage's texture id)
    /// by a render texture file's key; a texture id may also be given as a number.
    static void RegisterKind(AssetKinds& kinds);

protected:
    bool Read(data::JsonDocument& document, std::string& error) override;

private:
    std::shared_ptr<RenderTexture> m_texture;
};

}  // namespace engine

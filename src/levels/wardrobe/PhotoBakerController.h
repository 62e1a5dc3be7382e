#pragma once
// The photo of the dressed fighter: a camera rendered once into a texture of its own.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace PhotoBaker {

/// A size in whole pixels.
struct Vector2Int {
    int x = 0;
    int y = 0;

    static void Describe(engine::TypeBuilder<Vector2Int>& t);
};

class PhotoBakerController final : public engine::Component {
public:
    /// BakePhoto(m_photoSize).
    std::shared_ptr<engine::RenderTexture> BakePhoto();
    /// A new photo of `photoSize` pixels (8-bit depth, the default HDR colour), taken through m_renderCamera;
    /// the previous photo is released first. A size with a side of 0 or less makes no texture: the camera
    /// then renders nothing and the photo is none.
    std::shared_ptr<engine::RenderTexture> BakePhoto(const Vector2Int& photoSize);
    /// A texture of that size (8-bit depth); none for a side of 0 or less.
    std::shared_ptr<engine::RenderTexture> GetRenderTexture(int targetWidth, int targetHeight) const;
    /// The camera on, its target `texture`, one frame rendered, the camera off and its target cleared; with no
    /// texture nothing is rendered.
    void RenderToTexture(const std::shared_ptr<engine::RenderTexture>& texture);
    /// Moves the photo rig to `position`'s x, keeping its own y and z.
    void CheckPositionBakePhoto(const engine::Vec3& position);

    /// The last photo; null before the first or after a zero-size one.
    const std::shared_ptr<engine::RenderTexture>& BackedTexture() const { return m_backedTexture; }

    static void Describe(engine::TypeBuilder<PhotoBakerController>& t);

    engine::Handle<engine::Camera> m_renderCamera;
    Vector2Int m_photoSize{512, 512};  ///< pixels

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<engine::RenderTexture> m_backedTexture;
};

}  // namespace PhotoBaker

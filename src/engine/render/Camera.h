#pragma once
// A camera: a perspective or orthographic view from its object along the object's +z (x right, y up), the
// layers it sees, how it clears, and where it draws (the screen, or a render texture).
//
// Spaces: viewport points run 0..1 across the camera's picture from the bottom-left, with z the depth in
// world units along the camera's forward from its position; screen points are pixels from the bottom-left
// of the screen (of the target texture when the camera has one), z again the depth.
//
// Drawing: every enabled base camera draws each frame, lowest depth first, those with a target texture before
// those on the screen; after a base camera, each camera of its stack (overlay cameras, in order) draws over
// its picture, clearing depth only. An overlay camera draws only through a stack. Render() draws once now.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/FieldType.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/CameraProjection.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class RenderSystem;

enum class CameraClearFlags : std::uint8_t {
    Skybox,      ///< the render settings' skybox (the sky gradient without one), then depth
    SolidColor,  ///< the background colour (alpha included), then depth
    Depth,       ///< depth only: draws over what is there
    Nothing,     ///< nothing
};

enum class CameraRenderType : std::uint8_t {
    Base,     ///< draws by itself
    Overlay,  ///< draws only in a base camera's stack, over it
};

template <>
struct EnumNames<CameraClearFlags> {
    static std::span<const EnumName> Get();
};
template <>
struct EnumNames<CameraRenderType> {
    static std::span<const EnumName> Get();
};

class Camera final : public Component, public ICameraProjection {
public:
    static void Describe(TypeBuilder<Camera>& t);
    static constexpr const char* kMainCameraTag = "MainCamera";

    // ---- projection ----
    bool Orthographic() const { return m_orthographic; }
    void SetOrthographic(bool on) { m_orthographic = on; }
    /// Half the picture's height in world units, orthographic only; default 5.
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    /// The vertical field of view in degrees, perspective only; default 60, kept within 0.01..179.
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees);
    /// Default 0.3 and 1000 world units; the near plane is kept above 0.0001 and below the far one.
    float NearClipPlane() const { return m_nearClipPlane; }
    void SetNearClipPlane(float distance) { m_nearClipPlane = distance; }
    float FarClipPlane() const { return m_farClipPlane; }
    void SetFarClipPlane(float distance) { m_farClipPlane = distance; }
    /// The part of the screen (or target) it draws into, in 0..1 of its width and height; default all of it.
    UiRect Rect() const { return {m_rect.x, m_rect.y, m_rect.z, m_rect.w}; }
    void SetRect(const UiRect& rect) { m_rect = Vec4(rect.x, rect.y, rect.width, rect.height); }

    // ---- what and how it draws ----
    CameraClearFlags ClearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    /// Straight alpha; a target texture keeps the alpha (transparent where nothing is drawn with alpha 0).
    Color BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const Color& color) { m_backgroundColor = color; }
    /// One bit per layer (bit n for layer n); default every layer.
    std::uint32_t CullingMask() const { return m_cullingMask; }
    void SetCullingMask(std::uint32_t mask) { m_cullingMask = mask; }
    /// True when objects on `layer` (0..31) are drawn by this camera.
    bool SeesLayer(int layer) const;
    /// Lower depths draw first; default 0.
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    /// The texture it draws into; null draws on the screen. Setting one creates it when it is not yet.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return m_targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture);

    CameraRenderType RenderType() const { return m_renderType; }
    void SetRenderType(CameraRenderType type) { m_renderType = type; }
    /// The overlay cameras drawn after this base camera, in order (insert, append and remove freely; entries
    /// whose camera is gone, disabled or not an overlay are skipped when drawing).
    std::vector<Handle<Camera>>& CameraStack() { return m_cameraStack; }
    const std::vector<Handle<Camera>>& CameraStack() const { return m_cameraStack; }
    /// Removes the first entry of `camera`; false when it is not in the stack.
    bool RemoveFromStack(Camera* camera);

    /// Draws once now, into the target texture (or the screen), whether or not the camera is enabled; with no
    /// window (headless) nothing is drawn.
    void Render();

    // ---- sizes and matrices ----
    /// The picture in pixels: x, y from the bottom-left of the screen (or target), width, height.
    UiRect PixelRect() const;
    float PixelWidth() const { return PixelRect().width; }
    float PixelHeight() const { return PixelRect().height; }
    /// Width over height of the picture (1 when either is 0).
    float Aspect() const;
    /// World into the camera's own space (x right, y up, z forward), scale left out.
    Mat4 WorldToCameraMatrix() const;
    /// The camera's space into OpenGL clip space (depth -1 at the near plane, 1 at the far plane).
    Mat4 ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }
    /// The same for a picture of another width over height (an overlay drawn into its base camera's target).
    Mat4 ProjectionMatrix(float aspect) const;
    /// World units per pixel across a picture `pixelHeight` tall, at `depth` in front of the camera.
    float WorldUnitsPerPixel(float depth, float pixelHeight) const;

    // ---- conversions ----
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    /// From the near plane through the point (viewport x, y; z ignored); for orthographic cameras the ray
    /// runs along the camera's forward.
    ScreenRay ViewportPointToRay(const Vec3& viewport) const;
    ScreenRay ScreenPointToRay(Vec2 screenPoint) const override;
    Vec3 Forward() const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    float Near() const;
    float Far() const;

    CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
    Color m_backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    bool m_orthographic = false;
    float m_orthographicSize = 5.0f;
    float m_fieldOfView = 60.0f;
    float m_nearClipPlane = 0.3f;
    float m_farClipPlane = 1000.0f;
    float m_depth = 0.0f;
    std::uint32_t m_cullingMask = 0xFFFFFFFFu;
    Vec4 m_rect{0.0f, 0.0f, 1.0f, 1.0f};
    std::shared_ptr<RenderTexture> m_targetTexture;
    CameraRenderType m_renderType = CameraRenderType::Base;
    std::vector<Handle<Camera>> m_cameraStack;
    RenderSystem* m_system = nullptr;
};

}  // namespace engine

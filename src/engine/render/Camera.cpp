/*
 * Holds a camera's settings, keeps it registered with the RenderSystem while enabled, and converts
 * points between world, viewport and screen space. Viewport coordinates run from 0 to 1 across
 * PixelRect, and every world-to-screen or screen-to-world conversion passes through them, with z
 * carrying the view depth unchanged. Going out uses the view and projection matrices, while coming
 * back rebuilds the view position from the field of view or orthographic size, so a change to one
 * direction must be mirrored in the other.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"

namespace engine {

std::span<const EnumName> EnumNames<CameraClearFlags>::Get() {
    // Static storage keeps the returned span valid after the call.
    static constexpr EnumName kNames[] = {{0, "Skybox"}, {1, "SolidColor"}, {2, "Depth"}, {3, "Nothing"}};
    return kNames;
}

std::span<const EnumName> EnumNames<CameraRenderType>::Get() {
    static constexpr EnumName kNames[] = {{0, "Base"}, {1, "Overlay"}};
    return kNames;
}

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Name("Engine.Camera").Base<Component>();
    t.Field("m_clearFlags", &Camera::m_clearFlags);
    t.Field("m_backgroundColor", &Camera::m_backgroundColor);
    t.Field("m_orthographic", &Camera::m_orthographic);
    t.Field("m_orthographicSize", &Camera::m_orthographicSize);
    t.Field("m_fieldOfView", &Camera::m_fieldOfView);
    t.Field("m_nearClipPlane", &Camera::m_nearClipPlane);
    t.Field("m_farClipPlane", &Camera::m_farClipPlane);
    t.Field("m_depth", &Camera::m_depth);
    t.Field("m_cullingMask", &Camera::m_cullingMask);
    t.Field("m_rect", &Camera::m_rect);
    t.Field("m_targetTexture", &Camera::m_targetTexture);
    t.Field("m_renderType", &Camera::m_renderType);
    t.Field("m_cameraStack", &Camera::m_cameraStack);
}

void Camera::OnEnable() {
    m_system = &Rt().Get<RenderSystem>();
    m_system->Add(*this);
    // A texture that did not come through SetTargetTexture may not be created yet.
    if (m_targetTexture && !m_targetTexture->IsCreated()) m_targetTexture->Create();
}

void Camera::OnDisable() {
    if (m_system) m_system->Remove(*this);
}

void Camera::SetFieldOfView(float degrees) {
    // 200 becomes 179 and NaN or infinity becomes 60. At 180 degrees the half-angle tangent used
    // by the projection would blow up.
    m_fieldOfView = std::isfinite(degrees) ? std::clamp(degrees, 0.01f, 179.0f) : 60.0f;
}

bool Camera::SeesLayer(int layer) const {
    // The range test comes first because shifting by a negative amount or by 32 and more is
    // undefined. Layer 5 tests bit 0x20.
    return layer >= 0 && layer < 32 && (m_cullingMask & (1u << static_cast<unsigned>(layer))) != 0;
}

void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
    m_targetTexture = std::move(texture);
    if (m_targetTexture && !m_targetTexture->IsCreated()) m_targetTexture->Create();
}

bool Camera::RemoveFromStack(Camera* camera) {
    for (auto it = m_cameraStack.begin(); it != m_cameraStack.end(); ++it)
        if (it->Get() == camera) {
            // Erasing invalidates the iterator, so the search ends here and a second entry for the
            // same camera stays.
            m_cameraStack.erase(it);
            return true;
        }
    return false;
}

void Camera::Render() { Rt().Get<RenderSystem>().Render(*this); }

UiRect Camera::PixelRect() const {
    Vec2 size = m_targetTexture ? Vec2(static_cast<float>(m_targetTexture->Width()),
                                       static_cast<float>(m_targetTexture->Height()))
                                : Rt().Get<RenderSystem>().ScreenSize();
    const Vec4 r = glm::clamp(m_rect, Vec4(0.0f), Vec4(1.0f));
    const float x0 = r.x, y0 = r.y;
    // Clamping the far edge cuts off what sticks out: a rect of (0.5, 0, 1, 1) on an 800 by 600
    // target gives x 400, width 400 and height 600.
    const float x1 = std::min(r.x + r.z, 1.0f), y1 = std::min(r.y + r.w, 1.0f);
    return {x0 * size.x, y0 * size.y, std::max(x1 - x0, 0.0f) * size.x, std::max(y1 - y0, 0.0f) * size.y};
}

// An empty rectangle gives 1, which avoids a division by zero.
float Camera::Aspect() const {
    const UiRect r = PixelRect();
    return (r.width > 0.0f && r.height > 0.0f) ? r.width / r.height : 1.0f;
}

float Camera::Near() const {
    const float n = std::isfinite(m_nearClipPlane) ? m_nearClipPlane : 0.3f;
    return std::max(n, 1e-4f);
}

float Camera::Far() const {
    const float f = std::isfinite(m_farClipPlane) ? m_farClipPlane : 1000.0f;
    // Near 5 with far 2 gives 5.001, so a swapped pair does not turn the depth range around.
    return std::max(f, Near() + 1e-3f);
}

Mat4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // The scale is fixed at 1, so scaling the camera's object does not distort the view.
    return glm::inverse(math::TRS(t.Position(), t.Rotation(), Vec3(1.0f)));
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    if (!(aspect > 0.0f) || !std::isfinite(aspect)) aspect = 1.0f;
    if (m_orthographic) {
        // The orthographic size is half the height: size 5 at aspect 2 shows an area 20 wide and
        // 10 high.
        const float h = m_orthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, Near(), Far());
    }
    const float fov = std::clamp(std::isfinite(m_fieldOfView) ? m_fieldOfView : 60.0f, 0.01f, 179.0f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspect, Near(), Far());
}

float Camera::WorldUnitsPerPixel(float depth, float pixelHeight) const {
    if (!(pixelHeight > 0.0f)) return 0.0f;
    if (m_orthographic) return 2.0f * m_orthographicSize / pixelHeight;
    const float tanHalf = std::tan(glm::radians(std::clamp(m_fieldOfView, 0.01f, 179.0f)) * 0.5f);
    // At depth 10 with a 90 degree field of view and 1000 pixels, this is 2 * 10 * 1 / 1000 = 0.02
    // units.
    return 2.0f * depth * tanHalf / pixelHeight;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec4 view = WorldToCameraMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = ProjectionMatrix() * view;
    // Behind a perspective camera w is negative: the point mirrors, as the usual projection does.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // Maps -1..1 to 0..1. The z is the distance along the camera's forward axis, not clip depth,
    // which is what ViewportToWorldPoint takes back.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    const float ndcX = viewport.x * 2.0f - 1.0f, ndcY = viewport.y * 2.0f - 1.0f;
    const float z = viewport.z;
    Vec3 view;
    if (m_orthographic) {
        view = Vec3(ndcX * m_orthographicSize * Aspect(), ndcY * m_orthographicSize, z);
    } else {
        const float tanHalf = std::tan(glm::radians(std::clamp(m_fieldOfView, 0.01f, 179.0f)) * 0.5f);
        // The visible half height at distance z is z * tanHalf. With 90 degrees, aspect 2 and
        // viewport (1, 0.5, 10), the view point is (20, 0, 10).
        view = Vec3(ndcX * z * tanHalf * Aspect(), ndcY * z * tanHalf, z);
    }
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * view;
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
    const UiRect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
    const UiRect r = PixelRect();
    // An empty rectangle has no inverse, so that axis reads 0.
    return {r.width > 0.0f ? (screen.x - r.x) / r.width : 0.0f, r.height > 0.0f ? (screen.y - r.y) / r.height : 0.0f,
            screen.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

ScreenRay Camera::ViewportPointToRay(const Vec3& viewport) const {
    ScreenRay ray;
    // The ray starts on the near plane and ignores the z passed in. Near() is above zero, which
    // keeps a perspective origin apart from the camera position, so their difference has a
    // direction. Orthographic rays are all parallel to Forward().
    ray.origin = ViewportToWorldPoint(Vec3(viewport.x, viewport.y, Near()));
    ray.direction = m_orthographic ? Forward() : math::Normalized(ray.origin - GetTransform().Position());
    return ray;
}

ScreenRay Camera::ScreenPointToRay(Vec2 screenPoint) const {
    return ViewportPointToRay(ScreenToViewportPoint(Vec3(screenPoint, 0.0f)));
}

Vec3 Camera::Forward() const { return GetTransform().Forward(); }

}  // namespace engine

#include "engine/backend/sdl_gl/detail/DebugLines.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/backend/sdl_gl/detail/GlRenderer.h"

namespace engine::detail {

namespace {
// The fallback camera: above and behind the origin, looking at it along +z (world x right, y up, z forward).
const Vec3 kEye{0.0f, 8.0f, -14.0f};
const Vec3 kTarget{0.0f, 0.5f, 0.0f};
// The narrower side of the window sees this much, so a portrait window still shows the whole test floor.
constexpr float kFovDegrees = 60.0f;
constexpr float kNear = 0.1f;
constexpr float kHalfWidth = 1.0f;  // pixels
}  // namespace

Mat4 FallbackDebugViewProjection(int width, int height) {
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    const Mat4 view = glm::lookAtLH(kEye, kTarget, Vec3(0, 1, 0));
    const float halfTan = std::tan(glm::radians(kFovDegrees) * 0.5f);
    const float fovY = aspect < 1.0f ? 2.0f * std::atan(halfTan / aspect) : glm::radians(kFovDegrees);
    return glm::perspectiveLH_NO(fovY, aspect, kNear, 500.0f) * view;
}

void AddDebugLines(GlRenderer& renderer, const std::vector<DebugLine>& lines, const Mat4& viewProj, int width,
                   int height) {
    if (lines.empty() || width <= 0 || height <= 0) return;
    const std::uint32_t white = renderer.WhiteTexture();
    auto toPixels = [&](const Vec4& clip) {
        const Vec2 ndc(clip.x / clip.w, clip.y / clip.w);
        return Vec2((ndc.x + 1.0f) * 0.5f * static_cast<float>(width), (1.0f - ndc.y) * 0.5f * static_cast<float>(height));
    };
    for (const DebugLine& line : lines) {
        Vec4 a = viewProj * Vec4(line.from, 1.0f);
        Vec4 b = viewProj * Vec4(line.to, 1.0f);
        // Clip against the near plane so segments passing behind the camera don't wrap around.
        if (a.w < kNear && b.w < kNear) continue;
        if (a.w < kNear) a = b + (a - b) * ((b.w - kNear) / (b.w - a.w));
        if (b.w < kNear) b = a + (b - a) * ((a.w - kNear) / (a.w - b.w));
        const Vec2 p = toPixels(a), q = toPixels(b);
        Vec2 d = q - p;
        const float len = glm::length(d);
        if (!(len > 1e-3f) || len > 1e5f) continue;
        d /= len;
        const Vec2 n(-d.y * kHalfWidth, d.x * kHalfWidth);
        QuadCorners quad;
        quad.pos[0] = p + n;
        quad.pos[1] = q + n;
        quad.pos[2] = q - n;
        quad.pos[3] = p - n;
        for (int i = 0; i < 4; ++i) {
            quad.uv[i] = Vec2(0.5f);
            quad.color[i] = line.color;
        }
        renderer.Add(quad, white);
    }
}

}  // namespace engine::detail

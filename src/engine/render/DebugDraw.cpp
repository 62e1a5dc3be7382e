/*
 * Collects the lines and labels that debug code adds during a frame. Boxes and spheres are broken
 * down into single lines that pass through Line into m_lines, while labels go to m_texts. A hook
 * on the Input stage empties both lists, so a shape has to be added again every frame to stay.
 */
#include "engine/render/DebugDraw.h"

#include <cmath>

#include "engine/time/Runtime.h"

namespace engine {

DebugDraw::DebugDraw(Runtime& runtime) : m_runtime(runtime) {
    // The shapes of a frame stay until its picture is drawn; the next frame starts afresh.
    m_hook = m_runtime.AddHook(FrameStage::Input, [this] { Clear(); });
}

// The hook's lambda holds this, so it must not outlive the object.
DebugDraw::~DebugDraw() { m_runtime.RemoveHook(m_hook); }

void DebugDraw::Line(const Vec3& from, const Vec3& to, const Color& color) { m_lines.push_back({from, to, color}); }

// Each edge is added once, from the corner whose bit is clear: of 8 * 3 = 24 pairs half are
// skipped, leaving 12.
void DebugDraw::WireBox(const Vec3& center, const Vec3& size, const Color& color) {
    const Vec3 h = size * 0.5f;
    // Bits 0, 1 and 2 of i choose the positive side on x, y and z: corner 5 is (+h.x, -h.y, +h.z)
    // from the center.
    auto corner = [&](int i) {
        return center + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    };
    // Corners differing in one bit share an edge.
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit)) Line(corner(i), corner(i | bit), color);
}

void DebugDraw::Sphere(const Vec3& center, float radius, const Color& color) {
    constexpr int kSegments = 24;
    constexpr float kStep = 6.2831855f / kSegments;
    for (int axis = 0; axis < 3; ++axis) {
        auto at = [&](int k) {
            const float a = static_cast<float>(k) * kStep;
            const float c = std::cos(a) * radius, s = std::sin(a) * radius;
            if (axis == 0) return center + Vec3(0.0f, c, s);
            if (axis == 1) return center + Vec3(c, 0.0f, s);
            return center + Vec3(c, s, 0.0f);
        };
        // The last segment ends at(24), a full turn, which closes the ring.
        for (int k = 0; k < kSegments; ++k) Line(at(k), at(k + 1), color);
    }
}

void DebugDraw::Text(const Vec3& position, std::string text, const Color& color) {
    m_texts.push_back({position, std::move(text), color});
}

void DebugDraw::Clear() {
    m_lines.clear();
    m_texts.clear();
}

}  // namespace engine

#pragma once
// Debug shapes of one frame (rt.Get<DebugDraw>()): world-space lines and labels that tools and test components
// add while the frame runs (Update, LateUpdate, or a direct call). The window backend draws them over the
// picture through the live camera in the frame's Render stage; the list is emptied when the next frame begins.
// Headless runs keep the list for tests to read and draw nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Runtime;

struct DebugDrawLine {
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    Color color{1.0f};
};

struct DebugDrawText {
    Vec3 position{0.0f};  ///< world space; the label's left edge sits on it
    std::string text;
    Color color{1.0f};
};

class DebugDraw {
public:
    explicit DebugDraw(Runtime& runtime);
    ~DebugDraw();
    DebugDraw(const DebugDraw&) = delete;
    DebugDraw& operator=(const DebugDraw&) = delete;

    /// The colour of the shapes added without one; default white.
    const Color& CurrentColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }

    void Line(const Vec3& from, const Vec3& to) { Line(from, to, m_color); }
    void Line(const Vec3& from, const Vec3& to, const Color& color);
    /// The twelve edges of an axis-aligned box (`size` is the full size).
    void WireBox(const Vec3& center, const Vec3& size) { WireBox(center, size, m_color); }
    void WireBox(const Vec3& center, const Vec3& size, const Color& color);
    /// A sphere as three rings of 24 segments round the axes (the window draws no filled debug shapes).
    void Sphere(const Vec3& center, float radius) { Sphere(center, radius, m_color); }
    void Sphere(const Vec3& center, float radius, const Color& color);
    void Text(const Vec3& position, std::string text) { Text(position, std::move(text), m_color); }
    void Text(const Vec3& position, std::string text, const Color& color);

    const std::vector<DebugDrawLine>& Lines() const { return m_lines; }
    const std::vector<DebugDrawText>& Texts() const { return m_texts; }
    /// Drops every shape (the next frame's start does so too).
    void Clear();

private:
    Runtime& m_runtime;
    Color m_color{1.0f};
    std::vector<DebugDrawLine> m_lines;
    std::vector<DebugDrawText> m_texts;
    std::uint32_t m_hook = 0;
};

}  // namespace engine

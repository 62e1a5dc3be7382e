#pragma once
// A 2D batch renderer on OpenGL 3.3 core: textured, coloured quads in pixels (origin top left, y down),
// gathered in the order added and drawn with alpha blending when flushed, through a matrix that takes those
// pixels to clip space (the screen, a camera's view of a canvas, a render texture). Private to the window
// backend.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::detail {

struct QuadCorners {
    Vec2 pos[4];    ///< top left, top right, bottom right, bottom left (pixels)
    Vec2 uv[4];     ///< texture coordinates in the same order
    Color color[4]; ///< straight-alpha vertex colours in the same order
};

/// Compiles and links a vertex and a fragment shader; 0 (error logged with `what`) on failure. `feedback` names
/// the vertex outputs a transform-feedback pass captures, interleaved in that order (none by default).
std::uint32_t LinkProgram(const char* vertexSource, const char* fragmentSource, const char* what,
                          std::span<const char* const> feedback = {});

class GlRenderer {
public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Compiles the shader and makes the buffers; needs a current GL context. False (error logged) on failure.
    bool Init();

    /// Quads added from now on are cut to the pixel rect [min, max] (y down, like the quads): an axis-aligned
    /// quad is cut exactly (its texture coordinates and colours follow the cut), a turned one is drawn whole
    /// unless it lies wholly outside.
    void SetClip(Vec2 min, Vec2 max);
    void ClearClip() { m_clipped = false; }

    void Add(const QuadCorners& quad, std::uint32_t texture);
    /// An axis-aligned quad with one colour.
    void AddRect(Vec2 topLeft, Vec2 bottomRight, Vec2 uvTopLeft, Vec2 uvBottomRight, Color color,
                 std::uint32_t texture);
    /// True when quads are waiting for Flush.
    bool HasQuads() const { return !m_vertices.empty(); }
    /// Draws the quads added since the last flush into the bound framebuffer and viewport, through
    /// `pixelsToClip`; with `depthTest` they are tested against the depth there (never written).
    void Flush(const Mat4& pixelsToClip, bool depthTest = false);
    /// Drops the quads added since the last flush.
    void Discard();

    /// Pixels of a `width` x `height` area (y down) to clip space.
    static Mat4 PixelsToClip(float width, float height);

    /// A 1x1 white texture: plain colour fills.
    std::uint32_t WhiteTexture() const { return m_white; }
    /// Uploads straight-alpha RGBA8 pixels (row 0 at the top) as a filtered, mip-mapped texture.
    static std::uint32_t CreateTexture(int width, int height, const std::uint8_t* rgba);

private:
    void AddUnclipped(const QuadCorners& quad, std::uint32_t texture);

    bool m_clipped = false;
    Vec2 m_clipMin{0.0f};
    Vec2 m_clipMax{0.0f};

    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    struct Batch {
        std::uint32_t texture;
        int first;
        int count;
    };
    std::vector<Vertex> m_vertices;
    std::vector<Batch> m_batches;
    std::uint32_t m_program = 0, m_vao = 0, m_vbo = 0, m_white = 0;
    int m_matrixUniform = -1;
};

}  // namespace engine::detail

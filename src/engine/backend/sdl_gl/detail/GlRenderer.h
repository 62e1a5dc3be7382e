#pragma once
// A 2D batch renderer on OpenGL 3.3 core: textured, coloured quads in screen pixels (origin top left, y down),
// drawn in the order added with alpha blending. Private to the window backend.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::detail {

struct QuadCorners {
    Vec2 pos[4];    ///< top left, top right, bottom right, bottom left (pixels)
    Vec2 uv[4];     ///< texture coordinates in the same order
    Color color[4]; ///< straight-alpha vertex colours in the same order
};

class GlRenderer {
public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Compiles the shader and makes the buffers; needs a current GL context. False (error logged) on failure.
    bool Init();

    /// Starts a new frame of `width` x `height` pixels; the previous frame's quads are dropped.
    void Begin(int width, int height);
    void Add(const QuadCorners& quad, std::uint32_t texture);
    /// An axis-aligned quad with one colour.
    void AddRect(Vec2 topLeft, Vec2 bottomRight, Vec2 uvTopLeft, Vec2 uvBottomRight, Color color,
                 std::uint32_t texture);
    /// Draws the frame's quads into the bound framebuffer (cleared first). Can run again to redraw the
    /// same pixels.
    void Draw();

    /// Reads the drawn frame back as RGB rows, top row first.
    std::vector<std::uint8_t> ReadPixels() const;
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    /// A 1x1 white texture: plain colour fills.
    std::uint32_t WhiteTexture() const { return m_white; }
    /// Uploads straight-alpha RGBA8 pixels (row 0 at the top) as a filtered, mip-mapped texture.
    static std::uint32_t CreateTexture(int width, int height, const std::uint8_t* rgba);

private:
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
    int m_width = 0, m_height = 0;
    std::uint32_t m_program = 0, m_vao = 0, m_vbo = 0, m_white = 0;
    int m_screenUniform = -1;
};

}  // namespace engine::detail

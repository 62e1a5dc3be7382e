/*
 * Quads come in through AddRect or Add, are cut against the clip rect on the CPU, and end up as
 * plain triangles in one vertex list, with a second list beside it of runs that share a texture.
 * Flush uploads the vertices in one go, draws the runs in order and empties both lists. Init has
 * to succeed first: without a program Flush throws the quads away. Clipping happens as a quad is
 * added, so changing the clip rect needs no flush. LinkProgram stands apart from the class and
 * also serves the skinning pass.
 */
#include "engine/backend/sdl_gl/detail/GlRenderer.h"

#include <algorithm>
#include <cstddef>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"

namespace engine::detail {

namespace {

// The three attribute locations must match the pointers set up in Init.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPos, 0.0, 1.0);
}
)";

// Texture and vertex colour multiply, so the 1x1 white texture leaves the vertex colour unchanged.
const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

// Returns a shader the caller must delete, or 0 after logging the driver's message; `what` only
// serves that message.
GLuint Compile(GLenum kind, const char* source, const char* what) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        log::Error(std::string("GlRenderer: the ") + what + " shader does not compile: " + text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::uint32_t LinkProgram(const char* vertexSource, const char* fragmentSource, const char* what,
                          std::span<const char* const> feedback) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, what);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, what);
    // Both stages are compiled before either is checked, so one run logs the errors of both. GL
    // ignores neither half here: whichever did compile has to be deleted by hand.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // The captured outputs take effect at link time, so they have to be named before
    // glLinkProgram.
    if (!feedback.empty())
        glTransformFeedbackVaryings(program, static_cast<GLsizei>(feedback.size()), feedback.data(), GL_INTERLEAVED_ATTRIBS);
    glLinkProgram(program);
    // An attached shader is only marked for deletion; it goes away with the program, so the
    // program is all that is left to own.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        log::Error(std::string("GlRenderer: the ") + what + " shader program does not link: " + text);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Needs the GL context current if Init made anything; the zero checks let an object that was never
// initialised go without a GL call.
GlRenderer::~GlRenderer() {
    if (m_program) glDeleteProgram(m_program);
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
    if (m_white) glDeleteTextures(1, &m_white);
}

bool GlRenderer::Init() {
    m_program = LinkProgram(kVertexShader, kFragmentShader, "2D");
    if (!m_program) return false;
    m_matrixUniform = glGetUniformLocation(m_program, "uMatrix");
    glUseProgram(m_program);
    // glUniform1i writes to the program in use, hence glUseProgram above. Unit 0 is the one Flush
    // activates before it binds a texture.
    glUniform1i(glGetUniformLocation(m_program, "uTexture"), 0);

    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glBindVertexArray(m_vao);
    // Each attribute pointer remembers the buffer bound at the time of the call, so the buffer is
    // bound first even though it has no storage until Flush.
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    m_white = CreateTexture(1, 1, white);
    return true;
}

// The corners may come in any order: (10, 50) and (40, 20) become min (10, 20) and max (40, 50).
// Quads already gathered keep the cut they had.
void GlRenderer::SetClip(Vec2 min, Vec2 max) {
    m_clipped = true;
    m_clipMin = glm::min(min, max);
    m_clipMax = glm::max(min, max);
}

void GlRenderer::Add(const QuadCorners& q, std::uint32_t texture) {
    if (!m_clipped) {
        AddUnclipped(q, texture);
        return;
    }
    Vec2 lo = q.pos[0], hi = q.pos[0];
    for (const Vec2& p : q.pos) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The bounds are compared with equality, so a quad that merely touches the clip edge is
    // dropped too.
    if (hi.x <= m_clipMin.x || hi.y <= m_clipMin.y || lo.x >= m_clipMax.x || lo.y >= m_clipMax.y) return;
    const bool inside = lo.x >= m_clipMin.x && lo.y >= m_clipMin.y && hi.x <= m_clipMax.x && hi.y <= m_clipMax.y;
    // Axis-aligned: corners 0-1 and 3-2 share a y, corners 0-3 and 1-2 share an x.
    const bool aligned = q.pos[0].y == q.pos[1].y && q.pos[3].y == q.pos[2].y && q.pos[0].x == q.pos[3].x &&
                         q.pos[1].x == q.pos[2].x;
    // Besides sparing untouched quads the work, this keeps zero-width and zero-height quads away
    // from the divisions below.
    if (inside || !aligned || hi.x - lo.x <= 0.0f || hi.y - lo.y <= 0.0f) {
        AddUnclipped(q, texture);
        return;
    }
    // Cut in the quad's own parameters: s runs from corner 0 to corner 1, t from corner 0 to corner 3.
    const float x0 = q.pos[0].x, x1 = q.pos[1].x, y0 = q.pos[0].y, y3 = q.pos[3].y;
    // Gives the share of the way from `from` to `to`. With x0 = 10, x1 = 50 and a clip from 20 to
    // 40, s0 is 10/40 = 0.25 and s1 is 30/40 = 0.75, so a u running from 0 to 1 is cut to 0.25 to
    // 0.75. A mirrored quad (x1 < x0) works too, as both differences change sign.
    auto param = [](float v, float from, float to) { return (v - from) / (to - from); };
    float s0 = param(std::clamp(x0, m_clipMin.x, m_clipMax.x), x0, x1);
    float s1 = param(std::clamp(x1, m_clipMin.x, m_clipMax.x), x0, x1);
    float t0 = param(std::clamp(y0, m_clipMin.y, m_clipMax.y), y0, y3);
    float t1 = param(std::clamp(y3, m_clipMin.y, m_clipMax.y), y0, y3);
    // Bilinear blend of one corner array: along 0-1 and 3-2 by s, then between those two by t.
    // Positions, uvs and colours share it, so they stay in step.
    auto lerpCorner = [&q](float s, float t, auto member) {
        const auto a = q.*member;
        return (a[0] * (1.0f - s) + a[1] * s) * (1.0f - t) + (a[3] * (1.0f - s) + a[2] * s) * t;
    };
    QuadCorners cut;
    // Read in pairs, these are the cut corners in the usual order: (s0, t0), (s1, t0), (s1, t1),
    // (s0, t1).
    const float ss[4] = {s0, s1, s1, s0}, ts[4] = {t0, t0, t1, t1};
    for (int i = 0; i < 4; ++i) {
        cut.pos[i] = lerpCorner(ss[i], ts[i], &QuadCorners::pos);
        cut.uv[i] = lerpCorner(ss[i], ts[i], &QuadCorners::uv);
        cut.color[i] = lerpCorner(ss[i], ts[i], &QuadCorners::color);
    }
    AddUnclipped(cut, texture);
}

// Only neighbours in the list share a batch, because merging across another texture would change
// what overlaps what. Textures A, A, B, A give three batches, as first and count: (0, 12), (12,
// 6), (18, 6).
void GlRenderer::AddUnclipped(const QuadCorners& q, std::uint32_t texture) {
    if (m_batches.empty() || m_batches.back().texture != texture)
        m_batches.push_back({texture, static_cast<int>(m_vertices.size()), 0});
    // Two triangles: 0-1-2 and 0-2-3.
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i : kOrder)
        m_vertices.push_back({q.pos[i].x, q.pos[i].y, q.uv[i].x, q.uv[i].y, q.color[i].r, q.color[i].g,
                              q.color[i].b, q.color[i].a});
    m_batches.back().count += 6;
}

// Fills the corners clockwise from the top left and goes through Add, so the clip rect applies
// here as well.
void GlRenderer::AddRect(Vec2 tl, Vec2 br, Vec2 uvTl, Vec2 uvBr, Color color, std::uint32_t texture) {
    QuadCorners q;
    q.pos[0] = tl;
    q.pos[1] = {br.x, tl.y};
    q.pos[2] = br;
    q.pos[3] = {tl.x, br.y};
    q.uv[0] = uvTl;
    q.uv[1] = {uvBr.x, uvTl.y};
    q.uv[2] = uvBr;
    q.uv[3] = {uvTl.x, uvBr.y};
    for (Color& c : q.color) c = color;
    Add(q, texture);
}

// glm matrices are indexed column first, so m[3] is the translation. For 800x600, pixel (0, 0)
// lands on (-1, 1), (400, 300) on (0, 0) and (800, 600) on (1, -1). Sizes below 1 count as 1,
// which avoids dividing by zero.
Mat4 GlRenderer::PixelsToClip(float width, float height) {
    Mat4 m(1.0f);
    m[0][0] = 2.0f / std::max(width, 1.0f);
    m[1][1] = -2.0f / std::max(height, 1.0f);
    m[3][0] = -1.0f;
    m[3][1] = 1.0f;
    return m;
}

// Both lists are emptied together because the batches hold positions in the vertex list; their
// memory is kept for the next quads.
void GlRenderer::Discard() {
    m_vertices.clear();
    m_batches.clear();
}

void GlRenderer::Flush(const Mat4& pixelsToClip, bool depthTest) {
    if (m_vertices.empty() || !m_program) {
        Discard();
        return;
    }
    // A mirrored quad winds the other way round, and culling could make it vanish.
    glDisable(GL_CULL_FACE);
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Straight alpha for colour; the stored alpha stays meaningful for a later read-back.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_program);
    glUniformMatrix4fv(m_matrixUniform, 1, GL_FALSE, glm::value_ptr(pixelsToClip));
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& b : m_batches) {
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
    }
    glBindVertexArray(0);
    // glClear and later draws obey the depth mask, so leaving it off would stop them from writing
    // depth. Blending, culling and the depth test are left as set above.
    glDepthMask(GL_TRUE);
    Discard();
}

// The caller owns the texture, which is left bound to the active unit. Row 0 of the pixels sits at
// v = 0.
std::uint32_t GlRenderer::CreateTexture(int width, int height, const std::uint8_t* rgba) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The minifying filter below reads the mip levels, and GL treats the texture as incomplete
    // without them; they are built from level 0, so the upload comes first.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

}  // namespace engine::detail

#include "engine/backend/sdl_gl/detail/GlRenderer.h"

#include <algorithm>
#include <cstddef>

#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace engine::detail {

namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        log::Error(std::string("GlRenderer: shader does not compile: ") + text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlRenderer::~GlRenderer() {
    if (m_program) glDeleteProgram(m_program);
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
    if (m_white) glDeleteTextures(1, &m_white);
}

bool GlRenderer::Init() {
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return false;
    m_program = glCreateProgram();
    glAttachShader(m_program, vs);
    glAttachShader(m_program, fs);
    glLinkProgram(m_program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetProgramInfoLog(m_program, sizeof text, nullptr, text);
        log::Error(std::string("GlRenderer: shader program does not link: ") + text);
        return false;
    }
    m_screenUniform = glGetUniformLocation(m_program, "uScreen");
    glUseProgram(m_program);
    glUniform1i(glGetUniformLocation(m_program, "uTexture"), 0);

    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    m_white = CreateTexture(1, 1, white);
    return true;
}

void GlRenderer::Begin(int width, int height) {
    m_width = width;
    m_height = height;
    m_vertices.clear();
    m_batches.clear();
}

void GlRenderer::Add(const QuadCorners& q, std::uint32_t texture) {
    if (m_batches.empty() || m_batches.back().texture != texture)
        m_batches.push_back({texture, static_cast<int>(m_vertices.size()), 0});
    // Two triangles: 0-1-2 and 0-2-3.
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i : kOrder)
        m_vertices.push_back({q.pos[i].x, q.pos[i].y, q.uv[i].x, q.uv[i].y, q.color[i].r, q.color[i].g,
                              q.color[i].b, q.color[i].a});
    m_batches.back().count += 6;
}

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

void GlRenderer::Draw() {
    glViewport(0, 0, m_width, m_height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (m_vertices.empty() || !m_program) return;
    glEnable(GL_BLEND);
    // Straight alpha for colour; the stored alpha stays meaningful for a later read-back.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_program);
    glUniform2f(m_screenUniform, static_cast<float>(m_width), static_cast<float>(m_height));
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& b : m_batches) {
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
    }
}

std::vector<std::uint8_t> GlRenderer::ReadPixels() const {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(m_width) * m_height * 3);
    if (rows.empty()) return rows;
    std::vector<std::uint8_t> raw(rows.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, m_width, m_height, GL_RGB, GL_UNSIGNED_BYTE, raw.data());
    // GL's rows start at the bottom; image files start at the top.
    const std::size_t stride = static_cast<std::size_t>(m_width) * 3;
    for (int y = 0; y < m_height; ++y)
        std::copy_n(&raw[(m_height - 1 - y) * stride], stride, &rows[y * stride]);
    return rows;
}

std::uint32_t GlRenderer::CreateTexture(int width, int height, const std::uint8_t* rgba) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

}  // namespace engine::detail

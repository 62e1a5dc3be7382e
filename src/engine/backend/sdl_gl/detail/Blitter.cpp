#include "engine/backend/sdl_gl/detail/Blitter.h"

#include <epoxy/gl.h>

#include "engine/backend/sdl_gl/detail/GlRenderer.h"
#include "engine/backend/sdl_gl/detail/GlResources.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine::detail {

namespace {

// Two triangles over the whole target from gl_VertexID; uv 0..1 with v up, as the textures' rows run.
const char* const kFullVertexShader = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1));
    vUv = corners[gl_VertexID];
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kCopyFragmentShader = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
out vec4 outColor;
void main() { outColor = texture(uSource, vUv); }
)";

// The stamp covers the part of the target around 0.5 + st.xy of size st.zw; inside it the tinted stamp lies
// over what the blend texture holds, by the stamp's alpha.
const char* const kStampFragmentShader = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uStamp;
uniform sampler2D uBlend;
uniform bool uHasBlend;
uniform vec4 uSt;
uniform vec4 uColor;
out vec4 outColor;
void main() {
    vec4 under = uHasBlend ? texture(uBlend, vUv) : vec4(0.0);
    if (uSt.z == 0.0 || uSt.w == 0.0) {
        outColor = under;
        return;
    }
    vec2 s = (vUv - (vec2(0.5) + uSt.xy)) / uSt.zw + vec2(0.5);
    if (s.x < 0.0 || s.x > 1.0 || s.y < 0.0 || s.y > 1.0) {
        outColor = under;
        return;
    }
    vec4 stamp = texture(uStamp, s) * uColor;
    outColor = vec4(stamp.rgb * stamp.a + under.rgb * (1.0 - stamp.a), stamp.a + under.a * (1.0 - stamp.a));
}
)";

/// Binds the target's framebuffer over its whole size with nothing but plain writes.
GpuTarget* Begin(GlResources& resources, RenderTexture& target) {
    GpuTarget* t = resources.Target(target);
    if (!t) return nullptr;
    t->rendered = true;  // a clear or a stamp is a picture ReadPixels gives back
    t->picture = 0;      // and no camera's view any more
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
    glViewport(0, 0, t->width, t->height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    return t;
}

}  // namespace

Blitter::~Blitter() {
    if (m_copyProgram) glDeleteProgram(m_copyProgram);
    if (m_stampProgram) glDeleteProgram(m_stampProgram);
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
}

bool Blitter::Init() {
    m_copyProgram = LinkProgram(kFullVertexShader, kCopyFragmentShader, "blit copy");
    m_stampProgram = LinkProgram(kFullVertexShader, kStampFragmentShader, "blit stamp");
    glGenVertexArrays(1, &m_vao);
    return m_copyProgram != 0 && m_stampProgram != 0 && m_vao != 0;
}

bool Blitter::Blit(GlResources& resources, Texture& source, RenderTexture& target, const Material* material) {
    const bool stamp = material && material->GetShader()->Kind() == ShaderKind::Stamp;
    if (material && !stamp && !m_warnedShader) {
        m_warnedShader = true;
        log::Warning("Blit: shader " + material->GetShader()->Name() + " has no blit pass; the source is copied.");
    }
    std::shared_ptr<Texture> blend = stamp ? material->GetTexture("_BlendTex") : nullptr;
    if (blend.get() == static_cast<Texture*>(&target)) {
        log::Error("Blit: render texture '" + target.name +
                   "' is both the target and the \"_BlendTex\" it is blended with; nothing drawn.");
        return false;
    }
    // Sources first: making a GPU copy may bind framebuffers of its own.
    bool bottomUp = true;
    const std::uint32_t sourceGl = resources.TextureFor(source, bottomUp);
    const std::uint32_t blendGl = blend ? resources.TextureFor(*blend, bottomUp) : 0;
    if (!sourceGl || (blend && !blendGl)) return false;
    if (!Begin(resources, target)) return false;
    const std::uint32_t program = stamp ? m_stampProgram : m_copyProgram;
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sourceGl);
    if (stamp) {
        glUniform1i(glGetUniformLocation(program, "uStamp"), 0);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, blendGl);
        glUniform1i(glGetUniformLocation(program, "uBlend"), 1);
        glUniform1i(glGetUniformLocation(program, "uHasBlend"), blendGl != 0 ? 1 : 0);
        const Vec4 st = material->GetVector("_Texture_ST");
        const Color color = material->GetColor("_Color");
        glUniform4f(glGetUniformLocation(program, "uSt"), st.x, st.y, st.z, st.w);
        glUniform4f(glGetUniformLocation(program, "uColor"), color.r, color.g, color.b, color.a);
        glActiveTexture(GL_TEXTURE0);
    } else {
        glUniform1i(glGetUniformLocation(program, "uSource"), 0);
    }
    glBindVertexArray(m_vao);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

bool Blitter::Clear(GlResources& resources, RenderTexture& target, const Color& color) {
    if (!Begin(resources, target)) return false;
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

}  // namespace engine::detail

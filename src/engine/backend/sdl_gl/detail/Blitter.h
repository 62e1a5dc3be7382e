#pragma once
// Full-picture passes into render textures: a plain copy, the stamp shader ("Engine/Stamp", Shader.h) and a
// colour clear. Private to the window backend; needs the GL context current.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {
class Material;
class RenderTexture;
class Texture;
}  // namespace engine

namespace engine::detail {

class GlResources;

class Blitter {
public:
    Blitter() = default;
    ~Blitter();
    Blitter(const Blitter&) = delete;
    Blitter& operator=(const Blitter&) = delete;

    /// Compiles the two programs; false (error logged) when GL refuses them.
    bool Init();

    /// `source` over the whole of `target`: a copy, or through `material` when its shader is "Engine/Stamp"
    /// (another shader copies, with a warning once). False (error logged) when the stamp's "_BlendTex" is the
    /// target, or when a texture has no GPU copy.
    bool Blit(GlResources& resources, Texture& source, RenderTexture& target, const Material* material);
    bool Clear(GlResources& resources, RenderTexture& target, const Color& color);

private:
    std::uint32_t m_copyProgram = 0, m_stampProgram = 0, m_vao = 0;
    bool m_warnedShader = false;
};

}  // namespace engine::detail

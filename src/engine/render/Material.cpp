/*
 * Sets up a material's shader and starting property values, and answers queries that span its
 * property lists. The constructor makes sure there is a shader and then runs SetDefaults, which
 * fills in properties by shader kind. SetShader refuses null, so the other methods use m_shader
 * without checking it.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Splits 0xRRGGBB into channels of 0..1 with alpha 1: 0xA9C4DE gives 169/255, 196/255 and 222/255,
// about (0.66, 0.77, 0.87).
Color Hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f};
}

}  // namespace

Material::Material(std::shared_ptr<const Shader> shader) : m_shader(std::move(shader)) {
    if (!m_shader) {
        log::Warning("Material: no shader given; " + Shader::Default()->Name() + " used.");
        m_shader = Shader::Default();
    }
    // Must follow the null check, because it reads the shader's kind.
    SetDefaults();
}

void Material::SetDefaults() {
    switch (m_shader->Kind()) {
        case ShaderKind::Lit:
        case ShaderKind::Unlit:
        case ShaderKind::Transparent:
        case ShaderKind::Particles:
            SetColor("_BaseColor", Color(1.0f));
            break;
        case ShaderKind::Voxel:
            SetColor("ColorStart", Color(1.0f));
            // The look a voxel blends to as "Transition" goes to 1: a cool, pale grey-blue.
            SetColor("ColorEnd", Hex(0xA9C4DE));
            SetFloat("Transition", 0.0f);
            break;
        case ShaderKind::Gradient:
            SetInt("_Colors", 0);
            SetInt("_Alphas", 0);
            break;
        case ShaderKind::SkyboxGradient:
            SetColor("_TopColor", Hex(0x7EC8F8));
            SetColor("_BottomColor", Hex(0xDDF1FF));
            break;
        case ShaderKind::Stamp:
            SetColor("_Color", Color(1.0f));
            SetVector("_Texture_ST", Vec4(0.0f, 0.0f, 1.0f, 1.0f));
            break;
    }
}

void Material::SetShader(std::shared_ptr<const Shader> shader) {
    if (!shader) {
        log::Warning("Material '" + name + "': a null shader is refused; it keeps " + m_shader->Name() + ".");
        return;
    }
    // SetDefaults is not run again, so a property that only the new shader reads gives zero until
    // it is set.
    m_shader = std::move(shader);
}

// 0 counts as a set queue; negative values fall back to the shader's.
int Material::RenderQueue() const { return m_renderQueue >= 0 ? m_renderQueue : m_shader->RenderQueue(); }

// Looks through all five lists whatever the value's type. A texture set to null keeps its slot and
// still counts as present.
bool Material::HasProperty(int id) const {
    auto has = [id](const auto& slots) {
        return std::any_of(slots.begin(), slots.end(), [id](const auto& s) { return s.id == id; });
    };
    return has(m_colors) || has(m_floats) || has(m_ints) || has(m_vectors) || has(m_textures);
}

}  // namespace engine

#pragma once
// A material: a shader (Shader.h lists them and the properties each reads) and named property values:
// colours, floats, ints, vectors and textures. Renderers share materials by pointer; a change to a shared
// material shows on every renderer that uses it (Renderer::GetMaterial gives a renderer a copy of its own).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SharedFieldType.h"
#include "engine/render/Shader.h"

namespace engine {

class Texture;

class Material {
public:
    /// A material on `shader` with the shader's default properties; a null shader uses Shader::Default()
    /// with a warning.
    explicit Material(std::shared_ptr<const Shader> shader = Shader::Default());
    /// A copy: same shader, name and property values (textures shared).
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    std::string name;

    const std::shared_ptr<const Shader>& GetShader() const { return m_shader; }
    /// Null is refused with a warning (the shader stays). Properties stay as they are.
    void SetShader(std::shared_ptr<const Shader> shader);

    /// Where it draws: the shader's queue unless set (-1 goes back to the shader's).
    int RenderQueue() const;
    void SetRenderQueue(int queue) { m_renderQueue = queue; }

    /// True when the property was set (or is one of the shader's defaults).
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
    bool HasProperty(int id) const;

    // Reads of a property that was never set give zero (a null texture).
    void SetColor(std::string_view name, const Color& value) { Set(m_colors, name, value); }
    void SetColor(int id, const Color& value) { Set(m_colors, id, value); }
    Color GetColor(std::string_view name) const { return Get(m_colors, Shader::PropertyToID(name), Color(0.0f)); }
    Color GetColor(int id) const { return Get(m_colors, id, Color(0.0f)); }
    void SetFloat(std::string_view name, float value) { Set(m_floats, name, value); }
    void SetFloat(int id, float value) { Set(m_floats, id, value); }
    float GetFloat(std::string_view name) const { return Get(m_floats, Shader::PropertyToID(name), 0.0f); }
    float GetFloat(int id) const { return Get(m_floats, id, 0.0f); }
    void SetInt(std::string_view name, int value) { Set(m_ints, name, value); }
    void SetInt(int id, int value) { Set(m_ints, id, value); }
    int GetInt(std::string_view name) const { return Get(m_ints, Shader::PropertyToID(name), 0); }
    int GetInt(int id) const { return Get(m_ints, id, 0); }
    void SetVector(std::string_view name, const Vec4& value) { Set(m_vectors, name, value); }
    void SetVector(int id, const Vec4& value) { Set(m_vectors, id, value); }
    Vec4 GetVector(std::string_view name) const { return Get(m_vectors, Shader::PropertyToID(name), Vec4(0.0f)); }
    Vec4 GetVector(int id) const { return Get(m_vectors, id, Vec4(0.0f)); }
    /// Null clears the texture.
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) { Set(m_textures, name, std::move(texture)); }
    void SetTexture(int id, std::shared_ptr<Texture> texture) { Set(m_textures, id, std::move(texture)); }
    std::shared_ptr<Texture> GetTexture(std::string_view name) const {
        return Get(m_textures, Shader::PropertyToID(name), std::shared_ptr<Texture>());
    }
    std::shared_ptr<Texture> GetTexture(int id) const { return Get(m_textures, id, std::shared_ptr<Texture>()); }

private:
    template <class V>
    struct Slot {
        int id;
        std::string name;
        V value;
    };
    template <class V>
    static void Set(std::vector<Slot<V>>& slots, std::string_view name, V value) {
        const int id = Shader::PropertyToID(name);
        for (auto& s : slots)
            if (s.id == id) {
                s.value = std::move(value);
                return;
            }
        slots.push_back({id, std::string(name), std::move(value)});
    }
    template <class V>
    static void Set(std::vector<Slot<V>>& slots, int id, V value) {
        for (auto& s : slots)
            if (s.id == id) {
                s.value = std::move(value);
                return;
            }
        slots.push_back({id, {}, std::move(value)});
    }
    template <class V>
    static V Get(const std::vector<Slot<V>>& slots, int id, V fallback) {
        for (const auto& s : slots)
            if (s.id == id) return s.value;
        return fallback;
    }
    void SetDefaults();

    std::shared_ptr<const Shader> m_shader;
    int m_renderQueue = -1;
    std::vector<Slot<Color>> m_colors;
    std::vector<Slot<float>> m_floats;
    std::vector<Slot<int>> m_ints;
    std::vector<Slot<Vec4>> m_vectors;
    std::vector<Slot<std::shared_ptr<Texture>>> m_textures;
};

/// A renderer's materials are shared by its copies; content names them by asset key.
template <>
struct FieldTypeTrait<std::shared_ptr<Material>> : SharedPtrFieldTrait<Material> {};

}  // namespace engine

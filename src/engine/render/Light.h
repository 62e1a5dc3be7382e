#pragma once
// A light. The window backend lights with one directional light (the render settings' sun when set, else the
// brightest enabled directional light) plus the ambient colour; point and spot lights are kept as data.
#include <cstdint>

#include "engine/core/FieldType.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderSystem;

enum class LightType : std::uint8_t { Directional, Point, Spot };
enum class LightShadows : std::uint8_t { None, Hard, Soft };

template <>
struct EnumNames<LightType> {
    static std::span<const EnumName> Get();
};
template <>
struct EnumNames<LightShadows> {
    static std::span<const EnumName> Get();
};

/// What lightmap baking left for a light.
struct LightBakingOutput {
    bool isBaked = false;
    int lightmapBakeType = 4;    ///< 1 baked, 2 mixed, 4 real time
    int mixedLightingMode = 0;   ///< 0 indirect only, 1 shadow mask, 2 subtractive
    int occlusionMaskChannel = -1;
    int probeOcclusionLightIndex = -1;

    static void Describe(TypeBuilder<LightBakingOutput>& t);
    friend bool operator==(const LightBakingOutput&, const LightBakingOutput&) = default;
};

class Light final : public Component {
public:
    static void Describe(TypeBuilder<Light>& t);

    LightType Type() const { return m_type; }
    void SetType(LightType type) { m_type = type; }
    /// Display-space colour; default white.
    Color GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    /// Default 1.
    float Intensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity; }
    LightShadows Shadows() const { return m_shadows; }
    void SetShadows(LightShadows shadows) { m_shadows = shadows; }
    /// Point and spot lights: how far they reach, in world units; default 10.
    float Range() const { return m_range; }
    void SetRange(float range) { m_range = range; }
    /// Spot lights: the cone's full angle in degrees; default 30.
    float SpotAngle() const { return m_spotAngle; }
    void SetSpotAngle(float degrees) { m_spotAngle = degrees; }
    const LightBakingOutput& BakingOutput() const { return m_bakingOutput; }
    void SetBakingOutput(const LightBakingOutput& output) { m_bakingOutput = output; }

    /// The direction the light travels: the object's forward.
    Vec3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    LightType m_type = LightType::Directional;
    Color m_color{1.0f};
    float m_intensity = 1.0f;
    LightShadows m_shadows = LightShadows::None;
    float m_range = 10.0f;
    float m_spotAngle = 30.0f;
    LightBakingOutput m_bakingOutput;
    RenderSystem* m_system = nullptr;
};

}  // namespace engine

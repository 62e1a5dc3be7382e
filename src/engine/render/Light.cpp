/*
 * Registers the field and enum names of lights and keeps the render system informed of which
 * lights are enabled. OnEnable looks the system up and adds the light; OnDisable takes it out
 * again through the pointer OnEnable stored.
 */
#include "engine/render/Light.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"

namespace engine {

// The numbers must match the enumerator order of LightType. The array is static because the
// returned span only points at it.
std::span<const EnumName> EnumNames<LightType>::Get() {
    static constexpr EnumName kNames[] = {{0, "Directional"}, {1, "Point"}, {2, "Spot"}};
    return kNames;
}

std::span<const EnumName> EnumNames<LightShadows>::Get() {
    static constexpr EnumName kNames[] = {{0, "None"}, {1, "Hard"}, {2, "Soft"}};
    return kNames;
}

void LightBakingOutput::Describe(TypeBuilder<LightBakingOutput>& t) {
    t.Name("Engine.LightBakingOutput");
    t.Field("isBaked", &LightBakingOutput::isBaked);
    t.Field("lightmapBakeType", &LightBakingOutput::lightmapBakeType);
    t.Field("mixedLightingMode", &LightBakingOutput::mixedLightingMode);
    t.Field("occlusionMaskChannel", &LightBakingOutput::occlusionMaskChannel);
    t.Field("probeOcclusionLightIndex", &LightBakingOutput::probeOcclusionLightIndex);
}

// m_system is not described: it is a run-time link that OnEnable fills in.
void Light::Describe(TypeBuilder<Light>& t) {
    t.Name("Engine.Light").Base<Component>();
    t.Field("m_type", &Light::m_type);
    t.Field("m_color", &Light::m_color);
    t.Field("m_intensity", &Light::m_intensity);
    t.Field("m_shadows", &Light::m_shadows);
    t.Field("m_range", &Light::m_range);
    t.Field("m_spotAngle", &Light::m_spotAngle);
    t.Field("m_bakingOutput", &Light::m_bakingOutput);
}

Vec3 Light::Direction() const { return GetTransform().Forward(); }

void Light::OnEnable() {
    m_system = &Rt().Get<RenderSystem>();
    m_system->Add(*this);
}

void Light::OnDisable() {
    // Null until the first OnEnable, in which case there is nothing to remove.
    if (m_system) m_system->Remove(*this);
}

}  // namespace engine

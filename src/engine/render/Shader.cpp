/*
 * Keeps one table of the built-in shaders, built on the first call and handed out as shared
 * pointers to const, and turns property names into ids. Find walks that table for an exact match
 * and Default takes its first entry, so the order of the entries matters.
 */
#include "engine/render/Shader.h"

namespace engine {

Shader::Shader(std::string name, ShaderKind kind, int renderQueue)
    : m_name(std::move(name)), m_kind(kind), m_renderQueue(renderQueue) {}

const std::vector<std::shared_ptr<const Shader>>& Shader::BuiltIn() {
    static const std::vector<std::shared_ptr<const Shader>> shaders = {
        std::make_shared<const Shader>("Engine/Lit", ShaderKind::Lit, kRenderQueueGeometry),
        std::make_shared<const Shader>("Engine/Unlit", ShaderKind::Unlit, kRenderQueueGeometry),
        std::make_shared<const Shader>("Engine/Transparent", ShaderKind::Transparent, kRenderQueueTransparent),
        std::make_shared<const Shader>("Engine/Voxel", ShaderKind::Voxel, kRenderQueueGeometry),
        std::make_shared<const Shader>("Engine/Gradient", ShaderKind::Gradient, kRenderQueueTransparent),
        std::make_shared<const Shader>("Engine/Particles", ShaderKind::Particles, kRenderQueueTransparent),
        std::make_shared<const Shader>("Engine/Skybox/Gradient", ShaderKind::SkyboxGradient, kRenderQueueBackground),
        std::make_shared<const Shader>("Engine/Stamp", ShaderKind::Stamp, kRenderQueueTransparent),
    };
    return shaders;
}

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
    for (const auto& s : BuiltIn())
        if (s->Name() == name) return s;
    return nullptr;
}

// Engine/Lit must stay the first entry of BuiltIn, or every fallback changes with it.
std::shared_ptr<const Shader> Shader::Default() { return BuiltIn().front(); }

int Shader::PropertyToID(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        // The cast keeps ids equal where char is signed: byte 0xE9 would otherwise widen to
        // 0xFFFFFFE9 and flip the upper bits too.
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    // Hashes of 2^31 and above come out negative, so a negative id is valid.
    return static_cast<int>(h);
}

}  // namespace engine

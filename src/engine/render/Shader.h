#pragma once
// The shaders the window backend draws with, by name, and the properties each reads. Materials pick one by
// name (Shader::Find); properties are set on the material by name or by id (PropertyToID).
//
//   "Engine/Lit"         one directional light, ambient and fog; colour = "_BaseColor" x vertex colour x
//                        "_BaseMap". A "_BaseColor" alpha below 1 draws it blended, after the opaque ones.
//   "Engine/Unlit"       colour = "_BaseColor" x vertex colour x "_BaseMap"; fog applies. Alpha as Lit.
//   "Engine/Transparent" as Unlit, always blended, no depth write.
//   "Engine/Voxel"       lit; colour = mix("ColorStart", "ColorEnd", "Transition") x vertex colour.
//   "Engine/Gradient"    unlit; a gradient along the mesh's texture x coordinate from up to eight colour keys
//                        ("_Color0".."_Color7" at "_ColorTime0"..) and eight alpha keys ("_Alpha0".. at
//                        "_AlphaTime0"..), "_Colors" and "_Alphas" of them used (a time below 0 is unused).
//   "Engine/Particles"   camera-facing particles: "_BaseColor" x the particle's colour x a soft round dot
//                        (or "_BaseMap"); blended, no depth write.
//   "Engine/Skybox/Gradient"  the background: "_TopColor" at the top of the view to "_BottomColor" at its
//                        bottom.
//   "Engine/Stamp"       for blits into a render texture (RenderSystem::Blit): the stamp "_RenderTex" tinted by
//                        "_Color", placed by "_Texture_ST" (x, y: its centre's offset from the target's centre;
//                        z, w: its size; all as fractions of the target), laid by its alpha over "_BlendTex",
//                        which the blit must not write. Outside the stamp the result is "_BlendTex". A mesh
//                        drawn with it draws as Lit.
// Shaders with skinned meshes skin on the GPU; every shader takes vertex colours.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class ShaderKind : std::uint8_t { Lit, Unlit, Transparent, Voxel, Gradient, Particles, SkyboxGradient, Stamp };

/// Where a material draws in a camera's pass; lower first.
enum RenderQueue : int {
    kRenderQueueBackground = 1000,
    kRenderQueueGeometry = 2000,
    kRenderQueueTransparent = 3000,
};

class Shader {
public:
    Shader(std::string name, ShaderKind kind, int renderQueue);

    const std::string& Name() const { return m_name; }
    ShaderKind Kind() const { return m_kind; }
    int RenderQueue() const { return m_renderQueue; }
    /// Always blended (transparent, particles).
    bool IsTransparent() const { return m_renderQueue >= kRenderQueueTransparent; }

    /// The built-in shader of that name; null when there is none (the caller logs).
    static std::shared_ptr<const Shader> Find(std::string_view name);
    /// "Engine/Lit": what a material without a usable shader draws with.
    static std::shared_ptr<const Shader> Default();
    /// Every built-in shader.
    static const std::vector<std::shared_ptr<const Shader>>& BuiltIn();
    /// The id of a property name: the same for the same name in every run (32-bit FNV-1a).
    static int PropertyToID(std::string_view name);

private:
    std::string m_name;
    ShaderKind m_kind;
    int m_renderQueue;
};

}  // namespace engine

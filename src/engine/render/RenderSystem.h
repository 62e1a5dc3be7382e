#pragma once
// The render data of a runtime (rt.Get<RenderSystem>()): the live cameras, renderers, lights, particle
// systems and line renderers (each registers itself while enabled on an active object), the render pipeline's
// settings, and the device that draws them. Without a device (headless runs and tests) nothing is drawn and
// nothing costs anything: on-demand renders and read-backs answer that there are no pixels.
//
// The window backend attaches itself as the device. It draws every frame in its Render stage (Backend.h);
// Camera::Render and ReadPixels reach it at once, inside the call.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class Camera;
class Light;
class LineRenderer;
class Material;
class ParticleSystem;
class RenderTexture;
class Renderer;
class Texture;
class Runtime;

/// What the window backend does for the render data.
class IRenderDevice {
public:
    virtual ~IRenderDevice() = default;
    /// Draws `camera` once now, into its target texture (or the screen when it has none).
    virtual void RenderCamera(Camera& camera) = 0;
    /// The texture's pixels, row by row from the bottom, 8 bits per channel; false when it holds none (never
    /// rendered, released).
    virtual bool ReadPixels(const RenderTexture& texture, std::vector<Color32>& out) = 0;
    /// Draws `source` over the whole of `target` now: through `material` (its shader reads the source as
    /// "_MainTex"), or as a plain copy when it is null. `source` must not be `target`. False when nothing was
    /// drawn.
    virtual bool Blit(Texture& source, RenderTexture& target, const Material* material) {
        (void)source, (void)target, (void)material;
        return false;
    }
    /// Sets every colour texel of `target` to `color` now (a depth buffer is left alone). False when it cannot.
    virtual bool ClearColor(RenderTexture& target, const Color& color) {
        (void)target, (void)color;
        return false;
    }
};

/// Settings of the render pipeline in use.
struct RenderPipelineSettings {
    /// World units from the camera within which shadows are drawn. The window backend draws no shadow maps
    /// (blob shadows are content), so this is kept for the game to set and read.
    float shadowDistance = 50.0f;
};

class RenderSystem {
public:
    explicit RenderSystem(Runtime& runtime);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    Runtime& Rt() const { return m_runtime; }

    /// The drawing device; null when nothing draws (headless).
    IRenderDevice* Device() const { return m_device; }
    void SetDevice(IRenderDevice* device) { m_device = device; }

    RenderPipelineSettings& Pipeline() { return m_pipeline; }

    /// The screen in pixels (the UI's screen size, which the backend sets).
    Vec2 ScreenSize() const;

    /// The first enabled camera tagged "MainCamera", in the order cameras were enabled; null when none.
    Camera* MainCamera() const;
    /// Enabled cameras on active objects, in the order they were enabled.
    const std::vector<Camera*>& Cameras() const { return m_cameras; }
    const std::vector<Renderer*>& Renderers() const { return m_renderers; }
    const std::vector<Light*>& Lights() const { return m_lights; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return m_particles; }
    const std::vector<LineRenderer*>& LineRenderers() const { return m_lines; }

    /// Draws `camera` now through the device; false (nothing happens) without one.
    bool Render(Camera& camera);
    /// The texture's pixels through the device; false without one or when it holds none.
    bool ReadPixels(const RenderTexture& texture, std::vector<Color32>& out);
    /// `source` drawn over `target` through the device (IRenderDevice::Blit); false without one, and (error in
    /// the log) when `source` is `target`: a pass never reads the texture it writes.
    bool Blit(Texture& source, RenderTexture& target, const Material* material = nullptr);
    /// The target's colour set to `color` through the device; false without one.
    bool ClearColor(RenderTexture& target, const Color& color);
    /// Frees the GPU copies that nothing uses any more. The backend frees them each frame anyway; this exists
    /// for callers that ask for it by name. Returns at once.
    void UnloadUnusedAssets() {}
    /// Seeds for particle systems with an automatic seed: a different one for each system, the same sequence
    /// in every run (the game's own random generator is left alone).
    std::uint32_t NextParticleSeed() { return ++m_particleSeeds * 2654435761u; }
    /// On-demand renders asked for so far (also without a device), for tests.
    std::uint64_t RenderRequests() const { return m_renderRequests; }

    // ---- registration (the components call these) ----
    void Add(Camera& c) { AddTo(m_cameras, &c); }
    void Remove(Camera& c) { RemoveFrom(m_cameras, &c); }
    void Add(Renderer& r) { AddTo(m_renderers, &r); }
    void Remove(Renderer& r) { RemoveFrom(m_renderers, &r); }
    void Add(Light& l) { AddTo(m_lights, &l); }
    void Remove(Light& l) { RemoveFrom(m_lights, &l); }
    void Add(ParticleSystem& p) { AddTo(m_particles, &p); }
    void Remove(ParticleSystem& p) { RemoveFrom(m_particles, &p); }
    void Add(LineRenderer& l) { AddTo(m_lines, &l); }
    void Remove(LineRenderer& l) { RemoveFrom(m_lines, &l); }

private:
    template <class T>
    static void AddTo(std::vector<T*>& list, T* item) {
        for (T* t : list)
            if (t == item) return;
        list.push_back(item);
    }
    template <class T>
    static void RemoveFrom(std::vector<T*>& list, T* item) {
        std::erase(list, item);
    }

    Runtime& m_runtime;
    IRenderDevice* m_device = nullptr;
    RenderPipelineSettings m_pipeline;
    std::vector<Camera*> m_cameras;
    std::vector<Renderer*> m_renderers;
    std::vector<Light*> m_lights;
    std::vector<ParticleSystem*> m_particles;
    std::vector<LineRenderer*> m_lines;
    std::uint64_t m_renderRequests = 0;
    std::uint32_t m_particleSeeds = 0;
};

}  // namespace engine

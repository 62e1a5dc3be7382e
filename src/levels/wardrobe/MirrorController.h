#pragma once
// A live mirror: a second camera stands at the main camera reflected through the mirror's plane, looks at where
// the main camera's centre ray meets that plane, and renders into a texture shown as the mirror material's
// "_BaseMap". The texture exists exactly while the component is enabled.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace engine {
class RenderSystem;
}

class MirrorController final : public engine::Component {
public:
    MirrorController();
    static constexpr const char* kBaseMap = "_BaseMap";

    /// The mirror camera's place for a main camera at `mainCamera`: reflected through the plane through
    /// `mirrorPosition` with normal `planeNormal` (unit length).
    static engine::Vec3 ReflectThroughPlane(const engine::Vec3& mainCamera, const engine::Vec3& mirrorPosition,
                                            const engine::Vec3& planeNormal);

    const std::shared_ptr<engine::RenderTexture>& TargetRenderTexture() const { return m_targetRenderTexture; }

    static void Describe(engine::TypeBuilder<MirrorController>& t);

    engine::Handle<engine::Camera> m_mirrorCamera;
    engine::Handle<engine::Renderer> m_mirrorRenderer;
    std::shared_ptr<engine::RenderTexture> m_refRenderTexture;  ///< whose description the mirror's copies

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ReleaseTexture();
    engine::Camera* MainCamera() const;

    std::shared_ptr<engine::RenderTexture> m_targetRenderTexture;
    engine::RenderSystem* m_renderSystem = nullptr;  // injected
};

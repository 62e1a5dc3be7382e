#pragma once
// Keeps a camera's background colour equal to the fog colour of the active scene: each time the active scene
// changes (from this component's injection to its destruction), the target camera takes the new fog colour.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class RenderSettings;
class SceneManager;
}  // namespace engine

namespace Mono::Cameras {

class CameraBackgroundFromFog final : public engine::Component {
public:
    /// The target camera's background := the active scene's fog colour.
    void OnActiveSceneChanged();

    static void Describe(engine::TypeBuilder<CameraBackgroundFromFog>& t);

    engine::Handle<engine::Camera> m_targetCamera;

protected:
    void OnDestroy() override;

private:
    void Subscribe();

    engine::SceneManager* m_scenes = nullptr;      // injected: the active-scene event
    engine::RenderSettings* m_settings = nullptr;  // injected: the fog colour
    std::uint32_t m_listener = 0;
};

}  // namespace Mono::Cameras

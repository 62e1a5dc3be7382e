#pragma once
// One state of a level's camera rig: a component on one virtual camera of the rig. Init (once, when the
// level starts its rig) lets the state fill its camera's targets, or its target group, from the level; the
// state's camera becoming live (the brain's "became live" event of its virtual camera, hooked when the state
// is enabled or initialised) calls OnCameraLive, which sets the render pipeline's shadow distance.
//
// A state whose virtual camera is not set logs a warning at Init and leaves the camera alone.
#include <functional>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/Component.h"
#include "engine/ui/ListenerList.h"

namespace engine {
class RenderSystem;
class SceneObject;
class TargetGroup;
class Transform;
class VirtualCamera;
}  // namespace engine
namespace Mono::CustomLevels {
class AbstractCustomLevelInfo;
}

namespace Mono::CameraStates {

class BaseCameraState : public engine::Component {
public:
    /// Stores the level (null is allowed: the state then keeps none). Overrides store it first.
    virtual void Init(CustomLevels::AbstractCustomLevelInfo* level);
    /// Sets the pipeline's shadow distance to m_shadowDistance.
    virtual void OnCameraLive();

    CustomLevels::AbstractCustomLevelInfo* AbstractCustomLevelInfo() const { return m_abstractCustomLevelInfo.Get(); }
    engine::VirtualCamera* VirtualCamera() const { return m_virtualCamera.Get(); }

    static void Describe(engine::TypeBuilder<BaseCameraState>& t);

    engine::Handle<engine::VirtualCamera> m_virtualCamera;
    float m_shadowDistance = 35.0f;  ///< world units while this state's camera is live

protected:
    void OnEnable() override;
    void OnDestroy() override;

    /// The virtual camera follows and looks at `target` (null clears both); a warning when the state has no camera.
    void FollowAndLookAt(engine::SceneObject* target);
    /// The level's player object; null without a level or a player.
    engine::SceneObject* LevelPlayerObject() const;

    // Target-group members by object, null-safe: nothing happens without a group or an object.
    static void AddMember(engine::TargetGroup* group, engine::SceneObject* member, float weight, float radius);
    static void RemoveMember(engine::TargetGroup* group, const engine::SceneObject* member);
    static bool IsMember(const engine::TargetGroup* group, const engine::SceneObject* member);

    /// Subscribes `fn` to the signal `id` of payload T, bound to this state (it ends with the state: OnDestroy
    /// only forgets the token, as the bus may be gone when the run shuts down); a subscription already in
    /// `token` is dropped first. Nothing without a bus.
    template <class T>
    void Listen(engine::SignalBus* bus, std::string_view id, engine::SignalToken& token, std::function<void(const T&)> fn) {
        Unlisten(bus, token);
        if (bus) token = bus->Subscribe<T>(this, id, std::move(fn));
    }
    static void Unlisten(engine::SignalBus* bus, engine::SignalToken& token);

    engine::Handle<CustomLevels::AbstractCustomLevelInfo> m_abstractCustomLevelInfo;
    engine::RenderSystem* m_render = nullptr;  // injected: the pipeline's shadow distance

private:
    void HookLiveEvent();

    engine::Handle<engine::VirtualCamera> m_hookedCamera;
    engine::ListenerToken m_liveToken = 0;
};

}  // namespace Mono::CameraStates

/*
 * Ties one virtual camera to the level it frames and to the render pipeline's shadow distance.
 * Enabling or initialising the state hooks the camera's "became live" event, and that event leads
 * to OnCameraLive, which writes the distance. Derived states build on the helpers here to aim the
 * camera, edit target groups and manage signal tokens. The level is held by handle, so it is
 * looked up again at each use.
 */
#include "levels/base/BaseCameraState.h"

#include "engine/cameras/TargetGroup.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "fighters/player/Player.h"
#include "levels/base/AbstractCustomLevelInfo.h"

namespace Mono::CameraStates {

void BaseCameraState::Describe(engine::TypeBuilder<BaseCameraState>& t) {
    t.Name("Mono.CameraStates.BaseCameraState").Base<engine::Component>();
    t.Field("m_virtualCamera", &BaseCameraState::m_virtualCamera);
    t.Field("m_shadowDistance", &BaseCameraState::m_shadowDistance);
    t.InjectOptional(&BaseCameraState::m_render);
}

void BaseCameraState::Init(CustomLevels::AbstractCustomLevelInfo* level) {
    m_abstractCustomLevelInfo = engine::Handle<CustomLevels::AbstractCustomLevelInfo>(level);
    HookLiveEvent();
}

// The pipeline value is shared and nothing here puts the old one back, so it stays until something
// else writes it, such as the next state whose camera goes live.
void BaseCameraState::OnCameraLive() {
    if (m_render) m_render->Pipeline().shadowDistance = m_shadowDistance;
}

void BaseCameraState::OnEnable() { HookLiveEvent(); }

void BaseCameraState::OnDestroy() {
    if (engine::VirtualCamera* camera = m_hookedCamera.Get(); camera && m_liveToken)
        camera->EventBecameLive().RemoveListener(m_liveToken);
    m_liveToken = 0;
}

// Runs from both OnEnable and Init, in either order, and must leave one listener at most. The
// hooked camera is remembered apart from m_virtualCamera, so a camera swapped in between is
// noticed and the listener is taken off the old one.
void BaseCameraState::HookLiveEvent() {
    engine::VirtualCamera* camera = m_virtualCamera.Get();
    if (camera == m_hookedCamera.Get() && m_liveToken) return;
    if (engine::VirtualCamera* old = m_hookedCamera.Get(); old && m_liveToken) old->EventBecameLive().RemoveListener(m_liveToken);
    m_liveToken = 0;
    m_hookedCamera = engine::Handle<engine::VirtualCamera>(camera);
    if (camera) m_liveToken = camera->EventBecameLive().AddListener([this](engine::VirtualCamera*) { OnCameraLive(); }, this);
}

void BaseCameraState::FollowAndLookAt(engine::SceneObject* target) {
    engine::VirtualCamera* camera = m_virtualCamera.Get();
    if (!camera) {
        engine::log::Warning(Type()->FullName() + " on '" + Object().Name() + "': m_virtualCamera is not set; its camera frames nothing.");
        return;
    }
    camera->SetFollow(target);
    camera->SetLookAt(target);
}

engine::SceneObject* BaseCameraState::LevelPlayerObject() const {
    const CustomLevels::AbstractCustomLevelInfo* level = m_abstractCustomLevelInfo.Get();
    Mono::Person::Player::Player* player = level ? level->Player() : nullptr;
    return player ? &player->Object() : nullptr;
}

void BaseCameraState::AddMember(engine::TargetGroup* group, engine::SceneObject* member, float weight, float radius) {
    if (group && member) group->AddMember(member->GetTransform(), weight, radius);
}

void BaseCameraState::RemoveMember(engine::TargetGroup* group, const engine::SceneObject* member) {
    if (group && member) group->RemoveMember(member->GetTransform());
}

// FindMember gives an index, so 0 is a member too and only a negative result means absent.
bool BaseCameraState::IsMember(const engine::TargetGroup* group, const engine::SceneObject* member) {
    return group && member && group->FindMember(member->GetTransform()) >= 0;
}

// The token is cleared even without a bus, so a later Listen never tries to drop a stale
// subscription.
void BaseCameraState::Unlisten(engine::SignalBus* bus, engine::SignalToken& token) {
    if (bus && token) bus->Unsubscribe(token);
    token = {};
}

}  // namespace Mono::CameraStates

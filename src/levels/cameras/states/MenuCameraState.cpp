/*
 * Builds the menu's target group once per Init and then only takes members out as fighters are
 * killed. Subscribe, the registered init step, connects the kill signal on its own, without
 * waiting for a level. Both paths meet in m_targetGroup, which is resolved from its handle at each
 * use.
 */
#include "levels/cameras/states/MenuCameraState.h"

#include "engine/cameras/TargetGroup.h"
#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "fighters/person/PersonBase.h"
#include "gameconfig/GameSignals.h"
#include "levels/base/AbstractCustomLevelInfo.h"

namespace Mono::CameraStates {

void MenuCameraState::Describe(engine::TypeBuilder<MenuCameraState>& t) {
    t.Name("Mono.CameraStates.MenuCameraState").Base<BaseCameraState>();
    t.Field("m_targetGroup", &MenuCameraState::m_targetGroup);
    t.Field("m_playerWeight", &MenuCameraState::m_playerWeight);
    t.Field("m_playerRadius", &MenuCameraState::m_playerRadius);
    t.Field("m_enemyWeight", &MenuCameraState::m_enemyWeight);
    t.Field("m_enemyRadius", &MenuCameraState::m_enemyRadius);
    t.Inject(&MenuCameraState::m_signalBus);
    t.Init(&MenuCameraState::Subscribe);
}

void MenuCameraState::Subscribe() {
    Listen<Levels::Signals::PersonKilledPayload>(m_signalBus, Levels::Signals::kPersonKilled, m_personKilled,
                                                 [this](Mono::Person::PersonBase* const& killed) { OnPersonKilled(killed); });
}

void MenuCameraState::Init(CustomLevels::AbstractCustomLevelInfo* level) {
    BaseCameraState::Init(level);
    if (!level) return;
    AddMember(m_targetGroup.Get(), LevelPlayerObject(), m_playerWeight, m_playerRadius);
    // Each transform gets the full enemy weight, not a share of it: with the defaults and three
    // transforms the weights are 0.8 + 3 * 0.2 = 1.4.
    for (engine::Transform* second : level->FollowSecondCameraTransforms())
        AddMember(m_targetGroup.Get(), &second->Object(), m_enemyWeight, m_enemyRadius);
}

void MenuCameraState::OnPersonKilled(Mono::Person::PersonBase* killed) {
    // The member to remove is found by the fighter's own scene object; a null payload is ignored.
    if (killed) RemoveMember(m_targetGroup.Get(), &killed->Object());
}

void MenuCameraState::OnDestroy() {
    // The handler captures a raw this, so the subscription has to end before the object does.
    m_personKilled = {};
    BaseCameraState::OnDestroy();
}

}  // namespace Mono::CameraStates

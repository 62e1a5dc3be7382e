/*
 * Ties a camera state with no framing logic to the kill signal. Describe injects the bus and names
 * Subscribe as the init step, which stores its subscription in m_personKilled.
 */
#include "levels/cameras/states/WeaponCollisionCameraState.h"

#include "engine/core/TypeRegistry.h"
#include "gameconfig/GameSignals.h"

namespace Mono::CameraStates {

void WeaponCollisionCameraState::Describe(engine::TypeBuilder<WeaponCollisionCameraState>& t) {
    t.Name("Mono.CameraStates.WeaponCollisionCameraState").Base<BaseCameraState>();
    t.Inject(&WeaponCollisionCameraState::m_signalBus);
    t.Init(&WeaponCollisionCameraState::Subscribe);
}

void WeaponCollisionCameraState::Subscribe() {
    Listen<Levels::Signals::PersonKilledPayload>(m_signalBus, Levels::Signals::kPersonKilled, m_personKilled,
                                                 [this](Mono::Person::PersonBase* const& killed) { OnPersonKilled(killed); });
}

void WeaponCollisionCameraState::OnPersonKilled(Mono::Person::PersonBase*) {}

void WeaponCollisionCameraState::OnDestroy() {
    // Assigning an empty token drops the subscription, whose callback holds a raw this, before the
    // base teardown.
    m_personKilled = {};
    BaseCameraState::OnDestroy();
}

}  // namespace Mono::CameraStates

#pragma once
// The weapon-collision shot: the camera the run-pose state turns to the player and widens when the player dies
// in a loss. It frames nothing of its own; it listens to "PersonKilled" from its injection to its destruction
// and does nothing with it.
#include "engine/di/SignalBus.h"
#include "levels/base/BaseCameraState.h"

namespace Mono::Person {
class PersonBase;
}

namespace Mono::CameraStates {

class WeaponCollisionCameraState final : public BaseCameraState {
public:
    void OnPersonKilled(Mono::Person::PersonBase* killed);

    static void Describe(engine::TypeBuilder<WeaponCollisionCameraState>& t);

protected:
    void OnDestroy() override;

private:
    void Subscribe();

    engine::SignalBus* m_signalBus = nullptr;  // injected
    engine::SignalToken m_personKilled;
};

}  // namespace Mono::CameraStates

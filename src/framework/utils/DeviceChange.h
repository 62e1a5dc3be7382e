#pragma once
// A component that polls the screen size and the device orientation and announces changes to every
// subscriber of the runtime.
#include "engine/core/Math.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "framework/platform/DeviceScreen.h"

namespace engine {
class Runtime;
}

namespace Korvo::Core::Utils {

/// The last seen size and orientation and the two events are shared by every DeviceChange of a runtime;
/// each instance polls until it is destroyed (destroying one leaves the others polling).
class DeviceChange : public engine::Component {
public:
    /// Seconds of game time between two polls.
    static constexpr float CheckDelay = 0.5f;

    /// The new screen size in pixels (width, height) whenever a poll finds it changed.
    static engine::Observable<engine::Vec2> OnResolutionChange(engine::Runtime& runtime);
    /// The new orientation whenever a poll finds another portrait or landscape one (unknown, face up and
    /// face down never count as a change).
    static engine::Observable<Platform::DeviceOrientation> OnOrientationChange(engine::Runtime& runtime);

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<DeviceChange>& t);

private:
    engine::Routine Poll();

    bool isAlive = true;
};

}  // namespace Korvo::Core::Utils

#pragma once
// A component that polls the screen size and the device orientation and announces changes to every
// subscriber of the project.
#include "engine/core/Math.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "framework/platform/DeviceScreen.h"

namespace Korvo::Core::Utils {

/// The last seen size and orientation and the two events, shared by every DeviceChange of the project (bound
/// in the project container).
class DeviceChangeState {
public:
    engine::Vec2 resolution{0.0f};
    Platform::DeviceOrientation orientation = Platform::DeviceOrientation::Unknown;
    engine::Subject<engine::Vec2> resolutionChanged;
    engine::Subject<Platform::DeviceOrientation> orientationChanged;
};

/// Each instance polls until it is destroyed (destroying one leaves the others polling); one that was not
/// injected does not poll (an error).
class DeviceChange : public engine::Component {
public:
    /// Seconds of game time between two polls.
    static constexpr float CheckDelay = 0.5f;

    /// The new screen size in pixels (width, height) whenever a poll finds it changed.
    static engine::Observable<engine::Vec2> OnResolutionChange(const DeviceChangeState& state);
    /// The new orientation whenever a poll finds another portrait or landscape one (unknown, face up and
    /// face down never count as a change).
    static engine::Observable<Platform::DeviceOrientation> OnOrientationChange(const DeviceChangeState& state);

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<DeviceChange>& t);

private:
    engine::Routine Poll();

    bool isAlive = true;
    DeviceChangeState* m_state = nullptr;
    Platform::DeviceScreen* m_screens = nullptr;
};

}  // namespace Korvo::Core::Utils

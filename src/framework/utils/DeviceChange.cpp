/*
 * Compares the screen with a shared record at a fixed interval and publishes the differences.
 * Start launches Poll once both injected pointers are present, since Poll dereferences them
 * straight away. As the instances share one record, the first to notice a change stores and
 * announces it, and the others then find nothing new.
 */
#include "framework/utils/DeviceChange.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/SceneObject.h"

namespace Korvo::Core::Utils {

using Platform::DeviceOrientation;

namespace {
bool CountsAsOrientation(DeviceOrientation o) {
    return o == DeviceOrientation::Portrait || o == DeviceOrientation::PortraitUpsideDown ||
           o == DeviceOrientation::LandscapeLeft || o == DeviceOrientation::LandscapeRight;
}
}  // namespace

void DeviceChange::Describe(engine::TypeBuilder<DeviceChange>& t) {
    t.Name("Korvo.Core.Utils.DeviceChange").Base<engine::Component>();
    t.Inject(&DeviceChange::m_state);
    t.Inject(&DeviceChange::m_screens);
}

engine::Observable<engine::Vec2> DeviceChange::OnResolutionChange(const DeviceChangeState& state) {
    return state.resolutionChanged.AsObservable();
}

engine::Observable<DeviceOrientation> DeviceChange::OnOrientationChange(const DeviceChangeState& state) {
    return state.orientationChanged.AsObservable();
}

void DeviceChange::Start() {
    if (!m_state || !m_screens) {
        engine::log::Error("DeviceChange: '" + Object().Name() +
                           "' was not injected through a container; it does not poll.");
        return;
    }
    StartRoutine(Poll());
}

// Poll reads this flag at the top of each pass and ends there.
void DeviceChange::OnDestroy() { isAlive = false; }

engine::Routine DeviceChange::Poll() {
    DeviceChangeState& state = *m_state;
    const Platform::DeviceScreen& screens = *m_screens;
    // Recording the current values before the loop keeps the starting size from being announced as
    // a change.
    state.resolution = engine::Vec2(static_cast<float>(screens.Screen().Width()),
                                    static_cast<float>(screens.Screen().Height()));
    state.orientation = screens.Screen().Orientation();
    for (;;) {
        if (!isAlive) co_return;
        const Platform::IDeviceScreen& screen = screens.Screen();
        const int width = screen.Width();
        const int height = screen.Height();
        // The stored sizes are whole numbers held as floats, so rounding up gives back the same
        // integers for the comparison.
        if (width != static_cast<int>(std::ceil(state.resolution.x)) ||
            height != static_cast<int>(std::ceil(state.resolution.y))) {
            // Stored before the event goes out, so a subscriber that reads the shared state sees
            // the new size.
            state.resolution = engine::Vec2(static_cast<float>(width), static_cast<float>(height));
            state.resolutionChanged.OnNext(state.resolution);
        }
        const DeviceOrientation orientation = screen.Orientation();
        // Ignored orientations leave the record alone: portrait, face up, portrait again announces
        // nothing, while portrait, face up, landscape left announces one change.
        if (CountsAsOrientation(orientation) && orientation != state.orientation) {
            state.orientation = orientation;
            state.orientationChanged.OnNext(orientation);
        }
        co_await engine::WaitSeconds{CheckDelay};
    }
}

}  // namespace Korvo::Core::Utils

#include "framework/utils/DeviceChange.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/reactive/Observable.h"
#include "engine/time/Runtime.h"

namespace Korvo::Core::Utils {

using Platform::DeviceOrientation;

namespace {
/// The state every DeviceChange of one runtime shares.
struct DeviceChangeState {
    explicit DeviceChangeState(engine::Runtime&) {}
    engine::Vec2 resolution{0.0f};
    DeviceOrientation orientation = DeviceOrientation::Unknown;
    engine::Subject<engine::Vec2> resolutionChanged;
    engine::Subject<DeviceOrientation> orientationChanged;
};

bool CountsAsOrientation(DeviceOrientation o) {
    return o == DeviceOrientation::Portrait || o == DeviceOrientation::PortraitUpsideDown ||
           o == DeviceOrientation::LandscapeLeft || o == DeviceOrientation::LandscapeRight;
}
}  // namespace

void DeviceChange::Describe(engine::TypeBuilder<DeviceChange>& t) {
    t.Name("Korvo.Core.Utils.DeviceChange").Base<engine::Component>();
}

engine::Observable<engine::Vec2> DeviceChange::OnResolutionChange(engine::Runtime& runtime) {
    return runtime.Get<DeviceChangeState>().resolutionChanged.AsObservable();
}

engine::Observable<DeviceOrientation> DeviceChange::OnOrientationChange(engine::Runtime& runtime) {
    return runtime.Get<DeviceChangeState>().orientationChanged.AsObservable();
}

void DeviceChange::Start() { StartRoutine(Poll()); }

void DeviceChange::OnDestroy() { isAlive = false; }

engine::Routine DeviceChange::Poll() {
    engine::Runtime& rt = Rt();
    DeviceChangeState& state = rt.Get<DeviceChangeState>();
    const auto& screens = rt.Get<Platform::DeviceScreen>();
    state.resolution = engine::Vec2(static_cast<float>(screens.Screen().Width()),
                                    static_cast<float>(screens.Screen().Height()));
    state.orientation = screens.Screen().Orientation();
    for (;;) {
        if (!isAlive) co_return;
        const Platform::IDeviceScreen& screen = screens.Screen();
        const int width = screen.Width();
        const int height = screen.Height();
        if (width != static_cast<int>(std::ceil(state.resolution.x)) ||
            height != static_cast<int>(std::ceil(state.resolution.y))) {
            state.resolution = engine::Vec2(static_cast<float>(width), static_cast<float>(height));
            state.resolutionChanged.OnNext(state.resolution);
        }
        const DeviceOrientation orientation = screen.Orientation();
        if (CountsAsOrientation(orientation) && orientation != state.orientation) {
            state.orientation = orientation;
            state.orientationChanged.OnNext(orientation);
        }
        co_await engine::WaitSeconds{CheckDelay};
    }
}

}  // namespace Korvo::Core::Utils

#include "framework/platform/DeviceScreen.h"

#include <cmath>

#include "engine/time/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace Korvo::Core::Platform {

namespace {
class UiScreen final : public IDeviceScreen {
public:
    explicit UiScreen(engine::Runtime& runtime) : m_runtime(runtime) {}
    int Width() const override { return static_cast<int>(std::lround(m_runtime.Get<engine::UiSystem>().ScreenSize().x)); }
    int Height() const override {
        return static_cast<int>(std::lround(m_runtime.Get<engine::UiSystem>().ScreenSize().y));
    }
    DeviceOrientation Orientation() const override { return DeviceOrientation::Unknown; }

private:
    engine::Runtime& m_runtime;
};
}  // namespace

DeviceScreen::DeviceScreen(engine::Runtime& runtime) : m_runtime(runtime), m_screen(std::make_shared<UiScreen>(runtime)) {}

DeviceScreen::~DeviceScreen() = default;

const IDeviceScreen& DeviceScreen::Screen() const { return *m_screen; }

void DeviceScreen::SetScreen(std::shared_ptr<IDeviceScreen> screen) {
    m_screen = screen ? std::move(screen) : std::make_shared<UiScreen>(m_runtime);
}

}  // namespace Korvo::Core::Platform

/*
 * Gives the framework a replaceable source of screen size and orientation. DeviceScreen starts
 * with a UiScreen over the engine's UI, and SetScreen swaps in another source or a fresh UiScreen,
 * so m_screen is never null.
 */
#include "framework/platform/DeviceScreen.h"

#include <cmath>

#include "engine/ui/UiSystem.h"

namespace Korvo::Core::Platform {

namespace {
class UiScreen final : public IDeviceScreen {
public:
    explicit UiScreen(const engine::UiSystem& ui) : m_ui(ui) {}
    // The size is read anew on each call and rounded to the nearest pixel: 1079.6 gives 1080,
    // where a plain cast would give 1079.
    int Width() const override { return static_cast<int>(std::lround(m_ui.ScreenSize().x)); }
    int Height() const override { return static_cast<int>(std::lround(m_ui.ScreenSize().y)); }
    DeviceOrientation Orientation() const override { return DeviceOrientation::Unknown; }

private:
    const engine::UiSystem& m_ui;
};
}  // namespace

DeviceScreen::DeviceScreen(engine::UiSystem& ui) : m_ui(ui), m_screen(std::make_shared<UiScreen>(ui)) {}

DeviceScreen::~DeviceScreen() = default;

// The reference is valid while the source lives; SetScreen drops this object's share of it, so
// fetch it again after a swap.
const IDeviceScreen& DeviceScreen::Screen() const { return *m_screen; }

void DeviceScreen::SetScreen(std::shared_ptr<IDeviceScreen> screen) {
    m_screen = screen ? std::move(screen) : std::make_shared<UiScreen>(m_ui);
}

}  // namespace Korvo::Core::Platform

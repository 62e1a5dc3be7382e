#pragma once
// The device's screen as the framework reads it: size in pixels and orientation. A service of the project
// container holds the source; the host bridge plugs the device's one in through SetScreen.
#include <cstdint>
#include <memory>

namespace engine {
class UiSystem;
}

namespace Korvo::Core::Platform {

enum class DeviceOrientation : std::uint8_t {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

class IDeviceScreen {
public:
    virtual ~IDeviceScreen() = default;
    /// Screen width in pixels.
    virtual int Width() const = 0;
    /// Screen height in pixels.
    virtual int Height() const = 0;
    virtual DeviceOrientation Orientation() const = 0;
};

/// The project's screen source (bound in the project container). The default reads the UI's screen size and
/// reports the orientation as Unknown.
class DeviceScreen {
public:
    explicit DeviceScreen(engine::UiSystem& ui);
    ~DeviceScreen();
    DeviceScreen(const DeviceScreen&) = delete;
    DeviceScreen& operator=(const DeviceScreen&) = delete;

    const IDeviceScreen& Screen() const;
    /// Replaces the source; null goes back to the default.
    void SetScreen(std::shared_ptr<IDeviceScreen> screen);

private:
    engine::UiSystem& m_ui;
    std::shared_ptr<IDeviceScreen> m_screen;
};

}  // namespace Korvo::Core::Platform

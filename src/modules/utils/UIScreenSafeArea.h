#pragma once
// Fits a UI rectangle into the device's safe area, side by side as switched on: the rectangle's corners are
// pulled in by the safe area's insets, scaled from screen pixels to the canvas scaler's reference resolution.
#include "engine/core/Handle.h"
#include "engine/reactive/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class UiSystem;
}
namespace Korvo::Core::Utils {
class DeviceChangeState;
}

namespace Modules::Core::Modules::Scripts::Utils {

/// Runs when created, and whenever the device-change watcher reports a new orientation or screen size
/// (subscribed while enabled).
class UIScreenSafeArea : public engine::Component {
public:
    /// Fills in the scaler (first one on the object or its parents) and the target (the object's own rect) when
    /// they are not set, then sets the target's corner offsets; does nothing while either is missing.
    void ResizeSafeArea();
    /// The device's safe area in screen pixels (x, y from the lower-left corner); empty when not injected.
    engine::UiRect GetScreenSafeArea() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<UIScreenSafeArea>& t);

private:
    engine::Handle<engine::CanvasScaler> m_CanvasScaler;
    engine::Handle<engine::RectTransform> m_TargetRectTransform;
    bool m_LeftSide = true;
    bool m_RightSide = true;
    bool m_UpSide = true;
    bool m_BottomSide = true;

    engine::Disposable m_orientationSubscription;
    engine::Disposable m_resolutionSubscription;
    engine::UiSystem* m_ui = nullptr;
    Korvo::Core::Utils::DeviceChangeState* m_deviceChange = nullptr;
};

}  // namespace Modules::Core::Modules::Scripts::Utils

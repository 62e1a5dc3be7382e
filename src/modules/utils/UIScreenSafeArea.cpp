/*
 * Keeps a UI rectangle inside the device's safe area. Awake makes the first fit, and while the
 * component is enabled two subscriptions call ResizeSafeArea again on a new orientation or
 * resolution. Each fit reads the safe area and screen size afresh and sets the offsets outright,
 * so repeated calls do not add up. Injection has to come before Awake for the first fit to happen.
 */
#include "modules/utils/UIScreenSafeArea.h"

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "framework/utils/DeviceChange.h"

namespace Modules::Core::Modules::Scripts::Utils {

void UIScreenSafeArea::Describe(engine::TypeBuilder<UIScreenSafeArea>& t) {
    t.Name("Modules.Core.Modules.Scripts.Utils.UIScreenSafeArea").Base<engine::Component>();
    t.Field("m_CanvasScaler", &UIScreenSafeArea::m_CanvasScaler);
    t.Field("m_TargetRectTransform", &UIScreenSafeArea::m_TargetRectTransform);
    t.Field("m_LeftSide", &UIScreenSafeArea::m_LeftSide);
    t.Field("m_RightSide", &UIScreenSafeArea::m_RightSide);
    t.Field("m_UpSide", &UIScreenSafeArea::m_UpSide);
    t.Field("m_BottomSide", &UIScreenSafeArea::m_BottomSide);
    t.Inject(&UIScreenSafeArea::m_ui);
    t.Inject(&UIScreenSafeArea::m_deviceChange);
}

engine::UiRect UIScreenSafeArea::GetScreenSafeArea() const { return m_ui ? m_ui->SafeArea() : engine::UiRect{}; }

void UIScreenSafeArea::ResizeSafeArea() {
    if (!m_ui) {
        engine::log::Error("UIScreenSafeArea: '" + Object().Name() + "' was not injected through a container; it keeps "
                           "its rect.");
        return;
    }
    // Components found here stay in the fields, so later fits skip the search, and ones already
    // set are kept.
    if (!m_CanvasScaler) m_CanvasScaler = Object().GetComponentInParent<engine::CanvasScaler>(true);
    if (!m_TargetRectTransform) m_TargetRectTransform = Object().GetComponent<engine::RectTransform>();
    engine::CanvasScaler* scaler = m_CanvasScaler.Get();
    engine::RectTransform* target = m_TargetRectTransform.Get();
    if (!scaler || !target) return;

    const engine::UiRect safe = GetScreenSafeArea();
    const engine::Vec2 screen = m_ui->ScreenSize();
    const engine::Vec2 reference = scaler->ReferenceResolution();
    // The screen size is the divisor below, so a screen without an extent leaves the rectangle as
    // it is.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;

    // Insets from the lower-left corner, as a share of the screen times the reference size: 60 of
    // 2400 pixels at a reference height of 1920 gives 48. A side switched off gives 0.
    const engine::Vec2 offsetMin(m_LeftSide ? safe.x / screen.x * reference.x : 0.0f,
                                 m_BottomSide ? safe.y / screen.y * reference.y : 0.0f);
    // Negative, because the upper-right corner moves inwards: with a safe height of 2220 above
    // those 60 pixels, 120 remain at the top and give -96.
    const engine::Vec2 offsetMax(m_RightSide ? -(screen.x - safe.width - safe.x) / screen.x * reference.x : 0.0f,
                                 m_UpSide ? -(screen.y - safe.height - safe.y) / screen.y * reference.y : 0.0f);
    // Corner offsets from the anchors: the size beyond the anchors' span and the pivot's place follow from them.
    const engine::Vec2 sizeDelta = offsetMax - offsetMin;
    target->SetSizeDelta(sizeDelta);
    // With the offsets 48 and -96 the size changes by -144; a pivot of 0.5 then lies at 48 - 72 =
    // -24, midway between both corners.
    target->SetAnchoredPosition(offsetMin + sizeDelta * target->Pivot());
}

void UIScreenSafeArea::Awake() { ResizeSafeArea(); }

void UIScreenSafeArea::OnEnable() {
    if (!m_deviceChange) return;  // said so by ResizeSafeArea
    using Korvo::Core::Utils::DeviceChange;
    // The subscriptions are kept in members because their callbacks use this object; OnDisable
    // disposes of both.
    m_orientationSubscription = DeviceChange::OnOrientationChange(*m_deviceChange)
                                    .Subscribe(this, [this](const Korvo::Core::Platform::DeviceOrientation&) {
                                        ResizeSafeArea();
                                    });
    m_resolutionSubscription = DeviceChange::OnResolutionChange(*m_deviceChange)
                                   .Subscribe(this, [this](const engine::Vec2&) { ResizeSafeArea(); });
}

void UIScreenSafeArea::OnDisable() {
    m_orientationSubscription.Dispose();
    m_resolutionSubscription.Dispose();
}

}  // namespace Modules::Core::Modules::Scripts::Utils

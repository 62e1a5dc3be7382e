#include "modules/utils/UIScreenSafeArea.h"

#include "engine/core/HandleField.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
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
}

engine::UiRect UIScreenSafeArea::GetScreenSafeArea() const { return Rt().Get<engine::UiSystem>().SafeArea(); }

void UIScreenSafeArea::ResizeSafeArea() {
    if (!m_CanvasScaler) m_CanvasScaler = Object().GetComponentInParent<engine::CanvasScaler>(true);
    if (!m_TargetRectTransform) m_TargetRectTransform = Object().GetComponent<engine::RectTransform>();
    engine::CanvasScaler* scaler = m_CanvasScaler.Get();
    engine::RectTransform* target = m_TargetRectTransform.Get();
    if (!scaler || !target) return;

    const engine::UiRect safe = GetScreenSafeArea();
    const engine::Vec2 screen = Rt().Get<engine::UiSystem>().ScreenSize();
    const engine::Vec2 reference = scaler->ReferenceResolution();
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;

    const engine::Vec2 offsetMin(m_LeftSide ? safe.x / screen.x * reference.x : 0.0f,
                                 m_BottomSide ? safe.y / screen.y * reference.y : 0.0f);
    const engine::Vec2 offsetMax(m_RightSide ? -(screen.x - safe.width - safe.x) / screen.x * reference.x : 0.0f,
                                 m_UpSide ? -(screen.y - safe.height - safe.y) / screen.y * reference.y : 0.0f);
    // Corner offsets from the anchors: the size beyond the anchors' span and the pivot's place follow from them.
    const engine::Vec2 sizeDelta = offsetMax - offsetMin;
    target->SetSizeDelta(sizeDelta);
    target->SetAnchoredPosition(offsetMin + sizeDelta * target->Pivot());
}

void UIScreenSafeArea::Awake() { ResizeSafeArea(); }

void UIScreenSafeArea::OnEnable() {
    engine::Runtime& runtime = Rt();
    m_orientationSubscription = Korvo::Core::Utils::DeviceChange::OnOrientationChange(runtime).Subscribe(
        this, [this](const Korvo::Core::Platform::DeviceOrientation&) { ResizeSafeArea(); });
    m_resolutionSubscription = Korvo::Core::Utils::DeviceChange::OnResolutionChange(runtime).Subscribe(
        this, [this](const engine::Vec2&) { ResizeSafeArea(); });
}

void UIScreenSafeArea::OnDisable() {
    m_orientationSubscription.Dispose();
    m_resolutionSubscription.Dispose();
}

}  // namespace Modules::Core::Modules::Scripts::Utils

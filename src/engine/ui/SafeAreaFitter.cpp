/*
 * Writes the safe area into the object's RectTransform as anchors, once when the component is
 * enabled and again on each later call of Apply.
 */
#include "engine/ui/SafeAreaFitter.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void SafeAreaFitter::Describe(TypeBuilder<SafeAreaFitter>& t) {
    t.Name("Engine.UI.SafeAreaFitter").Base<Component>();
}

void SafeAreaFitter::Awake() {
    m_ui = &Rt().Get<UiSystem>();
    EnsureRectTransform(Object());
}

void SafeAreaFitter::OnEnable() {
    m_ui->RegisterSafeAreaFitter(*this);
    Apply();
}

void SafeAreaFitter::OnDisable() { m_ui->UnregisterSafeAreaFitter(*this); }

void SafeAreaFitter::Apply() {
    if (!m_ui) return;
    RectTransform& rt = EnsureRectTransform(Object());
    const Vec2 screen = m_ui->ScreenSize();
    const UiRect safe = m_ui->SafeArea();
    // Pixels become fractions of the screen: a safe area from y 100 to 1900 on a screen 2000 high
    // gives anchors 0.05 and 0.95.
    const Vec2 min = safe.Min() / screen;
    const Vec2 max = safe.Max() / screen;
    rt.SetAnchors(min, max);
    rt.SetSizeDelta(Vec2(0.0f));
    rt.SetAnchoredPosition(Vec2(0.0f));
}

}  // namespace engine

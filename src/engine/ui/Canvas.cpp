/*
 * Registers canvases with the UI system while they are enabled and computes scale factors from the
 * screen size. Awake fetches the system and a serial, OnEnable links the canvas to its rect and
 * registers it, and OnDisable undoes both. Root and layer questions walk the parents on every
 * call, so a changed hierarchy needs no notification. A scaler does not write a canvas's factor
 * itself: it asks the UI system for a refresh and supplies the formula.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::span<const EnumName> EnumNames<CanvasRenderMode>::Get() {
    // The numbers follow the declaration order of CanvasRenderMode, so reordering that enum means
    // changing this table too.
    static constexpr EnumName kNames[] = {{0, "ScreenSpaceOverlay"}, {1, "ScreenSpaceCamera"}, {2, "WorldSpace"}};
    return kNames;
}

std::span<const EnumName> EnumNames<CanvasScaler::ScreenMatchMode>::Get() {
    static constexpr EnumName kNames[] = {{0, "MatchWidthOrHeight"}, {1, "Expand"}};
    return kNames;
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Name("Engine.UI.Canvas").Base<Component>();
    t.Field("m_sortingOrder", &Canvas::m_sortingOrder);
    t.Field("m_overrideSorting", &Canvas::m_overrideSorting);
    t.Field("m_renderMode", &Canvas::m_renderMode);
    t.Field("m_worldCamera", &Canvas::m_worldCamera);
    t.Field("m_planeDistance", &Canvas::m_planeDistance);
}

void Canvas::Awake() {
    // OnEnable and OnDisable use m_ui without a null test, so it must be set before either runs.
    m_ui = &Rt().Get<UiSystem>();
    m_serial = m_ui->NextCanvasSerial();
    EnsureRectTransform(Object());
}

void Canvas::OnEnable() {
    RectTransform& rt = EnsureRectTransform(Object());
    rt.m_canvas = this;
    m_ui->RegisterCanvas(*this);
}

void Canvas::OnDisable() {
    if (auto* rt = Object().GetComponent<RectTransform>())
        if (rt->m_canvas == this) rt->m_canvas = nullptr;
    m_ui->UnregisterCanvas(*this);
}

// Disabled canvases above are passed over, so switching a parent canvas off can turn this one into
// a root.
bool Canvas::IsRootCanvas() const {
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (const Canvas* c = t->Object().GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) return false;
    return true;
}

Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // The walk does not stop at the first hit: each enabled canvas replaces the one found before,
    // so the topmost wins.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (Canvas* c = t->Object().GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) root = c;
    return root;
}

bool Canvas::IsLayer() const { return m_overrideSorting || IsRootCanvas(); }

// A nested canvas's own m_scaleFactor is ignored; the whole tree shares the root's.
float Canvas::ScaleFactor() const { return RootCanvas()->m_scaleFactor; }

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& t) {
    t.Name("Engine.UI.CanvasScaler").Base<Component>();
    t.Field("m_referenceResolution", &CanvasScaler::m_referenceResolution);
    t.Field("m_matchWidthOrHeight", &CanvasScaler::m_matchWidthOrHeight);
    t.Field("m_screenMatchMode", &CanvasScaler::m_screenMatchMode);
}

void CanvasScaler::Changed() {
    if (IsActiveAndEnabled()) Rt().Get<UiSystem>().RefreshCanvases();
}

void CanvasScaler::OnEnable() { Changed(); }

// Skips the active test in Changed, which could already fail during disabling and leave the old
// scale in place.
void CanvasScaler::OnDisable() { Rt().Get<UiSystem>().RefreshCanvases(); }

void CanvasScaler::SetReferenceResolution(Vec2 resolution) {
    // Written as !(x > 0) so that NaN is refused along with zero and negatives.
    if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f) || !std::isfinite(resolution.x) ||
        !std::isfinite(resolution.y)) {
        log::Error(Format("CanvasScaler: reference resolution {0}x{1} of '{2}' must be positive; kept.", resolution.x,
                          resolution.y, Object().Name()));
        return;
    }
    m_referenceResolution = resolution;
    Changed();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    m_matchWidthOrHeight = std::isnan(match) ? 0.0f : math::Clamp01(match);
    Changed();
}

void CanvasScaler::SetMatchMode(ScreenMatchMode mode) {
    m_screenMatchMode = mode;
    Changed();
}

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
    const Vec2 ref = m_referenceResolution;
    if (!(ref.x > 0.0f) || !(ref.y > 0.0f) || !std::isfinite(ref.x) || !std::isfinite(ref.y)) {
        log::Error(Format("CanvasScaler: reference resolution {0}x{1} of '{2}' must be positive; scale 1 used.",
                          ref.x, ref.y, Object().Name()));
        return 1.0f;
    }
    if (!(screen.x > 0.0f) || !(screen.y > 0.0f)) return 1.0f;
    // A 1920x1080 screen on a 1080x1920 reference has ratios 1.78 and 0.5625; the smaller one fits
    // both sides.
    if (m_screenMatchMode == ScreenMatchMode::Expand) return std::min(screen.x / ref.x, screen.y / ref.y);
    const float match = std::isnan(m_matchWidthOrHeight) ? 0.0f : math::Clamp01(m_matchWidthOrHeight);
    const float logWidth = std::log2(screen.x / ref.x);
    const float logHeight = std::log2(screen.y / ref.y);
    // Ratios 2 and 0.5 at match 0.5 have logs 1 and -1, which meet at 0 and give factor 1; a plain
    // average would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine

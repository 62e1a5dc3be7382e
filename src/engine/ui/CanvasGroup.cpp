/*
 * Folds the settings of nested canvas groups into one state. An enabled group leaves a pointer on
 * its object's rect, while GroupStateOf walks the transforms and so also covers groups without a
 * rect. With returns a copy, so one parent state can serve several child subtrees.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Name("Engine.UI.CanvasGroup").Base<Component>();
    t.Field("m_alpha", &CanvasGroup::m_alpha);
    t.Field("m_interactable", &CanvasGroup::m_interactable);
    t.Field("m_blocksRaycasts", &CanvasGroup::m_blocksRaycasts);
}

void CanvasGroup::SetAlpha(float alpha) {
    if (std::isnan(alpha)) {
        log::Warning("CanvasGroup: alpha of '" + Object().Name() + "' is not a number; kept.");
        return;
    }
    m_alpha = math::Clamp01(alpha);
}

void CanvasGroup::OnEnable() {
    // A group may sit above the UI on a plain object; it then has no rect to register with and the UI finds it
    // by looking at the object.
    if (auto* rt = Object().GetComponent<RectTransform>()) rt->m_group = this;
}

void CanvasGroup::OnDisable() {
    // Only a link that still points here is cleared; another group's link stays.
    if (auto* rt = Object().GetComponent<RectTransform>())
        if (rt->m_group == this) rt->m_group = nullptr;
}

CanvasGroupState CanvasGroupState::With(const CanvasGroup& group) const {
    CanvasGroupState s = *this;
    const float a = group.Alpha();
    // NaN counts as 1, so one bad value cannot spread down the tree. Two nested groups at 0.5 give
    // 0.25.
    s.alpha *= std::isnan(a) ? 1.0f : math::Clamp01(a);
    s.interactable = s.interactable && group.Interactable();
    s.blocksRaycasts = s.blocksRaycasts && group.BlocksRaycasts();
    return s;
}

CanvasGroupState GroupStateOf(const SceneObject& object) {
    CanvasGroupState s;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (const auto* g = t->Object().GetComponent<CanvasGroup>(); g && g->IsActiveAndEnabled()) s = s.With(*g);
    return s;
}

}  // namespace engine

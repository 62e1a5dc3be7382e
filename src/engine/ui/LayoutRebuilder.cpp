/*
 * Rebuilds the layout groups of a rect's subtree in one synchronous pass, or flags groups for a
 * later one. Collection lists each group ahead of those beneath it, and the rebuild relies on that
 * order: it walks the list backwards to gather sizes and forwards to place children. The child
 * lists and totals stored in the groups carry the data between these steps.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void LayoutRebuilder::CollectGroups(const SceneObject& object, std::vector<LayoutGroup*>& out) {
    if (!object.ActiveInHierarchy()) return;
    const auto* rt = object.GetComponent<RectTransform>();
    // An object without a RectTransform has no group to add, but the search passes through it to
    // reach rects deeper down.
    if (!rt) {
        for (const Transform* child : object.GetTransform().Children()) CollectGroups(child->Object(), out);
        return;
    }
    CollectGroups(*rt, out);
}

void LayoutRebuilder::CollectGroups(const RectTransform& rect, std::vector<LayoutGroup*>& out) {
    // Pushed before the recursion, so parents precede descendants; a disabled group is skipped
    // while its subtree is still searched.
    if (LayoutGroup* g = rect.m_layoutGroup; g && g->IsAlive() && g->IsActiveAndEnabled()) out.push_back(g);
    const auto& children = rect.GetTransform().Children();
    const auto& rects = rect.ChildRects();
    // Both lists share indices; a null rect marks a child that needs the object overload.
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const SceneObject& child = children[i]->Object();
        if (!child.ActiveInHierarchy()) continue;
        if (rects[i]) CollectGroups(*rects[i], out);
        else CollectGroups(child, out);
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    std::vector<LayoutGroup*> groups;
    CollectGroups(rect.Object(), groups);
    if (groups.empty()) return;
    UiSystem& ui = rect.Rt().Get<UiSystem>();
    // The group's own writes to child rects must not queue the groups again.
    UiSystem::LayoutScope scope(ui);
    for (LayoutGroup* g : groups) g->CollectChildren();
    for (RectAxis axis : {RectAxis::Horizontal, RectAxis::Vertical}) {
        for (auto it = groups.rbegin(); it != groups.rend(); ++it) (*it)->CalculateLayoutInput(axis);
        for (LayoutGroup* g : groups) {
            // Fitting comes first so that the children are placed within the group's final size on
            // this axis.
            FitContent(*g, axis);
            g->SetLayout(axis);
        }
    }
    for (LayoutGroup* g : groups) {
        g->m_rectChildren.clear();
        g->m_dirty = false;
        g->RememberChildren();
    }
}

void LayoutRebuilder::FitContent(LayoutGroup& group, RectAxis axis) {
    const auto* fitter = group.Object().GetComponent<ContentSizeFitter>();
    if (!fitter || !fitter->IsActiveAndEnabled()) return;
    const ContentSizeFitter::FitMode mode =
        axis == RectAxis::Horizontal ? fitter->HorizontalFit() : fitter->VerticalFit();
    if (mode == ContentSizeFitter::FitMode::Unconstrained) return;
    RectTransform* rect = group.m_rect.Get();
    if (!rect) return;
    const LayoutSizes& sizes = group.m_total[static_cast<int>(axis)];
    float size = mode == ContentSizeFitter::FitMode::PreferredSize ? sizes.preferred : sizes.min;
    // An unset minimum is -1 and changes nothing: a size of 80 stays 80, while a minimum of 120
    // raises it to 120.
    if (const auto* element = group.Object().GetComponent<LayoutElement>(); element && element->IsActiveAndEnabled())
        size = std::max(size, axis == RectAxis::Horizontal ? element->MinWidth() : element->MinHeight());
    rect->SetSizeWithCurrentAnchors(axis, size);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    if (rect.m_layoutGroup) rect.m_layoutGroup->SetDirty();
    rect.MarkParentLayoutDirty();
}

}  // namespace engine

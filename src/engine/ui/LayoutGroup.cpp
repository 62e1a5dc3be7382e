/*
 * Measures and places the children of rows, columns and grids. A changed setting marks its group
 * dirty and queues it with the UI system; the layout steps then work on the list made by
 * CollectChildren. Each axis is measured into m_total before its children are placed, and a nested
 * group has to be measured before its parent, which reads that total through ChildSizes. Width has
 * to be settled before height is measured, because a flexible grid counts its rows from the
 * current width.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// The result indexes vectors and m_total, so Horizontal has to be 0 (x) and Vertical 1 (y).
int AxisIndex(RectAxis axis) { return static_cast<int>(axis); }

bool Finite(float v) { return std::isfinite(v); }

// Content may hold any float; a non-finite size counts as unset.
float Clean(float v) { return Finite(v) ? v : -1.0f; }

// Reaches the direct parent only; groups further up are not marked from here.
void MarkParentGroup(const Component& c) {
    const Transform* parent = c.GetTransform().Parent();
    if (!parent) return;
    if (auto* g = parent->Object().GetComponent<LayoutGroup>(); g && g->IsActiveAndEnabled()) g->SetDirty();
}

}  // namespace

// ---- LayoutElement ----

void LayoutElement::Describe(TypeBuilder<LayoutElement>& t) {
    t.Name("Engine.UI.LayoutElement").Base<Component>();
    t.Field("m_ignoreLayout", &LayoutElement::m_ignoreLayout);
    t.Field("m_minWidth", &LayoutElement::m_minWidth);
    t.Field("m_minHeight", &LayoutElement::m_minHeight);
    t.Field("m_preferredWidth", &LayoutElement::m_preferredWidth);
    t.Field("m_preferredHeight", &LayoutElement::m_preferredHeight);
    t.Field("m_flexibleWidth", &LayoutElement::m_flexibleWidth);
    t.Field("m_flexibleHeight", &LayoutElement::m_flexibleHeight);
}

// A disabled element is not linked to its rect and has no say in the layout, so its setters only
// store; OnEnable marks the parent later.
void LayoutElement::Changed() {
    if (IsActiveAndEnabled()) MarkParentGroup(*this);
}

void LayoutElement::SetIgnoreLayout(bool on) {
    m_ignoreLayout = on;
    Changed();
}
void LayoutElement::SetMinWidth(float v) {
    m_minWidth = Clean(v);
    Changed();
}
void LayoutElement::SetMinHeight(float v) {
    m_minHeight = Clean(v);
    Changed();
}
void LayoutElement::SetPreferredWidth(float v) {
    m_preferredWidth = Clean(v);
    Changed();
}
void LayoutElement::SetPreferredHeight(float v) {
    m_preferredHeight = Clean(v);
    Changed();
}
void LayoutElement::SetFlexibleWidth(float v) {
    m_flexibleWidth = Clean(v);
    Changed();
}
void LayoutElement::SetFlexibleHeight(float v) {
    m_flexibleHeight = Clean(v);
    Changed();
}

void LayoutElement::OnEnable() {
    EnsureRectTransform(Object()).m_layoutElement = this;
    MarkParentGroup(*this);
}

void LayoutElement::OnDisable() {
    // The link is dropped before the parent is marked, so the rebuild requested below no longer
    // sees this element's sizes.
    if (auto* rt = Object().GetComponent<RectTransform>())
        if (rt->m_layoutElement == this) rt->m_layoutElement = nullptr;
    MarkParentGroup(*this);
}

// ---- LayoutGroup ----

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& t) {
    t.Name("Engine.UI.LayoutGroup").Base<Component>();
    t.Field("m_padding", &LayoutGroup::m_padding);
    t.Field("m_childAlignment", &LayoutGroup::m_childAlignment);
}

void LayoutGroup::SetPadding(const RectOffset& padding) {
    m_padding = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(UiAnchor alignment) {
    m_childAlignment = alignment;
    SetDirty();
}

void LayoutGroup::SetDirty() {
    // m_dirty makes a burst of changes queue one rebuild. Before Awake m_ui is null, so setters
    // called that early only store their value.
    if (m_dirty || !m_ui || !IsActiveAndEnabled()) return;
    m_dirty = true;
    m_ui->QueueLayoutRebuild(*this);
}

void LayoutGroup::Awake() {
    m_ui = &Rt().Get<UiSystem>();
    m_rect = &EnsureRectTransform(Object());
}

void LayoutGroup::OnEnable() {
    RectTransform& rt = EnsureRectTransform(Object());
    m_rect = &rt;
    rt.m_layoutGroup = this;
    m_ui->RegisterLayoutGroup(*this);
    // A flag left at true would make SetDirty return at once, and the newly enabled group would
    // not be queued.
    m_dirty = false;
    SetDirty();
    // The parent's layout may take this group's sizes.
    MarkParentGroup(*this);
}

void LayoutGroup::OnDisable() {
    if (RectTransform* rt = m_rect.Get())
        if (rt->m_layoutGroup == this) rt->m_layoutGroup = nullptr;
    m_ui->UnregisterLayoutGroup(*this);
    m_dirty = false;
    MarkParentGroup(*this);
}

void LayoutGroup::CollectChildren() {
    // Cleared before the early return, so a group without a rect does not keep pointers from an
    // earlier pass.
    m_rectChildren.clear();
    const RectTransform* self = m_rect.Get();
    if (!self) return;
    const auto& rects = self->ChildRects();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        RectTransform* rt = rects[i];
        if (!rt || !rt->Object().ActiveInHierarchy()) continue;
        // The flag is read through the rect's link, which a disabled element has given up, so its
        // ignore setting then has no effect.
        if (const LayoutElement* e = rt->m_layoutElement; e && e->IgnoreLayout()) continue;
        m_rectChildren.push_back(rt);
    }
}

// Compares with the snapshot from RememberChildren by identity and order, so swapping two children
// counts as a change although the number is the same. Switching a child on or off is not seen
// here.
bool LayoutGroup::ChildrenChanged() const {
    const auto& children = GetTransform().Children();
    if (children.size() != m_lastChildren.size()) return true;
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i] != m_lastChildren[i]) return true;
    return false;
}

void LayoutGroup::RememberChildren() {
    const auto& children = GetTransform().Children();
    m_lastChildren.assign(children.begin(), children.end());
}

LayoutSizes LayoutGroup::ChildSizes(const RectTransform& child, RectAxis axis, bool controlSize,
                                    bool forceExpand) const {
    const int a = AxisIndex(axis);
    LayoutSizes s;
    if (!controlSize) {
        // A child whose size is not controlled asks for exactly its present size, so shrinking the
        // group cannot squeeze it. Sizes from its LayoutElement or its own group are not
        // consulted.
        s.min = s.preferred = child.Size()[a];
    } else {
        // The nested group's measured total comes first and the element then overrides it value by
        // value: a total preferring 200 with an element preferring 150 gives 150, while values the
        // element leaves unset keep the group's.
        if (const LayoutGroup* g = child.m_layoutGroup) s = g->m_total[a];
        if (const LayoutElement* e = child.m_layoutElement) {
            const float min = a == 0 ? e->MinWidth() : e->MinHeight();
            const float preferred = a == 0 ? e->PreferredWidth() : e->PreferredHeight();
            const float flexible = a == 0 ? e->FlexibleWidth() : e->FlexibleHeight();
            if (Finite(min) && min >= 0.0f) s.min = min;
            if (Finite(preferred) && preferred >= 0.0f) s.preferred = preferred;
            if (Finite(flexible) && flexible >= 0.0f) s.flexible = flexible;
        }
        // A minimum of 120 with a preferred size of 80 becomes 120 for both. Placement relies on
        // preferred not being below min.
        s.preferred = std::max(s.preferred, s.min);
    }
    // Forced expansion gives a weight of at least 1; a child with weight 3 keeps it and takes
    // three times the share.
    if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

Vec2 LayoutGroup::RectSize() const {
    const RectTransform* rt = m_rect.Get();
    return rt ? rt->Size() : Vec2(0.0f);
}

float LayoutGroup::AlignmentOnAxis(RectAxis axis) const {
    return axis == RectAxis::Horizontal ? HorizontalFraction(m_childAlignment)
                                        : VerticalFractionFromTop(m_childAlignment);
}

float LayoutGroup::PaddingOnAxis(RectAxis axis) const {
    return static_cast<float>(axis == RectAxis::Horizontal ? m_padding.Horizontal() : m_padding.Vertical());
}

float LayoutGroup::PaddingStart(RectAxis axis) const {
    return static_cast<float>(axis == RectAxis::Horizontal ? m_padding.left : m_padding.top);
}

// Takes the content size without padding and adds the padding itself. For width 500, padding 10
// left and 20 right, and content 270, the surplus is 200, so centred content starts at 10 + 100 =
// 110. A negative surplus lets centred content overflow on both sides.
float LayoutGroup::StartOffset(RectAxis axis, float requiredWithoutPadding) const {
    const float required = requiredWithoutPadding + PaddingOnAxis(axis);
    const float surplus = RectSize()[AxisIndex(axis)] - required;
    return PaddingStart(axis) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, RectAxis axis, float pos, float size) const {
    const int a = AxisIndex(axis);
    // Anchored to the left edge (x) or the top edge (y); y grows upward, so "pos down from the top" is negative.
    const float anchor = a == 0 ? 0.0f : 1.0f;
    const float pivot = child.Pivot()[a];
    // Converts the near edge to the pivot's position. With pos 10, size 40 and pivot 0.5, x
    // becomes 30 and y becomes -30.
    const float anchored = a == 0 ? pos + size * pivot : -(pos + size * (1.0f - pivot));
    child.DriveAxis(axis, anchor, size, anchored);
}

// Aligns a child inside its slot without resizing it: a 60 wide child centred in a slot of 100
// moves in by 20.
void LayoutGroup::PlaceChildInSlot(RectTransform& child, RectAxis axis, float pos, float slot) const {
    const float size = child.Size()[AxisIndex(axis)];
    SetChildAlongAxis(child, axis, pos + (slot - size) * AlignmentOnAxis(axis), size);
}

// ---- rows and columns ----

void HorizontalOrVerticalLayoutGroup::Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
    t.Name("Engine.UI.HorizontalOrVerticalLayoutGroup").Base<LayoutGroup>();
    t.Field("m_spacing", &HorizontalOrVerticalLayoutGroup::m_spacing);
    t.Field("m_childControlWidth", &HorizontalOrVerticalLayoutGroup::m_childControlWidth);
    t.Field("m_childControlHeight", &HorizontalOrVerticalLayoutGroup::m_childControlHeight);
    t.Field("m_childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::m_childForceExpandWidth);
    t.Field("m_childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::m_childForceExpandHeight);
}

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    if (!Finite(spacing)) {
        log::Warning("LayoutGroup: spacing of '" + Object().Name() + "' is not a finite number; kept.");
        return;
    }
    m_spacing = spacing;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool on) {
    m_childControlWidth = on;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool on) {
    m_childControlHeight = on;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool on) {
    m_childForceExpandWidth = on;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool on) {
    m_childForceExpandHeight = on;
    SetDirty();
}

// Here isVertical tells the stacking direction, while axis is the one being measured, so a column
// runs this once along its stack and once across it.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(RectAxis axis, bool isVertical) {
    const bool horizontal = axis == RectAxis::Horizontal;
    const float padding = PaddingOnAxis(axis);
    const bool controlSize = horizontal ? m_childControlWidth : m_childControlHeight;
    const bool forceExpand = horizontal ? m_childForceExpandWidth : m_childForceExpandHeight;
    const float spacing = Finite(m_spacing) ? m_spacing : 0.0f;
    // Across the stacking direction the group needs as much as its largest child; along it, the sum.
    const bool across = isVertical == horizontal;
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    for (RectTransform* child : m_rectChildren) {
        const LayoutSizes s = ChildSizes(*child, axis, controlSize, forceExpand);
        if (across) {
            // Padding is added to each candidate rather than to the final maximum, which lets
            // totalMin start at the bare padding for an empty group.
            totalMin = std::max(s.min + padding, totalMin);
            totalPreferred = std::max(s.preferred + padding, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min + spacing;
            totalPreferred += s.preferred + spacing;
            totalFlexible += s.flexible;
        }
    }
    // The loop added a spacing after every child, one more than there are gaps. Three children of
    // 50 with spacing 10 and padding 20 give 20 + 180 - 10 = 190. An empty group added none, so
    // nothing is taken off.
    if (!across && !m_rectChildren.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    m_total[AxisIndex(axis)] = LayoutSizes{totalMin, std::max(totalMin, totalPreferred), totalFlexible};
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(RectAxis axis, bool isVertical) {
    const bool horizontal = axis == RectAxis::Horizontal;
    const int a = AxisIndex(axis);
    const float size = RectSize()[a];
    const bool controlSize = horizontal ? m_childControlWidth : m_childControlHeight;
    const bool forceExpand = horizontal ? m_childForceExpandWidth : m_childForceExpandHeight;
    const float spacing = Finite(m_spacing) ? m_spacing : 0.0f;
    const bool across = isVertical == horizontal;

    if (across) {
        // Across the stack each child is fitted on its own, so siblings do not affect each other's
        // size.
        const float inner = size - PaddingOnAxis(axis);
        for (RectTransform* child : m_rectChildren) {
            const LayoutSizes s = ChildSizes(*child, axis, controlSize, forceExpand);
            // With size 300 and padding 20, a child of min 50 and preferred 100 gets 280 if
            // flexible and 100 if not. A min above the space wins and the child overflows. The
            // inner max keeps the upper bound at or above the lower one, as std::clamp requires.
            const float required = std::clamp(inner, s.min, s.flexible > 0.0f ? std::max(size, s.min) : s.preferred);
            const float start = StartOffset(axis, required);
            if (controlSize) SetChildAlongAxis(*child, axis, start, required);
            else PlaceChildInSlot(*child, axis, start, required);
        }
        return;
    }

    // These totals already include the padding and must come from CalcAlongAxis on the same child
    // list.
    const LayoutSizes& total = m_total[a];
    float pos = PaddingStart(axis);
    float flexMultiplier = 0.0f;
    float minToPreferred = 0.0f;
    const float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        // Alignment matters only when no child can absorb the surplus. Otherwise it is split by
        // weight: 100 spare over a total flexible of 2 gives 50 per unit. The padding is
        // subtracted here because StartOffset adds it again.
        if (total.flexible == 0.0f) pos = StartOffset(axis, total.preferred - PaddingOnAxis(axis));
        else flexMultiplier = surplus / total.flexible;
    }
    // Equal totals would divide by zero. Otherwise min 100, preferred 300 and size 200 give 0.5,
    // so each child stands halfway between its two sizes. Below the total min the factor stays 0
    // and the children overflow instead of shrinking further.
    if (total.min != total.preferred)
        minToPreferred = math::Clamp01((size - total.min) / (total.preferred - total.min));
    else
        minToPreferred = 1.0f;
    for (RectTransform* child : m_rectChildren) {
        const LayoutSizes s = ChildSizes(*child, axis, controlSize, forceExpand);
        const float slot = math::LerpUnclamped(s.min, s.preferred, minToPreferred) + s.flexible * flexMultiplier;
        if (controlSize) SetChildAlongAxis(*child, axis, pos, slot);
        else PlaceChildInSlot(*child, axis, pos, slot);
        // Advances by the slot and not by the child's size, so an uncontrolled child smaller than
        // its slot does not pull the next one closer.
        pos += slot + spacing;
    }
}

void HorizontalLayoutGroup::Describe(TypeBuilder<HorizontalLayoutGroup>& t) {
    t.Name("Engine.UI.HorizontalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
}

void VerticalLayoutGroup::Describe(TypeBuilder<VerticalLayoutGroup>& t) {
    t.Name("Engine.UI.VerticalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
}

// ---- grid ----

std::span<const EnumName> EnumNames<GridLayoutGroup::Constraint>::Get() {
    static constexpr EnumName kNames[] = {{0, "Flexible"}, {1, "FixedColumnCount"}, {2, "FixedRowCount"}};
    return kNames;
}

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& t) {
    t.Name("Engine.UI.GridLayoutGroup").Base<LayoutGroup>();
    t.Field("m_cellSize", &GridLayoutGroup::m_cellSize);
    t.Field("m_spacing", &GridLayoutGroup::m_spacing);
    t.Field("m_constraint", &GridLayoutGroup::m_constraint);
    t.Field("m_constraintCount", &GridLayoutGroup::m_constraintCount);
}

void GridLayoutGroup::SetCellSize(Vec2 size) {
    if (!Finite(size.x) || !Finite(size.y) || size.x < 0.0f || size.y < 0.0f) {
        log::Warning("GridLayoutGroup: cell size of '" + Object().Name() + "' must be 0 or more; kept.");
        return;
    }
    m_cellSize = size;
    SetDirty();
}

void GridLayoutGroup::SetSpacing(Vec2 spacing) {
    if (!Finite(spacing.x) || !Finite(spacing.y)) {
        log::Warning("GridLayoutGroup: spacing of '" + Object().Name() + "' is not a finite number; kept.");
        return;
    }
    m_spacing = spacing;
    SetDirty();
}

void GridLayoutGroup::SetConstraint(Constraint constraint) {
    m_constraint = constraint;
    SetDirty();
}

void GridLayoutGroup::SetConstraintCount(int count) {
    // Unlike a bad cell size or spacing, a count that is too low is replaced by 1 and applied.
    if (count < 1) {
        log::Warning(Format("GridLayoutGroup: constraint count {0} of '{1}' raised to 1.", count, Object().Name()));
        count = 1;
    }
    m_constraintCount = count;
    SetDirty();
}

// Describe registers the field, so a value can arrive without the setter's check; callers divide
// by this result and need at least 1.
int GridLayoutGroup::SafeCount() const { return std::max(1, m_constraintCount); }

int GridLayoutGroup::FlexibleColumns(float width, int children) const {
    const float step = m_cellSize.x + m_spacing.x;
    // Zero-width cells all fit; the small extra absorbs rounding when the width is an exact multiple.
    if (!(step > 0.0f)) return std::max(1, children);
    // N cells take N steps less one spacing, so one spacing is added before dividing: width 320
    // without padding, cells of 100 and spacing 10 give 330 / 110 = 3 columns.
    const float fit = (width - PaddingOnAxis(RectAxis::Horizontal) + m_spacing.x + 0.001f) / step;
    // Written so that NaN also ends as one column, which keeps the result usable as a divisor.
    if (!(fit >= 1.0f)) return 1;
    // Limited to the child count while still a float, so a huge quotient is not converted to an
    // int that cannot hold it.
    return static_cast<int>(std::min(std::floor(fit), static_cast<float>(std::max(1, children))));
}

void GridLayoutGroup::CalculateLayoutInput(RectAxis axis) {
    const int n = static_cast<int>(m_rectChildren.size());
    const float padding = PaddingOnAxis(axis);
    const int a = AxisIndex(axis);
    const float cell = m_cellSize[a];
    const float spacing = m_spacing[a];
    // Three cells of 100 with spacing 10 and padding 20 span 20 + 330 - 10 = 340.
    auto span = [&](int cells) { return padding + (cell + spacing) * static_cast<float>(cells) - spacing; };
    // Rounds up in whole numbers: 7 children in columns of 3 give 9 / 3 = 3. The second argument
    // must be at least 1.
    auto ceilDiv = [](int x, int y) { return (x + y - 1) / y; };
    if (axis == RectAxis::Horizontal) {
        int minColumns = 1;
        int preferredColumns = 1;
        if (m_constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = SafeCount();
        } else if (m_constraint == Constraint::FixedRowCount) {
            // The max keeps an empty grid at one column; zero cells would give the padding less a
            // spacing.
            minColumns = preferredColumns = std::max(1, ceilDiv(n, SafeCount()));
        } else {
            // Prefers a nearly square grid, so 7 children ask for 3 columns, while the minimum
            // stays at one column because the rest can wrap.
            preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        }
        m_total[a] = LayoutSizes{span(minColumns), span(preferredColumns), 0.0f};
    } else {
        int rows = 1;
        if (m_constraint == Constraint::FixedColumnCount) {
            rows = std::max(1, ceilDiv(n, SafeCount()));
        } else if (m_constraint == Constraint::FixedRowCount) {
            rows = SafeCount();
        } else {
            // Uses the rect's width as it is now, not the measured total, so a parent that sets
            // this width has to do so before heights are measured.
            rows = std::max(1, ceilDiv(n, FlexibleColumns(RectSize().x, n)));
        }
        const float space = span(rows);
        // Min and preferred are equal, so a parent that controls this height has no range in which
        // to squeeze the rows.
        m_total[a] = LayoutSizes{space, space, 0.0f};
    }
}

void GridLayoutGroup::SetLayout(RectAxis axis) {
    const int n = static_cast<int>(m_rectChildren.size());
    // With no children the clamp below would have an upper bound under its lower one.
    if (n == 0) return;
    const Vec2 size = RectSize();
    auto ceilDiv = [](int x, int y) { return (x + y - 1) / y; };
    int columns = 1;
    if (m_constraint == Constraint::FixedColumnCount) {
        columns = SafeCount();
    } else if (m_constraint == Constraint::FixedRowCount) {
        columns = std::max(1, ceilDiv(n, SafeCount()));
    } else {
        columns = FlexibleColumns(size.x, n);
    }
    // A fixed count above the number of children is cut down here, so two children in a
    // five-column grid are aligned as a block of two. The measured width still allows for all
    // five.
    columns = std::clamp(columns, 1, n);
    const int rows = ceilDiv(n, columns);
    const int a = AxisIndex(axis);
    // One call sets one axis, but columns are worked out either way because the row count depends
    // on them.
    const int cellsOnAxis = a == 0 ? columns : rows;
    const float cell = m_cellSize[a];
    const float spacing = m_spacing[a];
    const float required = cell * static_cast<float>(cellsOnAxis) + spacing * static_cast<float>(cellsOnAxis - 1);
    const float start = StartOffset(axis, required);
    for (int i = 0; i < n; ++i) {
        // Fills row by row: with 3 columns, child 4 lands in column 1 of row 1, both counted from
        // 0.
        const int index = a == 0 ? i % columns : i / columns;
        // Every child gets the cell size whatever its own LayoutElement asks for, since ChildSizes
        // plays no part in a grid.
        SetChildAlongAxis(*m_rectChildren[static_cast<std::size_t>(i)], axis,
                          start + (cell + spacing) * static_cast<float>(index), cell);
    }
}

}  // namespace engine

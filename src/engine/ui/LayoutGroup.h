#pragma once
// Layout groups place and size the active children of their rect: in a row, in a column or in a grid.
// They rebuild before the next draw (or hit test) after anything they depend on changed, or at once through
// LayoutRebuilder::ForceRebuildLayoutImmediate.
//
// Positions are measured from the rect's left and top edges inside the padding. A group drives its children's
// anchors to its top-left corner along the axes it lays out, so the children's sizes come out as set.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class UiSystem;

/// What a layout child asks for along one axis, in canvas units.
struct LayoutSizes {
    float min = 0.0f;        ///< never smaller than this while the parent has room for every minimum
    float preferred = 0.0f;  ///< the size it gets when the parent has room for every preferred size
    float flexible = 0.0f;   ///< its share of room beyond the preferred sizes (0: none)
};

/// Overrides the sizes a child reports to the layout group above it; a value below 0 leaves that one unset.
/// Without an element (and without a group of its own) a child reports 0 for each when its parent controls
/// its size.
class LayoutElement final : public Component {
public:
    static void Describe(TypeBuilder<LayoutElement>& t);

    /// Leave the object out of its parent's layout entirely.
    bool IgnoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool on);
    float MinWidth() const { return m_minWidth; }
    void SetMinWidth(float v);
    float MinHeight() const { return m_minHeight; }
    void SetMinHeight(float v);
    float PreferredWidth() const { return m_preferredWidth; }
    void SetPreferredWidth(float v);
    float PreferredHeight() const { return m_preferredHeight; }
    void SetPreferredHeight(float v);
    float FlexibleWidth() const { return m_flexibleWidth; }
    void SetFlexibleWidth(float v);
    float FlexibleHeight() const { return m_flexibleHeight; }
    void SetFlexibleHeight(float v);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    bool m_ignoreLayout = false;
    float m_minWidth = -1.0f;
    float m_minHeight = -1.0f;
    float m_preferredWidth = -1.0f;
    float m_preferredHeight = -1.0f;
    float m_flexibleWidth = -1.0f;
    float m_flexibleHeight = -1.0f;
};

class LayoutGroup : public Component {
public:
    static void Describe(TypeBuilder<LayoutGroup>& t);

    /// Space kept free inside the rect's edges.
    const RectOffset& Padding() const { return m_padding; }
    void SetPadding(const RectOffset& padding);
    /// Where the children sit when they take less room than the rect offers; default UpperLeft.
    UiAnchor ChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(UiAnchor alignment);

    /// Asks for a rebuild before the next draw or hit test.
    void SetDirty();
    bool IsDirty() const { return m_dirty; }
    /// The sizes this group reported to its parent along `axis` at its last rebuild.
    LayoutSizes TotalSizes(RectAxis axis) const { return m_total[static_cast<int>(axis)]; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    friend class LayoutRebuilder;
    friend class UiSystem;

    /// Fills m_total[axis] from the children (whose own groups have already reported).
    virtual void CalculateLayoutInput(RectAxis axis) = 0;
    /// Places and sizes the children along `axis`.
    virtual void SetLayout(RectAxis axis) = 0;

    /// The rect's active children that take part in the layout, in sibling order.
    void CollectChildren();
    /// True when the children (or their order) differ from those of the last rebuild.
    bool ChildrenChanged() const;
    void RememberChildren();

    /// A child's sizes along `axis`: its current size when the group does not control it, else what its own
    /// layout group and layout element report. Force-expand makes it at least 1 flexible.
    LayoutSizes ChildSizes(const RectTransform& child, RectAxis axis, bool controlSize, bool forceExpand) const;
    /// Puts the child `pos` from the left (horizontal) or top (vertical) edge of this rect with `size`.
    void SetChildAlongAxis(RectTransform& child, RectAxis axis, float pos, float size) const;
    /// The same, keeping the child's size, its slot being `slot` wide: it is aligned inside the slot.
    void PlaceChildInSlot(RectTransform& child, RectAxis axis, float pos, float slot) const;
    /// Where content of `requiredWithoutPadding` starts along `axis` to honour the alignment.
    float StartOffset(RectAxis axis, float requiredWithoutPadding) const;
    float AlignmentOnAxis(RectAxis axis) const;
    float PaddingOnAxis(RectAxis axis) const;
    float PaddingStart(RectAxis axis) const;
    Vec2 RectSize() const;

    RectOffset m_padding;
    UiAnchor m_childAlignment = UiAnchor::UpperLeft;

    std::vector<RectTransform*> m_rectChildren;  // valid during a rebuild
    LayoutSizes m_total[2];

private:
    Handle<RectTransform> m_rect;
    std::vector<const Transform*> m_lastChildren;
    UiSystem* m_ui = nullptr;
    bool m_dirty = false;
};

/// The shared part of rows and columns.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    static void Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

    /// Canvas units between neighbours; default 0.
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing);
    /// Set the children's width (height) from their layout sizes; default off: children keep their size.
    bool ChildControlWidth() const { return m_childControlWidth; }
    void SetChildControlWidth(bool on);
    bool ChildControlHeight() const { return m_childControlHeight; }
    void SetChildControlHeight(bool on);
    /// Give every child a share of the spare room (at least 1 flexible); default off.
    bool ChildForceExpandWidth() const { return m_childForceExpandWidth; }
    void SetChildForceExpandWidth(bool on);
    bool ChildForceExpandHeight() const { return m_childForceExpandHeight; }
    void SetChildForceExpandHeight(bool on);

protected:
    void CalcAlongAxis(RectAxis axis, bool isVertical);
    void SetChildrenAlongAxis(RectAxis axis, bool isVertical);

    float m_spacing = 0.0f;
    bool m_childControlWidth = false;
    bool m_childControlHeight = false;
    bool m_childForceExpandWidth = false;
    bool m_childForceExpandHeight = false;
};

/// Children in a row, left to right.
class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    static void Describe(TypeBuilder<HorizontalLayoutGroup>& t);

protected:
    void CalculateLayoutInput(RectAxis axis) override { CalcAlongAxis(axis, false); }
    void SetLayout(RectAxis axis) override { SetChildrenAlongAxis(axis, false); }
};

/// Children in a column, top to bottom.
class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    static void Describe(TypeBuilder<VerticalLayoutGroup>& t);

protected:
    void CalculateLayoutInput(RectAxis axis) override { CalcAlongAxis(axis, true); }
    void SetLayout(RectAxis axis) override { SetChildrenAlongAxis(axis, true); }
};

/// Children in cells of one size, filling rows left to right from the top; the block of cells is aligned by
/// the child alignment.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Constraint : std::uint8_t {
        Flexible,          ///< as many columns as fit the width
        FixedColumnCount,  ///< ConstraintCount columns
        FixedRowCount,     ///< ConstraintCount rows
    };

    static void Describe(TypeBuilder<GridLayoutGroup>& t);

    /// Canvas units; default 100 x 100.
    Vec2 CellSize() const { return m_cellSize; }
    void SetCellSize(Vec2 size);
    Vec2 Spacing() const { return m_spacing; }
    void SetSpacing(Vec2 spacing);
    Constraint GetConstraint() const { return m_constraint; }
    void SetConstraint(Constraint constraint);
    /// Columns or rows for the fixed constraints; at least 1 (smaller values are raised with a warning).
    int ConstraintCount() const { return m_constraintCount; }
    void SetConstraintCount(int count);

protected:
    void CalculateLayoutInput(RectAxis axis) override;
    void SetLayout(RectAxis axis) override;

private:
    int SafeCount() const;
    /// Columns that fit `width` (at least 1, at most `children`).
    int FlexibleColumns(float width, int children) const;

    Vec2 m_cellSize{100.0f, 100.0f};
    Vec2 m_spacing{0.0f, 0.0f};
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
};

template <>
struct EnumNames<GridLayoutGroup::Constraint> {
    static std::span<const EnumName> Get();
};

}  // namespace engine

#pragma once
// The rectangle of a UI object, next to its Transform: anchors in the parent's rect, a pivot, a position from
// the anchors and a size. It keeps the Transform's local x and y in step, so the Transform's world position of
// a UI object is its pivot in screen pixels (for screen-space canvases).
#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutElement;
class LayoutGroup;
class SafeAreaFitter;
class UiSystem;

enum class RectAxis : std::uint8_t { Horizontal = 0, Vertical = 1 };

/// Placement model: the anchors are fractions (0..1) of the parent's rect; when they coincide the rect has a
/// fixed size (SizeDelta), when they differ the rect stretches with the parent (size = SizeDelta + the anchors'
/// span). AnchoredPosition is the pivot's offset from the anchor reference point (the point between the anchors
/// at the pivot's fraction). Units are the parent canvas's units (reference pixels under a scaler).
///
/// Writing the Transform's local position directly (a tween, SetParent keeping the world position) is taken in:
/// the next read of AnchoredPosition reflects the move. Changes of the rect reach the children at once.
class RectTransform final : public Component {
public:
    static void Describe(TypeBuilder<RectTransform>& t);

    Vec2 AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vec2 anchor);
    Vec2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 min, Vec2 max);
    /// Fraction of the rect (0..1 each way) that the Transform's position marks; default the centre.
    Vec2 Pivot() const { return m_pivot; }
    void SetPivot(Vec2 pivot);
    /// The pivot's offset from the anchor reference point, in parent units.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    /// The size beyond the anchors' span; the size itself when both anchors coincide. Default 100 x 100.
    Vec2 SizeDelta() const;
    void SetSizeDelta(Vec2 sizeDelta);

    /// The rect in local space, relative to the pivot: (x, y) = -pivot * size.
    UiRect Rect() const;
    Vec2 Size() const;
    /// The rect's corners in world space: bottom-left, top-left, top-right, bottom-right. Under a screen-space
    /// canvas x and y are screen pixels (y up); z is 0 unless the element is turned out of the screen plane.
    std::array<Vec3, 4> GetWorldCorners() const;
    /// The same corners as screen points (x and y of the world corners).
    std::array<Vec2, 4> GetScreenCorners() const;

    /// Moves the pivot and shifts the position so the rect stays where it is on screen.
    void SetPivotKeepingPosition(Vec2 pivot);
    /// Sets the size along one axis, keeping the anchors (SizeDelta takes up the difference).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    /// The parent object's RectTransform, or nullptr at the top of a UI tree.
    RectTransform* ParentRect() const;
    /// The RectTransforms of the children, in sibling order, parallel to the Transform's children (nullptr for
    /// a child without one). Checked against the hierarchy on each call; valid until the hierarchy changes.
    const std::vector<RectTransform*>& ChildRects() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Canvas;
    friend class CanvasGroup;
    friend class Graphic;
    friend class LayoutElement;
    friend class LayoutGroup;
    friend class LayoutRebuilder;
    friend class UiSystem;

    // Brings the cached size, parent and position up to date (first use, new parent) and takes in direct moves
    // of the Transform.
    void Sync() const;
    void Place() const;
    void AdoptTransformMove() const;
    Vec2 ComputeSize() const;
    Vec2 AnchorOffset() const;
    void WriteLocalPosition() const;
    // After a field changed: size, own position, children, layouts.
    void Recompute(bool pivotChanged) const;
    void OnParentRectChanged() const;
    void PushToChildren() const;
    void NotifySizeChanged() const;
    void MarkChildrenStale();
    void MarkParentChildListStale() const;
    void MarkParentLayoutDirty() const;
    // Layout groups: anchors both at `anchor` along `axis`, size and anchored position on that axis.
    void DriveAxis(RectAxis axis, float anchor, float size, float anchoredPosition);

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    mutable Vec2 m_anchoredPosition{0.0f, 0.0f};
    Vec2 m_sizeDelta{100.0f, 100.0f};

    // Cached placement.
    mutable Vec2 m_size{0.0f, 0.0f};
    mutable Vec2 m_written{0.0f, 0.0f};  // the local x, y last written to the Transform
    mutable const Transform* m_parentSeen = nullptr;
    mutable Handle<RectTransform> m_parentRect;
    mutable bool m_placed = false;
    mutable bool m_parentStale = false;
    mutable std::vector<const Transform*> m_childTransforms;
    mutable std::vector<RectTransform*> m_childRects;
    mutable std::vector<Handle<RectTransform>> m_childHandles;  // validate m_childRects without touching them
    mutable bool m_childRectsStale = true;

    // UI components of this object that are active and enabled (they register themselves).
    Canvas* m_canvas = nullptr;
    CanvasGroup* m_group = nullptr;
    LayoutGroup* m_layoutGroup = nullptr;
    LayoutElement* m_layoutElement = nullptr;
    std::vector<Graphic*> m_graphics;
    UiSystem* m_ui = nullptr;
};

/// The object's RectTransform, added when it has none.
RectTransform& EnsureRectTransform(SceneObject& object);

}  // namespace engine

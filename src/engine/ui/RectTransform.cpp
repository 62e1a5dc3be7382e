/*
 * Turns anchors, pivot, anchored position and size delta into a size and a local x and y on the
 * Transform. Setters and reads of derived values go through Sync first, which places the rect on
 * first use or after a parent change and then takes in moves written straight to the Transform.
 * Setters store the field, then write the position or call Recompute, which also updates the
 * children and marks layouts dirty. m_written ties it together: it holds the last local x and y
 * known here, so a difference from the Transform means that other code moved the object.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

Vec2 Lerp2(Vec2 a, Vec2 b, Vec2 t) { return a + (b - a) * t; }

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Bad values from code or content never reach the Transform: they are logged and the old value stays.
bool CheckFinite(Vec2 v, const char* what, const SceneObject& object) {
    if (Finite(v)) return true;
    log::Error(std::string("RectTransform: ") + what + " of '" + object.Name() + "' is not a finite number; kept.");
    return false;
}

}  // namespace

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Name("Engine.UI.RectTransform").Base<Component>();
    t.Field("m_anchorMin", &RectTransform::m_anchorMin);
    t.Field("m_anchorMax", &RectTransform::m_anchorMax);
    t.Field("m_pivot", &RectTransform::m_pivot);
    t.Field("m_anchoredPosition", &RectTransform::m_anchoredPosition);
    t.Field("m_sizeDelta", &RectTransform::m_sizeDelta);
}

RectTransform& EnsureRectTransform(SceneObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    m_ui = &Rt().Get<UiSystem>();
    MarkParentChildListStale();
    // UI components enabled on this object before the rect was added register now.
    for (Component* c : Object().Components()) {
        if (c == this || !c->IsActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c)) {
            if (std::find(m_graphics.begin(), m_graphics.end(), g) == m_graphics.end()) m_graphics.push_back(g);
        } else if (auto* canvas = dynamic_cast<Canvas*>(c)) {
            m_canvas = canvas;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
            m_group = group;
        } else if (auto* layout = dynamic_cast<LayoutGroup*>(c)) {
            m_layoutGroup = layout;
        } else if (auto* element = dynamic_cast<LayoutElement*>(c)) {
            m_layoutElement = element;
        }
    }
    // Children placed before this rect existed measured against no parent rect.
    MarkChildrenStale();
    Sync();
}

void RectTransform::OnEnable() { MarkParentLayoutDirty(); }

void RectTransform::OnDisable() { MarkParentLayoutDirty(); }

void RectTransform::OnDestroy() {
    MarkChildrenStale();
    MarkParentChildListStale();
}

// An empty handle passes the check in ChildRects, so a rect added to an already listed child would
// go unnoticed without this flag.
void RectTransform::MarkParentChildListStale() const {
    if (const Transform* parent = GetTransform().Parent())
        if (auto* rt = parent->Object().GetComponent<RectTransform>()) rt->m_childRectsStale = true;
}

const std::vector<RectTransform*>& RectTransform::ChildRects() const {
    const auto& children = GetTransform().Children();
    bool valid = !m_childRectsStale && children.size() == m_childTransforms.size();
    // Through the handles: a listed rect may be gone, and its object's memory reused by a new child.
    for (std::size_t i = 0; valid && i < children.size(); ++i)
        valid = children[i] == m_childTransforms[i] && (m_childHandles[i].IsEmpty() || m_childHandles[i].Get());
    if (!valid) {
        m_childTransforms.assign(children.begin(), children.end());
        m_childRects.resize(children.size());
        m_childHandles.resize(children.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            m_childRects[i] = children[i]->Object().GetComponent<RectTransform>();
            m_childHandles[i] = m_childRects[i];
        }
        m_childRectsStale = false;
    }
    return m_childRects;
}

// A rect added to the parent object leaves the parent Transform the same, so Place could not
// notice it by pointer; the flag makes it look the parent rect up again.
void RectTransform::MarkChildrenStale() {
    for (Transform* child : GetTransform().Children())
        if (auto* rt = child->Object().GetComponent<RectTransform>()) rt->m_parentStale = true;
}

RectTransform* RectTransform::ParentRect() const {
    Sync();
    return m_parentRect.Get();
}

void RectTransform::Sync() const {
    Place();
    AdoptTransformMove();
}

// Returns at once while the parent is the same one, alive and not flagged. On first use the stored
// anchored position decides and overwrites the Transform's local x and y; on a later parent change
// the Transform decides and the anchored position is derived from it.
void RectTransform::Place() const {
    const Transform* parent = GetTransform().Parent();
    const bool parentRectDied = !m_parentRect.IsEmpty() && !m_parentRect.Get();
    if (m_placed && parent == m_parentSeen && !m_parentStale && !parentRectDied) return;
    m_parentSeen = parent;
    m_parentStale = false;
    RectTransform* parentRect = parent ? parent->Object().GetComponent<RectTransform>() : nullptr;
    m_parentRect = parentRect;
    if (m_placed) {
        // A new parent: the Transform already says where the object is (SetParent kept its world position or
        // its local values); the anchored position is read back from it.
        const Vec2 local(GetTransform().LocalPosition());
        m_anchoredPosition = local - AnchorOffset();
        m_written = local;
    }
    if (!m_placed) MarkParentChildListStale();  // a rect the parent may have listed as missing
    // Set before Recompute because the children updated there ask this rect for its size, which
    // leads back through Sync; with m_placed still false that would start placing it again.
    m_placed = true;
    Recompute(false);
}

// Adds the outside move to the anchored position and leaves the anchors alone: with x last written
// as 10, the Transform now at 25 and an anchored x of 4, the new anchored x is 19.
void RectTransform::AdoptTransformMove() const {
    const Vec2 local(GetTransform().LocalPosition());
    if (local == m_written) return;
    m_anchoredPosition += local - m_written;
    m_written = local;
}

// With a parent 800 wide, anchors at 0.25 and 0.75 and a size delta of -20, the width is 0.5 * 800
// - 20 = 380. Without a parent rect the size delta is the size.
Vec2 RectTransform::ComputeSize() const {
    RectTransform* parent = m_parentRect.Get();
    if (!parent) return m_sizeDelta;
    return m_sizeDelta + (m_anchorMax - m_anchorMin) * parent->Size();
}

// Distance from the parent's pivot, the origin of local positions, to the anchor reference point.
// With a parent 200 wide and its pivot at 0.5, anchors 0 and 1 and an own pivot of 0.25, it is
// (0.25 - 0.5) * 200 = -50. The parent is synced first because its m_size is read directly.
Vec2 RectTransform::AnchorOffset() const {
    RectTransform* parent = m_parentRect.Get();
    if (!parent) return Vec2(0.0f);
    parent->Sync();
    return (Lerp2(m_anchorMin, m_anchorMax, m_pivot) - parent->m_pivot) * parent->m_size;
}

void RectTransform::WriteLocalPosition() const {
    const Vec2 local = m_anchoredPosition + AnchorOffset();
    Transform& t = GetTransform();
    const Vec3& current = t.LocalPosition();
    if (current.x != local.x || current.y != local.y) t.SetLocalPosition(Vec3(local, current.z));
    m_written = local;
}

// Children measure from this rect's size and pivot, so a change of either reaches them; a mere
// move does not, as their local positions are relative. m_size must hold the new value before
// PushToChildren, since the children read it there. Layouts are told of size changes only.
void RectTransform::Recompute(bool pivotChanged) const {
    const Vec2 oldSize = m_size;
    m_size = ComputeSize();
    WriteLocalPosition();
    const bool sizeChanged = oldSize != m_size;
    if (sizeChanged || pivotChanged) PushToChildren();
    if (sizeChanged) NotifySizeChanged();
}

void RectTransform::PushToChildren() const {
    const auto& children = ChildRects();
    // By index: a child's update never changes this list, but stays safe if it did.
    for (std::size_t i = 0; i < children.size(); ++i)
        if (RectTransform* rt = children[i]) rt->OnParentRectChanged();
}

void RectTransform::OnParentRectChanged() const {
    // A child never read yet is placed on its first use, against the parent as it is then.
    if (!m_placed) return;
    if (m_parentSeen != GetTransform().Parent() || m_parentStale) {
        Place();
        return;
    }
    // Must come before Recompute, which overwrites m_written and the local position; a pending
    // direct move would be lost otherwise.
    AdoptTransformMove();
    Recompute(false);
}

// Size changes made while layouts are being rebuilt do not mark them dirty again, so a rebuild
// does not request another one.
void RectTransform::NotifySizeChanged() const {
    if (!m_ui || m_ui->IsRebuildingLayout()) return;
    if (m_layoutGroup) m_layoutGroup->SetDirty();
    MarkParentLayoutDirty();
}

void RectTransform::MarkParentLayoutDirty() const {
    if (!m_ui || m_ui->IsRebuildingLayout()) return;
    const Transform* parent = GetTransform().Parent();
    if (!parent) return;
    if (auto* rt = parent->Object().GetComponent<RectTransform>())
        if (rt->m_layoutGroup) rt->m_layoutGroup->SetDirty();
}

Vec2 RectTransform::AnchoredPosition() const {
    Sync();
    return m_anchoredPosition;
}

Vec2 RectTransform::SizeDelta() const { return m_sizeDelta; }

void RectTransform::SetAnchoredPosition(Vec2 position) {
    if (!CheckFinite(position, "anchored position", Object())) return;
    // Sync comes before the comparison: after a direct move the stored position is out of date,
    // and asking for that old value would count as no change.
    Sync();
    if (position == m_anchoredPosition) return;
    m_anchoredPosition = position;
    WriteLocalPosition();
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    if (!CheckFinite(sizeDelta, "size", Object())) return;
    Sync();
    if (sizeDelta == m_sizeDelta) return;
    m_sizeDelta = sizeDelta;
    Recompute(false);
}

void RectTransform::SetAnchorMin(Vec2 anchor) { SetAnchors(anchor, m_anchorMax); }

void RectTransform::SetAnchorMax(Vec2 anchor) { SetAnchors(m_anchorMin, anchor); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (!CheckFinite(min, "anchor", Object()) || !CheckFinite(max, "anchor", Object())) return;
    Sync();
    if (min == m_anchorMin && max == m_anchorMax) return;
    m_anchorMin = min;
    m_anchorMax = max;
    Recompute(false);
}

void RectTransform::SetPivot(Vec2 pivot) {
    if (!CheckFinite(pivot, "pivot", Object())) return;
    Sync();
    if (pivot == m_pivot) return;
    m_pivot = pivot;
    Recompute(true);
}

void RectTransform::SetPivotKeepingPosition(Vec2 pivot) {
    if (!CheckFinite(pivot, "pivot", Object())) return;
    Sync();
    const Vec2 step = pivot - m_pivot;
    if (step == Vec2(0.0f)) return;
    // The pivot moves inside the rect; in the parent's space that move is turned and scaled by the object's
    // own rotation and scale. The Transform follows it so the rect itself stays put.
    const Transform& t = GetTransform();
    const Vec3 shift = t.LocalRotation() * (t.LocalScale() * Vec3(step * m_size, 0.0f));
    const Vec2 newLocal = Vec2(t.LocalPosition()) + Vec2(shift);
    // AnchorOffset depends on the pivot, so m_pivot is set first. With size 100, pivot x going
    // from 0.5 to 0, local x 10, no rotation and unit scale, the shift is -50 and the new x is
    // -40, which is where the left edge already was.
    m_pivot = pivot;
    m_anchoredPosition = newLocal - AnchorOffset();
    Recompute(true);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    if (!std::isfinite(size)) {
        log::Error("RectTransform: size of '" + Object().Name() + "' is not a finite number; kept.");
        return;
    }
    Sync();
    const int a = static_cast<int>(axis);
    const RectTransform* parent = m_parentRect.Get();
    const float parentSize = parent ? parent->Size()[a] : 0.0f;
    Vec2 sizeDelta = m_sizeDelta;
    // The size formula solved for the size delta: a width of 300 with the anchors spanning half of
    // a parent 400 wide gives 300 - 0.5 * 400 = 100.
    sizeDelta[a] = size - (m_anchorMax[a] - m_anchorMin[a]) * parentSize;
    SetSizeDelta(sizeDelta);
}

// Changes one axis and leaves the other as it was. Values that are already in place return early,
// so a repeated layout pass does not update the children again; a size or position that is not
// finite is dropped without a log entry.
void RectTransform::DriveAxis(RectAxis axis, float anchor, float size, float anchoredPosition) {
    if (!std::isfinite(size) || !std::isfinite(anchoredPosition)) return;
    Sync();
    const int a = static_cast<int>(axis);
    if (m_anchorMin[a] == anchor && m_anchorMax[a] == anchor && m_sizeDelta[a] == size &&
        m_anchoredPosition[a] == anchoredPosition)
        return;
    m_anchorMin[a] = anchor;
    m_anchorMax[a] = anchor;
    m_sizeDelta[a] = size;
    m_anchoredPosition[a] = anchoredPosition;
    Recompute(false);
}

Vec2 RectTransform::Size() const {
    Sync();
    return m_size;
}

UiRect RectTransform::Rect() const {
    Sync();
    return UiRect{-m_pivot.x * m_size.x, -m_pivot.y * m_size.y, m_size.x, m_size.y};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    // Rect syncs, which may write the Transform, so it has to run before the matrix is read.
    const UiRect r = Rect();
    const Mat4& m = GetTransform().LocalToWorldMatrix();
    auto at = [&m](float x, float y) { return Vec3(m * Vec4(x, y, 0.0f, 1.0f)); };
    return {at(r.XMin(), r.YMin()), at(r.XMin(), r.YMax()), at(r.XMax(), r.YMax()), at(r.XMax(), r.YMin())};
}

std::array<Vec2, 4> RectTransform::GetScreenCorners() const {
    const auto w = GetWorldCorners();
    return {Vec2(w[0]), Vec2(w[1]), Vec2(w[2]), Vec2(w[3])};
}

}  // namespace engine

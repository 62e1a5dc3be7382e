/*
 * Runs the UI's part of a frame: queued pointer events are delivered at the input stage, and
 * canvases and layouts are brought up to date at the render stage. Canvases, layout groups and
 * fitters are held as raw pointers, so each must be unregistered before it is destroyed. Raycast
 * and CollectDrawList both update the layouts first and then share one walk over the layers, back
 * to front, so that hits and drawing agree on geometry, masks and canvas groups. Pointer handling
 * builds on Raycast and keeps one state per pressed pointer.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {

// Positive when b lies counter-clockwise from a, zero when they are parallel.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Inside the (convex) quad, edges included; a quad of no area (an element scaled to zero) contains nothing.
// Mirrored elements wind the other way, so the test follows the quad's own winding.
bool QuadContains(const std::array<Vec2, 4>& q, Vec2 p) {
    // The sum is twice the signed area. Corners listed bottom-left, top-left, top-right,
    // bottom-right run clockwise with y up, so a 2 by 1 rect gives -4 and a winding of -1.
    float twiceArea = 0.0f;
    for (int i = 0; i < 4; ++i) twiceArea += Cross(q[i], q[(i + 1) % 4]);
    if (std::abs(twiceArea) < 1e-9f) return false;
    const float winding = twiceArea > 0.0f ? 1.0f : -1.0f;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = q[i];
        const Vec2 b = q[(i + 1) % 4];
        // A point on an edge gives exactly 0 and passes; multiplying by the winding makes "inside"
        // the positive side for either direction.
        if (Cross(b - a, p - a) * winding < 0.0f) return false;
    }
    return true;
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The screen box around a rect's corners.
UiRect BoxOf(const std::array<Vec2, 4>& corners) {
    // For a turned rect this box is larger than the rect itself, so a turned mask clips to its
    // surrounding box.
    Vec2 min = corners[0], max = corners[0];
    for (const Vec2& c : corners) {
        min = glm::min(min, c);
        max = glm::max(max, c);
    }
    return UiRect::MinMax(min, max);
}

bool Overlaps(const UiRect& a, const UiRect& b) {
    // Strict comparisons, so boxes that merely touch, such as 0 to 10 and 10 to 20, do not
    // overlap.
    return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}

// The nearest active, enabled component implementing I on `start` or a parent.
template <class I>
Component* FindHandler(SceneObject* start) {
    for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->Parent()) {
        SceneObject& o = t->Object();
        // An inactive object is passed over, but the search goes on with its parents.
        if (!o.IsAlive() || !o.ActiveInHierarchy()) continue;
        for (I* handler : o.GetComponents<I>()) {
            // The handler interfaces are separate bases beside Component, so getting from one to
            // the other takes a dynamic_cast.
            auto* c = dynamic_cast<Component*>(handler);
            if (c && c->IsActiveAndEnabled()) return c;
        }
    }
    return nullptr;
}

// Looks at the component again at the moment of delivery, because an earlier handler may have
// disabled or destroyed it since the press.
template <class I>
I* As(const Handle<Component>& h) {
    Component* c = h.Get();
    return c && c->IsActiveAndEnabled() ? dynamic_cast<I*>(c) : nullptr;
}

}  // namespace

// The hooks capture this object, so the runtime must not run them after it is gone.
UiSystem::UiSystem(Runtime& runtime) : m_runtime(runtime) {
    runtime.AddHook(FrameStage::Input, [this] { ProcessPointerEvents(); });
    runtime.AddHook(FrameStage::Render, [this] { UpdateLayouts(); });
}

UiSystem::~UiSystem() = default;

// ---- screen ----

void UiSystem::SetScreenSize(Vec2 pixels) {
    if (!Finite(pixels) || !(pixels.x > 0.0f) || !(pixels.y > 0.0f)) {
        log::Error(Format("UiSystem: screen size {0}x{1} must be positive; kept {2}x{3}.", pixels.x, pixels.y,
                          m_screenSize.x, m_screenSize.y));
        return;
    }
    m_screenSize = pixels;
    // Applied at once, so code that reads canvas sizes after this call does not have to wait for
    // the next frame.
    RefreshCanvases();
}

UiRect UiSystem::SafeArea() const {
    const UiRect screen{0.0f, 0.0f, m_screenSize.x, m_screenSize.y};
    if (!m_safeArea) return screen;
    const Vec2 min = glm::clamp(m_safeArea->Min(), screen.Min(), screen.Max());
    // The lower bound is the already clamped min, so the size cannot go negative: on a screen 100
    // wide, an area from 120 to 150 becomes 100 to 100.
    const Vec2 max = glm::clamp(m_safeArea->Max(), min, screen.Max());
    return UiRect::MinMax(min, max);
}

void UiSystem::SetSafeArea(const UiRect& pixels) {
    if (!std::isfinite(pixels.x) || !std::isfinite(pixels.y) || !std::isfinite(pixels.width) ||
        !std::isfinite(pixels.height) || pixels.width < 0.0f || pixels.height < 0.0f) {
        log::Error(Format("UiSystem: safe area ({0}, {1}, {2} x {3}) is not a valid rect; kept.", pixels.x, pixels.y,
                          pixels.width, pixels.height));
        return;
    }
    // Kept as given and clamped on each read, so a later change of screen size works from the full
    // rect.
    m_safeArea = pixels;
    for (SafeAreaFitter* f : m_fitters)
        if (f->IsAlive()) f->Apply();
}

void UiSystem::ResetSafeArea() {
    m_safeArea.reset();
    for (SafeAreaFitter* f : m_fitters)
        if (f->IsAlive()) f->Apply();
}

// ---- canvases ----

void UiSystem::RegisterCanvas(Canvas& canvas) {
    if (std::find(m_canvases.begin(), m_canvases.end(), &canvas) == m_canvases.end()) m_canvases.push_back(&canvas);
    // A root canvas gets its scale and size on registration instead of at the next update.
    if (canvas.IsRootCanvas()) DriveRootCanvas(canvas);
}

void UiSystem::UnregisterCanvas(Canvas& canvas) { std::erase(m_canvases, &canvas); }

void UiSystem::RefreshCanvases() {
    // Counting by index keeps working if a call made in the loop adds to the list, where an
    // iterator could be invalidated.
    for (std::size_t i = 0; i < m_canvases.size(); ++i) {
        Canvas* c = m_canvases[i];
        if (c->IsAlive() && c->IsRootCanvas()) DriveRootCanvas(*c);
    }
    for (std::size_t i = 0; i < m_fitters.size(); ++i)
        if (m_fitters[i]->IsAlive()) m_fitters[i]->Apply();
}

void UiSystem::DriveRootCanvas(Canvas& canvas) {
    // A world-space canvas keeps the placement and scale it was given.
    if (canvas.RenderMode() == CanvasRenderMode::WorldSpace) return;
    float scale = 1.0f;
    if (const auto* scaler = canvas.Object().GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled())
        scale = scaler->ScaleFactorFor(m_screenSize);
    if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
    canvas.m_scaleFactor = scale;

    Transform& t = canvas.GetTransform();
    // The canvas sits flat on the screen whatever its parent objects do.
    if (const Transform* parent = t.Parent()) {
        const Vec3 parentScale = parent->LossyScale();
        // A parent axis scaled to about zero cannot be divided out, so the wanted scale is used as
        // it is.
        auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : a; };
        // Cancels the parent's scale: a wanted 1.5 under a parent scaled by 2 needs a local 0.75.
        const Vec3 local(safeDiv(scale, parentScale.x), safeDiv(scale, parentScale.y), safeDiv(scale, parentScale.z));
        // The tolerance absorbs rounding from the division, so an unchanged canvas is not written
        // again on each refresh.
        if (glm::any(glm::greaterThan(glm::abs(t.LocalScale() - local), Vec3(1e-6f)))) t.SetLocalScale(local);
        if (!math::IsIdentityApprox(t.Rotation())) t.SetRotation(math::Identity());
    } else {
        if (t.LocalScale() != Vec3(scale)) t.SetLocalScale(Vec3(scale));
        if (t.LocalRotation() != math::Identity()) t.SetLocalRotation(math::Identity());
    }
    RectTransform& rt = EnsureRectTransform(canvas.Object());
    // With the pivot in the middle, placing the canvas at the screen's centre below makes it cover
    // the screen.
    rt.SetPivot(Vec2(0.5f));
    // Size times scale gives the screen back: 1920 x 1080 at a scale of 1.5 makes a canvas of 1280
    // x 720 units.
    rt.SetSizeDelta(m_screenSize / scale);
    const Vec3 centre(m_screenSize * 0.5f, 0.0f);
    if (glm::any(glm::greaterThan(glm::abs(t.Position() - centre), Vec3(1e-3f)))) t.SetPosition(centre);
}

void UiSystem::RegisterSafeAreaFitter(SafeAreaFitter& fitter) {
    if (std::find(m_fitters.begin(), m_fitters.end(), &fitter) == m_fitters.end()) m_fitters.push_back(&fitter);
}

void UiSystem::UnregisterSafeAreaFitter(SafeAreaFitter& fitter) { std::erase(m_fitters, &fitter); }

// ---- layouts ----

void UiSystem::RegisterLayoutGroup(LayoutGroup& group) {
    if (std::find(m_layoutGroups.begin(), m_layoutGroups.end(), &group) == m_layoutGroups.end())
        m_layoutGroups.push_back(&group);
}

void UiSystem::UnregisterLayoutGroup(LayoutGroup& group) { std::erase(m_layoutGroups, &group); }

// The queue holds handles, so a group destroyed before the update reads as null there. Duplicates
// are allowed; UpdateLayouts merges them by root.
void UiSystem::QueueLayoutRebuild(LayoutGroup& group) { m_dirtyLayouts.emplace_back(&group); }

void UiSystem::UpdateLayouts() {
    // Raycast and CollectDrawList also call this method, so a call made from inside a rebuild must
    // not start another one.
    if (IsRebuildingLayout()) return;
    RefreshCanvases();
    // Children added, removed or reordered: the scene has no notice for that, so each group compares.
    for (std::size_t i = 0; i < m_layoutGroups.size(); ++i) {
        LayoutGroup* g = m_layoutGroups[i];
        if (g->IsAlive() && !g->m_dirty && g->ChildrenChanged()) g->SetDirty();
    }
    if (m_dirtyLayouts.empty()) return;
    std::vector<Handle<LayoutGroup>> queue;
    // Swapped out first, so requests made during the rebuilds collect in the emptied member and
    // wait for the next update.
    queue.swap(m_dirtyLayouts);
    std::vector<RectTransform*> roots;
    for (const auto& h : queue) {
        LayoutGroup* g = h.Get();
        if (!g || !g->m_dirty) continue;
        if (!g->IsActiveAndEnabled()) {
            // Cleared without a rebuild, because the check for changed children above skips groups
            // that are still dirty.
            g->m_dirty = false;
            continue;
        }
        // Rebuild from the outermost group of a chain of nested groups: the outer ones size the inner ones.
        RectTransform* root = g->m_rect.Get();
        if (!root) continue;
        for (const Transform* p = root->GetTransform().Parent(); p; p = p->Parent()) {
            auto* prt = p->Object().GetComponent<RectTransform>();
            // The climb ends at the first parent without a layout group. With groups A, B and C
            // nested directly, a change in C rebuilds from A; a plain rect between A and B makes B
            // the root.
            if (!prt || !prt->m_layoutGroup || !prt->m_layoutGroup->IsAlive()) break;
            root = prt;
        }
        // Several dirty groups under the same outermost group need just one rebuild.
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    for (RectTransform* root : roots)
        if (root->IsAlive()) LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    // The handles are resolved again, so a group that went away during the rebuilds is passed
    // over.
    for (const auto& h : queue)
        if (LayoutGroup* g = h.Get()) g->m_dirty = false;
}

// ---- walking the canvases ----

std::vector<UiSystem::Layer> UiSystem::Layers() const {
    std::vector<Layer> layers;
    for (Canvas* c : m_canvases)
        if (c->IsAlive() && c->IsActiveAndEnabled() && c->IsLayer())
            layers.push_back(Layer{c, c->SortingOrder(), c->CreationSerial()});
    // Canvases with equal sort orders fall back to their creation serial. std::sort does not keep
    // equal elements in place, so without this their order would be unspecified.
    std::sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
        return a.serial < b.serial;
    });
    return layers;
}

template <class Fn>
void UiSystem::WalkLayer(const Layer& layer, Fn&& fn) {
    SceneObject& root = layer.canvas->Object();
    // Groups above a nested canvas still fade and gate it.
    CanvasGroupState state;
    // The walk starts below these parents, so their combined state has to be collected up front.
    if (const Transform* parent = root.GetTransform().Parent()) state = GroupStateOf(parent->Object());
    // The true marks the layer's own canvas, which VisitRect would otherwise skip as a nested one.
    Visit(root, state, true, nullptr, fn);
}

// Entry point for objects that may lack a RectTransform. State is passed by value, so a canvas
// group affects its own subtree and not its siblings.
template <class Fn>
void UiSystem::Visit(SceneObject& object, CanvasGroupState state, bool layerRoot, const UiRect* clip, Fn& fn) {
    if (!object.IsAlive() || !object.ActiveInHierarchy()) return;
    RectTransform* rt = object.GetComponent<RectTransform>();
    if (!rt) {
        // A plain object inside a UI tree: only a canvas group of its own matters.
        if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->IsActiveAndEnabled())
            state = state.With(*group);
        for (Transform* child : object.GetTransform().Children()) Visit(child->Object(), state, false, clip, fn);
        return;
    }
    VisitRect(*rt, state, layerRoot, clip, fn);
}

template <class Fn>
void UiSystem::VisitRect(RectTransform& rt, CanvasGroupState state, bool layerRoot, const UiRect* clip, Fn& fn) {
    // A nested canvas with its own sorting is left to its own layer; walking it here as well would
    // give its graphics twice.
    if (!layerRoot && rt.m_canvas && rt.m_canvas->IsAlive() && rt.m_canvas->OverrideSorting()) return;
    if (rt.m_group && rt.m_group->IsAlive()) state = state.With(*rt.m_group);
    // Lives in this call's stack frame and `clip` may point to it, so a callback that needs the
    // rect later must copy it.
    UiRect masked;
    if (const auto* mask = rt.Object().GetComponent<RectMask2D>(); mask && mask->IsActiveAndEnabled()) {
        masked = BoxOf(rt.GetScreenCorners());
        if (clip) {
            const Vec2 min = glm::max(masked.Min(), clip->Min());
            // Nested masks intersect. The outer max keeps a disjoint pair empty rather than
            // inverted: 0 to 10 inside 20 to 30 gives 20 to 20.
            masked = UiRect::MinMax(min, glm::max(min, glm::min(masked.Max(), clip->Max())));
        }
        clip = &masked;
    }
    // A rect's own graphics come before its children, which puts parents behind. The mask is
    // already in effect here, so it clips graphics on its own object too.
    for (std::size_t i = 0; i < rt.m_graphics.size(); ++i) {
        Graphic* g = rt.m_graphics[i];
        if (g->IsAlive()) fn(*g, rt, state, clip);
    }
    const auto& children = rt.GetTransform().Children();
    // Runs parallel to the children, so one index serves both lists; a null entry is a child
    // without a rect and takes the slower path through Visit.
    const auto& rects = rt.ChildRects();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        SceneObject& child = children[i]->Object();
        if (!child.IsAlive() || !child.ActiveInHierarchy()) continue;
        if (rects[i]) VisitRect(*rects[i], state, false, clip, fn);
        else Visit(child, state, false, clip, fn);
    }
}

std::vector<UiRaycastHit> UiSystem::Raycast(Vec2 screenPoint) {
    std::vector<UiRaycastHit> hits;
    if (!Finite(screenPoint)) return hits;
    // Pending layout changes are applied first, otherwise the point would be tested against old
    // corners.
    UpdateLayouts();
    for (const Layer& layer : Layers()) {
        if (layer.canvas->RootCanvas()->RenderMode() == CanvasRenderMode::WorldSpace) continue;
        WalkLayer(layer, [&](Graphic& g, RectTransform& rt, const CanvasGroupState& state, const UiRect* clip) {
            if (!g.RaycastTarget() || !state.blocksRaycasts) return;
            if (clip && !clip->Contains(screenPoint)) return;
            if (!QuadContains(rt.GetScreenCorners(), screenPoint)) return;
            hits.push_back(UiRaycastHit{&g, &g.Object(), layer.canvas, layer.sortOrder});
        });
    }
    // The walk goes from back to front, while callers such as TopObjectAt expect the topmost
    // graphic first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

bool UiSystem::IsPointerOverUi(Vec2 screenPoint) { return !Raycast(screenPoint).empty(); }

void UiSystem::CollectDrawList(std::vector<UiDrawItem>& out) {
    out.clear();
    UpdateLayouts();
    for (const Layer& layer : Layers()) {
        // A world-space canvas is drawn in its own plane: corners in the root canvas's units, which the
        // backend carries into the world with the canvas's placement.
        const Canvas* root = layer.canvas->RootCanvas();
        const bool world = root->RenderMode() == CanvasRenderMode::WorldSpace;
        // Takes world corners back into the root canvas's own units; screen canvases do not use
        // it.
        const Mat4 toCanvas = world ? root->GetTransform().WorldToLocalMatrix() : Mat4(1.0f);
        const float canvasScale = world ? std::abs(root->GetTransform().LossyScale().y) : 1.0f;
        WalkLayer(layer, [&](Graphic& g, RectTransform& rt, const CanvasGroupState& state, const UiRect* clip) {
            // Masks work in screen space: a world-space canvas draws whole.
            if (clip && !world && !Overlaps(*clip, BoxOf(rt.GetScreenCorners()))) return;
            UiDrawContext context;
            if (world) {
                const auto w = rt.GetWorldCorners();
                for (int i = 0; i < 4; ++i) context.corners[i] = Vec2(toCanvas * Vec4(w[i], 1.0f));
            } else {
                context.corners = rt.GetScreenCorners();
            }
            context.groupAlpha = state.alpha;
            // Dividing by the canvas's scale leaves the element's scale relative to it: 0.02 in
            // the world on a canvas scaled by 0.01 gives 2. For a screen canvas the divisor is 1,
            // so the result is pixels per unit.
            context.scaleFactor = std::abs(g.GetTransform().LossyScale().y) / (canvasScale > 1e-12f ? canvasScale : 1.0f);
            context.sortOrder = layer.sortOrder;
            context.canvas = layer.canvas;
            // One graphic can add several items, as outlined text does, so the clip is written to
            // everything appended from this index on.
            const std::size_t first = out.size();
            g.AppendDrawItems(context, out);
            if (clip && !world)
                for (std::size_t i = first; i < out.size(); ++i) {
                    out[i].clipped = true;
                    out[i].clip = *clip;
                }
        });
    }
}

std::vector<UiDrawItem> UiSystem::CollectDrawList() {
    std::vector<UiDrawItem> out;
    CollectDrawList(out);
    return out;
}

// ---- pointer events ----

void UiSystem::SetDragThreshold(float pixels) {
    if (!std::isfinite(pixels) || pixels < 0.0f) {
        log::Warning(Format("UiSystem: drag threshold {0} must be 0 or more; kept {1}.", pixels, m_dragThreshold));
        return;
    }
    m_dragThreshold = pixels;
}

void UiSystem::QueuePointerEvent(UiPointerAction action, int pointerId, Vec2 screenPosition) {
    // A non-finite position would carry over into the deltas of the moves that follow.
    if (!Finite(screenPosition)) {
        log::Error(Format("UiSystem: pointer {0} event at a non-finite position dropped.", pointerId));
        return;
    }
    // Handled when ProcessPointerEvents next runs, not here.
    m_pointerQueue.push_back(QueuedPointer{action, pointerId, screenPosition});
}

void UiSystem::ProcessPointerEvents() {
    if (m_pointerQueue.empty()) return;
    std::vector<QueuedPointer> events;
    // Events that handlers queue go into the emptied member and wait for the next call, so the
    // list being looped over does not change.
    events.swap(m_pointerQueue);
    for (const QueuedPointer& e : events) {
        switch (e.action) {
            case UiPointerAction::Down: PointerDown(e.pointerId, e.position); break;
            case UiPointerAction::Move: PointerMove(e.pointerId, e.position); break;
            case UiPointerAction::Up: PointerUp(e.pointerId, e.position); break;
        }
    }
}

SceneObject* UiSystem::TopObjectAt(Vec2 position) {
    auto hits = Raycast(position);
    return hits.empty() ? nullptr : hits.front().object;
}

void UiSystem::PointerDown(int id, Vec2 position) {
    // A second press without a release: the first one ends here.
    if (m_pointers.count(id)) PointerUp(id, position);
    SceneObject* hit = TopObjectAt(position);
    PointerState state;
    state.position = state.pressPosition = position;
    // Each role is looked up separately and may land on a different object: a press on a button
    // inside a scroll view can have the button for the click and the scroll view for the drag.
    state.down = FindHandler<IPointerDownHandler>(hit);
    state.up = FindHandler<IPointerUpHandler>(hit);
    state.click = FindHandler<IPointerClickHandler>(hit);
    state.drag = FindHandler<IDragHandler>(hit);
    // Stored before the handler runs, so that events it sends for this pointer find the press.
    m_pointers[id] = state;
    PointerEventData data{id, position, Vec2(0.0f), position, false, hit};
    if (auto* h = As<IPointerDownHandler>(state.down)) h->OnPointerDown(data);
}

void UiSystem::PointerMove(int id, Vec2 position) {
    auto it = m_pointers.find(id);
    // A pointer that is not pressed has no state, so its moves are ignored.
    if (it == m_pointers.end()) return;
    PointerState& state = it->second;
    const Vec2 delta = position - state.position;
    state.position = position;
    PointerEventData data{id, position, delta, state.pressPosition, state.dragging, nullptr};
    // Measured from the press, not from the last move: with a threshold of 10, two moves of 6 in
    // one direction start the drag on the second, at 12.
    if (!state.dragging && state.drag.Get() && glm::length(position - state.pressPosition) >= m_dragThreshold) {
        state.dragging = true;
        data.dragging = true;
        SceneObject& dragObject = state.drag.Get()->Object();
        // Dragging something other than what was pressed (a list under a button) is no click.
        if (Component* click = state.click.Get(); click && &click->Object() != &dragObject) state.click.Reset();
        const Handle<Component> begin = FindHandler<IBeginDragHandler>(&dragObject);
        if (auto* h = As<IBeginDragHandler>(begin)) h->OnBeginDrag(data);
        it = m_pointers.find(id);  // the handler may have sent more events
        // The handler may have released the pointer, which erases its entry. From here on the
        // entry is reached through the fresh iterator, as the `state` reference may no longer be
        // valid.
        if (it == m_pointers.end()) return;
    }
    // The move that starts a drag also delivers its first OnDrag, carrying just that move's delta.
    if (it->second.dragging)
        if (auto* h = As<IDragHandler>(it->second.drag)) h->OnDrag(data);
}

void UiSystem::PointerUp(int id, Vec2 position) {
    auto it = m_pointers.find(id);
    if (it == m_pointers.end()) return;
    // Copied and erased before any handler is called, so a handler that starts a new press with
    // the same id does not have it removed here.
    PointerState state = it->second;
    m_pointers.erase(it);
    const Vec2 delta = position - state.position;
    SceneObject* hit = TopObjectAt(position);
    PointerEventData data{id, position, delta, state.pressPosition, state.dragging, hit};
    if (auto* h = As<IPointerUpHandler>(state.up)) h->OnPointerUp(data);
    // A click needs the release to lead to the same handler as the press. Letting go over another
    // child of the same button still counts; letting go elsewhere does not.
    if (Component* click = state.click.Get(); click && FindHandler<IPointerClickHandler>(hit) == click)
        if (auto* h = As<IPointerClickHandler>(state.click)) h->OnPointerClick(data);
    // Comes after the up and click calls. The handler is searched from the dragged object,
    // wherever the pointer was released.
    if (state.dragging)
        if (Component* drag = state.drag.Get()) {
            const Handle<Component> end = FindHandler<IEndDragHandler>(&drag->Object());
            if (auto* h = As<IEndDragHandler>(end)) h->OnEndDrag(data);
        }
}

}  // namespace engine

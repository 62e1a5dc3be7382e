#pragma once
// The UI runtime service (rt.Get<UiSystem>()): the screen, the canvases, hit testing, pointer events, layout
// rebuilds and the draw list.
//
// Draw order: canvas layers by sort order, lowest first (equal orders: the canvas created first is drawn
// first); inside a layer, the hierarchy depth first (a parent before its children, earlier siblings first).
// Hit testing runs the same order backwards, so the top item comes first.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiDrawItem.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;
class Component;
class Graphic;
class LayoutGroup;
class RectTransform;
class Runtime;
class SafeAreaFitter;
class SceneObject;

/// One graphic under a screen point. Pointers are valid during the current call only.
struct UiRaycastHit {
    Graphic* graphic = nullptr;
    SceneObject* object = nullptr;
    const Canvas* canvas = nullptr;  ///< the canvas layer it was hit in
    int sortOrder = 0;
};

/// What a pointer did, as the input layer tells the UI.
enum class UiPointerAction : std::uint8_t { Down, Move, Up };

class UiSystem {
public:
    explicit UiSystem(Runtime& runtime);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    Runtime& Rt() const { return m_runtime; }

    // ---- screen ----

    /// The screen in pixels; default 1080 x 1920 until the backend sets it.
    Vec2 ScreenSize() const { return m_screenSize; }
    /// Both sides must be positive and finite (an error in the log otherwise, the size stays). Root canvases
    /// follow at once.
    void SetScreenSize(Vec2 pixels);
    /// The part of the screen clear of notches and rounded corners, in pixels; the whole screen unless set,
    /// and always clipped to the screen.
    UiRect SafeArea() const;
    /// A rect with a negative or non-finite side is refused with an error.
    void SetSafeArea(const UiRect& pixels);
    /// Back to the whole screen.
    void ResetSafeArea();

    // ---- hit testing and drawing ----

    /// Every graphic under `screenPoint` that takes hits, top first: active and enabled graphics with raycast
    /// target on, under canvas groups that block raycasts, inside their rect's quad. Rebuilds dirty layouts
    /// first, so it tests what is drawn next.
    std::vector<UiRaycastHit> Raycast(Vec2 screenPoint);
    /// True when some graphic takes a hit at `screenPoint`.
    bool IsPointerOverUi(Vec2 screenPoint);
    /// Replaces `out` with this frame's draw items, back to front (rebuilding dirty layouts first).
    void CollectDrawList(std::vector<UiDrawItem>& out);
    std::vector<UiDrawItem> CollectDrawList();

    // ---- pointer events ----

    /// Queues a pointer event, handled by ProcessPointerEvents (the input layer calls it in the Input stage;
    /// this service's own Input-stage hook handles whatever is still queued). Positions are screen pixels.
    void QueuePointerEvent(UiPointerAction action, int pointerId, Vec2 screenPosition);
    /// Sends the queued events to the handlers, in order.
    void ProcessPointerEvents();
    /// Pixels a pressed pointer must move before a drag begins; default 10.
    float DragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels);

    // ---- layout ----

    /// Brings root canvases and safe-area fitters up to date with the screen and rebuilds the layouts that
    /// asked for it. Runs in the Render stage and before each hit test and draw list.
    void UpdateLayouts();
    /// Sizes and places the root canvases for the screen and their scalers, and re-applies safe-area fitters
    /// (part of UpdateLayouts; scalers call it when they change).
    void RefreshCanvases();
    /// True while a layout rebuild is placing rects.
    bool IsRebuildingLayout() const { return m_rebuildDepth > 0; }
    /// Marks a rebuild in progress while it lives.
    class LayoutScope {
    public:
        explicit LayoutScope(UiSystem& ui) : m_ui(ui) { ++m_ui.m_rebuildDepth; }
        ~LayoutScope() { --m_ui.m_rebuildDepth; }
        LayoutScope(const LayoutScope&) = delete;
        LayoutScope& operator=(const LayoutScope&) = delete;

    private:
        UiSystem& m_ui;
    };

    // ---- registration (called by the UI components) ----

    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    std::uint64_t NextCanvasSerial() { return ++m_canvasSerial; }
    /// Enabled canvases, in the order they were enabled.
    const std::vector<Canvas*>& Canvases() const { return m_canvases; }
    void RegisterLayoutGroup(LayoutGroup& group);
    void UnregisterLayoutGroup(LayoutGroup& group);
    void QueueLayoutRebuild(LayoutGroup& group);
    void RegisterSafeAreaFitter(SafeAreaFitter& fitter);
    void UnregisterSafeAreaFitter(SafeAreaFitter& fitter);

private:
    struct Layer {
        Canvas* canvas;
        int sortOrder;
        std::uint64_t serial;
    };
    struct PointerState {
        Vec2 position{0.0f};
        Vec2 pressPosition{0.0f};
        Handle<Component> down;
        Handle<Component> up;
        Handle<Component> click;
        Handle<Component> drag;
        bool dragging = false;
    };
    struct QueuedPointer {
        UiPointerAction action;
        int pointerId;
        Vec2 position;
    };

    void DriveRootCanvas(Canvas& canvas);
    std::vector<Layer> Layers() const;
    template <class Fn>
    void WalkLayer(const Layer& layer, Fn&& fn);
    template <class Fn>
    void Visit(SceneObject& object, CanvasGroupState state, bool layerRoot, const UiRect* clip, Fn& fn);
    template <class Fn>
    /// `clip` (screen pixels; null for none) is the overlap of the RectMask2D rects above.
    void VisitRect(RectTransform& rect, CanvasGroupState state, bool layerRoot, const UiRect* clip, Fn& fn);

    void PointerDown(int id, Vec2 position);
    void PointerMove(int id, Vec2 position);
    void PointerUp(int id, Vec2 position);
    SceneObject* TopObjectAt(Vec2 position);

    Runtime& m_runtime;
    Vec2 m_screenSize{1080.0f, 1920.0f};
    std::optional<UiRect> m_safeArea;
    std::vector<Canvas*> m_canvases;
    std::vector<LayoutGroup*> m_layoutGroups;
    std::vector<Handle<LayoutGroup>> m_dirtyLayouts;
    std::vector<SafeAreaFitter*> m_fitters;
    std::vector<QueuedPointer> m_pointerQueue;
    std::unordered_map<int, PointerState> m_pointers;
    float m_dragThreshold = 10.0f;
    std::uint64_t m_canvasSerial = 0;
    int m_rebuildDepth = 0;
};

}  // namespace engine

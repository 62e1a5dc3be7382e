#pragma once
// Canvases: the roots of UI trees, each drawn and hit-tested as one layer by sort order, and the scaler that
// sizes a root canvas from the screen.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class UiSystem;

enum class CanvasRenderMode : std::uint8_t {
    ScreenSpaceOverlay,  ///< drawn over everything, straight to the screen
    /// Drawn through a camera (WorldCamera) at PlaneDistance in front of it, so 3D objects and the UI share its
    /// depth; layout and hit tests are those of the overlay. Without a camera it is drawn as an overlay.
    ScreenSpaceCamera,
    /// A flat object of the world: laid out in its own units where its transform puts it, drawn by every
    /// camera that sees its layer. Not hit by pointers.
    WorldSpace,
};

template <>
struct EnumNames<CanvasRenderMode> {
    static std::span<const EnumName> Get();
};

/// A root canvas (no enabled canvas above it) covers the whole screen: the UI system sets its rect to the
/// screen size divided by the scale factor, its scale to the scale factor and its position to the screen's
/// centre, so its children are laid out in canvas units (reference pixels under a scaler) and land on screen
/// pixels. A world-space root canvas is left where its transform puts it. A canvas below another one is laid out like any UI object; with override sorting it is drawn and
/// hit-tested as a layer of its own with its own sort order, otherwise as part of the canvas above.
class Canvas final : public Component {
public:
    static void Describe(TypeBuilder<Canvas>& t);

    /// Higher orders draw later (on top) and are hit first; default 0.
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    /// Used by nested canvases only: draw as a layer with this canvas's own sort order.
    bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool on) { m_overrideSorting = on; }
    CanvasRenderMode RenderMode() const { return m_renderMode; }
    void SetRenderMode(CanvasRenderMode mode) { m_renderMode = mode; }
    /// The camera a ScreenSpaceCamera canvas is drawn through (a camera component; opaque to the UI).
    Component* WorldCamera() const { return m_worldCamera.Get(); }
    void SetWorldCamera(Component* camera) { m_worldCamera = camera; }
    /// ScreenSpaceCamera: how far in front of its camera the canvas stands, in world units; default 100.
    float PlaneDistance() const { return m_planeDistance; }
    void SetPlaneDistance(float distance) { m_planeDistance = distance; }

    /// True when no enabled canvas is above this one.
    bool IsRootCanvas() const;
    /// The root canvas of this canvas's tree (itself for a root canvas).
    Canvas* RootCanvas() const;
    /// True when this canvas starts a layer of its own: a root canvas, or a nested one with override sorting.
    bool IsLayer() const;
    /// Screen pixels per canvas unit of the root canvas, as last set from the screen and the scaler.
    float ScaleFactor() const;
    /// The order of creation among canvases; on equal sort orders the later canvas is on top.
    std::uint64_t CreationSerial() const { return m_serial; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;

    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    CanvasRenderMode m_renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Handle<Component> m_worldCamera;
    float m_planeDistance = 100.0f;

    std::uint64_t m_serial = 0;
    float m_scaleFactor = 1.0f;
    UiSystem* m_ui = nullptr;
};

/// Scales a root canvas on the same object with the screen: the canvas keeps the reference resolution's
/// proportions in canvas units while the screen size changes.
///
/// The scale factor blends, in log space, the width ratio and the height ratio of the screen to the reference
/// resolution: 2^lerp(log2(w / refW), log2(h / refH), match). Match 0 (the default) follows the width: the game
/// is portrait and its rows of controls are laid out across the width, so a taller phone gets more room in
/// height while nothing overflows sideways. Match 1 follows the height.
///
/// In Expand mode the match is not used: the factor is the smaller of the two ratios, so the whole reference
/// resolution stays on screen in any window (the width rules on a tall phone, the height in a landscape window).
class CanvasScaler final : public Component {
public:
    enum class ScreenMatchMode : std::uint8_t { MatchWidthOrHeight = 0, Expand = 1 };

    static void Describe(TypeBuilder<CanvasScaler>& t);

    /// Canvas units the layout is designed for; default 1080 x 1920 (portrait).
    Vec2 ReferenceResolution() const { return m_referenceResolution; }
    /// Both sides must be positive; anything else is refused with an error.
    void SetReferenceResolution(Vec2 resolution);
    /// 0 follows the width, 1 the height; clamped to 0..1.
    float MatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);
    /// Default MatchWidthOrHeight.
    ScreenMatchMode MatchMode() const { return m_screenMatchMode; }
    void SetMatchMode(ScreenMatchMode mode);

    /// The scale factor for a screen of `screen` pixels; 1 (with an error in the log) for a bad reference
    /// resolution or screen size.
    float ScaleFactorFor(Vec2 screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    Vec2 m_referenceResolution{1080.0f, 1920.0f};
    float m_matchWidthOrHeight = 0.0f;
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
};

template <>
struct EnumNames<CanvasScaler::ScreenMatchMode> {
    static std::span<const EnumName> Get();
};

}  // namespace engine

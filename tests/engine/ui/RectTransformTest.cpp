/*
 * Layout of rects under a scaled canvas is checked here by comparing sizes in canvas units with
 * corners in screen pixels. A screen size goes into UiSystem, the canvas scaler turns it into a
 * scale factor, and anchors, pivot, size delta and anchored position then place each child. Most
 * tests share a fixture with a half-scale canvas and read results straight after a setter, with no
 * Step between, so layout has to be current whenever it is queried. Parameterised tables cover
 * placement, scaler modes and safe areas, while single tests cover resizing, pivot changes,
 * reparenting and refused input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/UiTestHelpers.h"

namespace engine {
namespace {

using testui::ExpectNear;
using testui::MakeCanvas;

// A root canvas with the default scaler (1080 x 1920 reference, width matched) on a 540 x 960 screen: canvas
// units are reference pixels and land at half size on screen.
struct HalfScreen : ::testing::Test {
    // Width ratio 540 / 1080 gives scale 0.5, and 960 / 0.5 gives a canvas height of 1920 units.
    HalfScreen() {
        rt.Rt().Get<UiSystem>().SetScreenSize(Vec2(540.0f, 960.0f));
        canvas = MakeCanvas(rt, "Canvas");
    }
    // Without a parent the rect goes directly under the canvas. The new rect keeps its defaults,
    // centred anchors and a centred pivot, and several tests below rely on that when they set only
    // a size or a position.
    RectTransform* Child(const std::string& name, Component* parent = nullptr) {
        SceneObject* o = rt.Create(name, &(parent ? *parent : static_cast<Component&>(*canvas)).GetTransform());
        return o->AddComponent<RectTransform>();
    }
    TestRuntime rt;
    Canvas* canvas = nullptr;
};

TEST_F(HalfScreen, RootCanvasCoversTheScreenInReferenceUnits) {
    auto* rect = canvas->Object().GetComponent<RectTransform>();
    ExpectNear(rect->Size(), Vec2(1080.0f, 1920.0f));
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    // Corners run from bottom-left through top-left and top-right to bottom-right, so indices 0
    // and 2 are enough to fix an upright rect.
    const auto corners = rect->GetScreenCorners();
    ExpectNear(corners[0], Vec2(0.0f, 0.0f));
    ExpectNear(corners[2], Vec2(540.0f, 960.0f));
}

// Inputs and expectedSize are in canvas units, while the screen corners are in pixels, half as
// large. For TopBar the pivot sits 10 units below the top edge, at y 1910. The 120-unit bar
// therefore spans 1790 to 1910, which is 895 to 955 pixels.
struct PlacementCase {
    std::string name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec2 expectedSize;
    Vec2 screenMin, screenMax;  // bottom-left and top-right corners in pixels
};
// GoogleTest finds this overload by argument type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class RectPlacement : public HalfScreen, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(RectPlacement, WorldCornersInScreenPixels) {
    const PlacementCase& c = GetParam();
    RectTransform* r = Child("r");
    r->SetAnchors(c.anchorMin, c.anchorMax);
    r->SetPivot(c.pivot);
    r->SetSizeDelta(c.sizeDelta);
    r->SetAnchoredPosition(c.anchoredPosition);

    ExpectNear(r->Size(), c.expectedSize);
    const UiRect local = r->Rect();
    // The local rect has its origin at the pivot, so its bottom-left is minus pivot times size. A
    // pivot of (0.5, 1) with size (1080, 120) gives (-540, -120).
    ExpectNear(local.Position(), -c.pivot * c.expectedSize);
    const auto corners = r->GetWorldCorners();
    ExpectNear(Vec2(corners[0]), c.screenMin);                          // bottom-left
    ExpectNear(Vec2(corners[1]), Vec2(c.screenMin.x, c.screenMax.y));   // top-left
    ExpectNear(Vec2(corners[2]), c.screenMax);                          // top-right
    ExpectNear(Vec2(corners[3]), Vec2(c.screenMax.x, c.screenMin.y));   // bottom-right
    EXPECT_FLOAT_EQ(corners[0].z, 0.0f);
    // The Transform's world position is the pivot on screen.
    const Vec2 pivotOnScreen = c.screenMin + (c.screenMax - c.screenMin) * c.pivot;
    ExpectNear(Vec2(r->GetTransform().Position()), pivotOnScreen);
    ExpectNear(r->AnchoredPosition(), c.anchoredPosition);
}

// Size is the anchor span plus sizeDelta. In StretchedAcrossWithOffset the anchors span half of
// 1080, so the width is 540 + 0. Its left pivot lies at 270 + 40 = 310 units, hence 155 pixels,
// and the right edge at 850 units, hence 425. A negative sizeDelta on stretched anchors acts as
// margins: -100 leaves 50 units on each side.
INSTANTIATE_TEST_SUITE_P(
    UnderScaler, RectPlacement,
    ::testing::Values(
        PlacementCase{"BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {100, 200}, {300, 400}, {300, 400}, {50, 100}, {200, 300}},
        PlacementCase{"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {200, 100}, {220, 455}, {320, 505}},
        PlacementCase{"TopRightInset", {1, 1}, {1, 1}, {1, 1}, {-20, -40}, {100, 100}, {100, 100}, {480, 890}, {530, 940}},
        PlacementCase{"StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {980, 1720}, {25, 50}, {515, 910}},
        PlacementCase{"TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 120}, {1080, 120}, {0, 895}, {540, 955}},
        PlacementCase{"PivotAwayFromAnchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 20}, {100, 50}, {100, 50}, {275, 490}, {325, 515}},
        PlacementCase{"StretchedAcrossWithOffset", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0.5f}, {40, 0}, {0, 80}, {540, 80}, {155, 460}, {425, 500}}),
    [](const auto& info) { return info.param.name; });

struct ScalerCase {
    std::string name;
    Vec2 screen;
    float match;
    float expectedScale;
    // The default lets the width and height matching cases leave the mode out, so just the Expand
    // cases name it.
    CanvasScaler::ScreenMatchMode mode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
};
void PrintTo(const ScalerCase& c, std::ostream* os) { *os << c.name; }

class ScalerMatch : public ::testing::TestWithParam<ScalerCase> {};

// The blend between the two ratios is geometric, not linear. On a 1080 x 2400 screen the width
// ratio is 1 and the height ratio 1.25, so a match of 0.5 gives sqrt(1.25), about 1.118, where a
// plain average would give 1.125.
TEST_P(ScalerMatch, ScaleBlendsWidthAndHeightRatios) {
    const ScalerCase& c = GetParam();
    TestRuntime rt;
    rt.Rt().Get<UiSystem>().SetScreenSize(c.screen);
    Canvas* canvas = MakeCanvas(rt, "Canvas");
    canvas->Object().GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(c.match);
    canvas->Object().GetComponent<CanvasScaler>()->SetMatchMode(c.mode);
    EXPECT_NEAR(canvas->ScaleFactor(), c.expectedScale, 1e-5f);
    // Dividing the screen by the scale gives the canvas size. The tolerance is looser because
    // these values run into the thousands, where float rounding is larger.
    ExpectNear(canvas->Object().GetComponent<RectTransform>()->Size(), c.screen / c.expectedScale, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Canvas, ScalerMatch,
                         ::testing::Values(ScalerCase{"SameAspectHalfSize", {540, 960}, 0.0f, 0.5f},
                                           ScalerCase{"TallPhoneFollowsWidth", {1080, 2400}, 0.0f, 1.0f},
                                           ScalerCase{"TallPhoneFollowsHeight", {1080, 2400}, 1.0f, 1.25f},
                                           ScalerCase{"TallPhoneHalfway", {1080, 2400}, 0.5f, std::sqrt(1.25f)},
                                           ScalerCase{"WideWindowFollowsWidth", {1920, 1080}, 0.0f, 1920.0f / 1080.0f},
                                           // Expand keeps the whole reference on screen whatever the match says.
                                           ScalerCase{"ExpandInALandscapeWindowFollowsHeight", {1280, 960}, 0.0f, 0.5f,
                                                      CanvasScaler::ScreenMatchMode::Expand},
                                           ScalerCase{"ExpandOnATallPhoneFollowsWidth", {1080, 2400}, 1.0f, 1.0f,
                                                      CanvasScaler::ScreenMatchMode::Expand},
                                           ScalerCase{"ExpandAtTheReferenceAspect", {540, 960}, 0.0f, 0.5f,
                                                      CanvasScaler::ScreenMatchMode::Expand}),
                         [](const auto& info) { return info.param.name; });

TEST_F(HalfScreen, ScreenResizeReachesStretchedChildren) {
    RectTransform* r = Child("r");
    r->SetAnchors(Vec2(0.0f), Vec2(1.0f));
    r->SetSizeDelta(Vec2(-100.0f, -100.0f));
    rt.Rt().Get<UiSystem>().SetScreenSize(Vec2(1080.0f, 2400.0f));  // scale 1, canvas 1080 x 2400
    // The size delta stays at -100 on both axes, so the rect is 100 units smaller than the new
    // canvas. With a centred pivot that leaves 50 units at each edge, which puts the top-right
    // corner at (1030, 2350).
    ExpectNear(r->Size(), Vec2(980.0f, 2300.0f));
    ExpectNear(r->GetScreenCorners()[2], Vec2(1030.0f, 2350.0f));
}

TEST_F(HalfScreen, ParentResizeMovesAnchoredChildren) {
    RectTransform* panel = Child("panel");
    panel->SetSizeDelta(Vec2(400.0f, 400.0f));
    RectTransform* corner = Child("corner", panel);
    corner->SetAnchors(Vec2(1.0f), Vec2(1.0f));  // top-right corner of the panel
    corner->SetPivot(Vec2(1.0f));
    corner->SetSizeDelta(Vec2(50.0f, 50.0f));
    // Panel centred at (540, 960) canvas units: its top-right corner at (740, 1160) -> (370, 580) on screen.
    ExpectNear(corner->GetScreenCorners()[2], Vec2(370.0f, 580.0f));
    panel->SetSizeDelta(Vec2(600.0f, 200.0f));
    // The panel now reaches 300 units right of the canvas centre and 100 above it, so its corner
    // is at (840, 1060) units, or (420, 530) pixels. The child's anchored position stays zero
    // because it is measured from the anchor, which moved with the panel.
    ExpectNear(corner->GetScreenCorners()[2], Vec2(420.0f, 530.0f));
    ExpectNear(corner->AnchoredPosition(), Vec2(0.0f));
}

TEST_F(HalfScreen, SetPivotKeepingPositionLeavesTheRectInPlace) {
    RectTransform* r = Child("r");
    r->SetSizeDelta(Vec2(200.0f, 100.0f));
    r->SetAnchoredPosition(Vec2(30.0f, 40.0f));
    // A scale other than 1 matters here: the position correction has to include the object's own
    // scale, or the corners would shift when the pivot changes.
    r->GetTransform().SetLocalScale(Vec3(2.0f, 2.0f, 1.0f));
    const auto before = r->GetScreenCorners();
    r->SetPivotKeepingPosition(Vec2(0.0f, 1.0f));
    const auto after = r->GetScreenCorners();
    for (int i = 0; i < 4; ++i) ExpectNear(after[i], before[i]);
    // The pivot moved by (-100, +50) local units, doubled by the object's own scale.
    ExpectNear(r->AnchoredPosition(), Vec2(30.0f - 200.0f, 40.0f + 100.0f));
    EXPECT_EQ(r->Pivot(), Vec2(0.0f, 1.0f));
}

// Plain SetPivot is the counterpart of the test above: it keeps the anchored position and lets the
// rect move. With the centred pivot this rect would start at (440, 910) units, and with the new
// one it starts at (540, 960).
TEST_F(HalfScreen, SetPivotMovesTheRectAroundItsPosition) {
    RectTransform* r = Child("r");
    r->SetSizeDelta(Vec2(200.0f, 100.0f));
    r->SetPivot(Vec2(0.0f, 0.0f));
    // Same anchored position, pivot at the bottom-left: the rect now starts at the canvas centre.
    ExpectNear(r->GetScreenCorners()[0], Vec2(270.0f, 480.0f));
}

TEST_F(HalfScreen, SizeWithCurrentAnchorsKeepsStretching) {
    RectTransform* r = Child("r");
    r->SetAnchors(Vec2(0.0f, 0.5f), Vec2(1.0f, 0.5f));
    // The call sets the final size and leaves the anchors alone, so the size delta absorbs the
    // difference. Horizontally the anchors already span 1080, giving 500 - 1080 = -580. Vertically
    // they coincide, so the delta equals the size, 120.
    r->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 500.0f);
    r->SetSizeWithCurrentAnchors(RectAxis::Vertical, 120.0f);
    ExpectNear(r->Size(), Vec2(500.0f, 120.0f));
    ExpectNear(r->SizeDelta(), Vec2(500.0f - 1080.0f, 120.0f));
    EXPECT_EQ(r->AnchorMin(), Vec2(0.0f, 0.5f));
}

TEST_F(HalfScreen, DirectTransformMovesAreTakenIn) {
    RectTransform* r = Child("r");
    r->SetAnchoredPosition(Vec2(10.0f, 20.0f));
    // The Transform can be moved without going through RectTransform, so the anchored position has
    // to pick up the change: 10 + 15 = 25 and 20 - 5 = 15. If a stale stored position were
    // reapplied by the later size change, the move would be lost.
    Transform& t = r->GetTransform();
    t.SetLocalPosition(t.LocalPosition() + Vec3(15.0f, -5.0f, 0.0f));  // what a local-move tween does
    ExpectNear(r->AnchoredPosition(), Vec2(25.0f, 15.0f));
    // And the next rect change keeps that position.
    r->SetSizeDelta(Vec2(10.0f, 10.0f));
    ExpectNear(r->AnchoredPosition(), Vec2(25.0f, 15.0f));
}

TEST_F(HalfScreen, ReparentingKeepsTheScreenPlace) {
    RectTransform* left = Child("left");
    left->SetAnchors(Vec2(0.0f), Vec2(0.0f));
    left->SetPivot(Vec2(0.0f));
    left->SetSizeDelta(Vec2(200.0f, 200.0f));
    RectTransform* item = Child("item");
    item->SetAnchoredPosition(Vec2(100.0f, 0.0f));
    const Vec2 before = Vec2(item->GetTransform().Position());
    // Reparenting preserves the world position, so the anchored position must be worked out again
    // against the new parent's anchors. The item sits at (640, 960) canvas units both before and
    // after.
    item->GetTransform().SetParent(&left->GetTransform());
    ExpectNear(Vec2(item->GetTransform().Position()), before);
    // Anchors at the centre of the 200 x 200 parent: (640, 960) - (100, 100).
    ExpectNear(item->AnchoredPosition(), Vec2(540.0f, 860.0f));
    EXPECT_EQ(item->ParentRect(), left);
}

TEST_F(HalfScreen, NonFiniteValuesAreRefused) {
    // The expected errors are registered before the calls that log them.
    rt.ExpectError("RectTransform: size of 'r' is not a finite number; kept.");
    rt.ExpectError("RectTransform: anchored position of 'r' is not a finite number; kept.");
    RectTransform* r = Child("r");
    // A valid size goes in first, so the later check can tell a kept value from a default one. One
    // bad component rejects the whole vector: the finite height of 1 must not replace 40.
    r->SetSizeDelta(Vec2(40.0f, 40.0f));
    r->SetSizeDelta(Vec2(NAN, 1.0f));
    r->SetAnchoredPosition(Vec2(INFINITY, 0.0f));
    ExpectNear(r->Size(), Vec2(40.0f, 40.0f));
    ExpectNear(r->AnchoredPosition(), Vec2(0.0f));
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, "RectTransform: size of 'r' is not a finite number"));
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, "anchored position of 'r' is not a finite number"));
}

// A zero in one dimension refuses the complete size, so the valid height of 960 is dropped too and
// the default 1080 x 1920 remains.
TEST(UiScreen, BadScreenSizeIsRefused) {
    TestRuntime rt;
    rt.ExpectError("UiSystem: screen size 0x960 must be positive; kept 1080x1920.");
    UiSystem& ui = rt.Rt().Get<UiSystem>();
    ui.SetScreenSize(Vec2(0.0f, 960.0f));
    ExpectNear(ui.ScreenSize(), Vec2(1080.0f, 1920.0f));
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, "UiSystem: screen size 0x960 must be positive"));
}

struct SafeAreaCase {
    std::string name;
    // The four numbers are x, y, width and height, not two corners. In NotchAndHomeBar the top
    // edge is 30 + 870 = 900.
    UiRect safe;           // pixels, as set
    Vec2 expectedMin;      // screen pixels of the fitted rect
    Vec2 expectedMax;
};
void PrintTo(const SafeAreaCase& c, std::ostream* os) { *os << c.name; }

class SafeArea : public HalfScreen, public ::testing::WithParamInterface<SafeAreaCase> {};

TEST_P(SafeArea, FitterCoversTheSafeArea) {
    const SafeAreaCase& c = GetParam();
    RectTransform* area = Child("safe");
    area->Object().AddComponent<SafeAreaFitter>();
    // The bar is stretched along the area's top edge with its pivot on that edge, so its top-right
    // corner must coincide with the area's. This shows that children follow the fitted rect and
    // not just the screen.
    RectTransform* bar = Child("bar", area);  // a top bar inside the safe area
    bar->SetAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
    bar->SetPivot(Vec2(0.5f, 1.0f));
    bar->SetSizeDelta(Vec2(0.0f, 100.0f));
    UiSystem& ui = rt.Rt().Get<UiSystem>();
    ui.SetSafeArea(c.safe);
    const auto corners = area->GetScreenCorners();
    ExpectNear(corners[0], c.expectedMin);
    ExpectNear(corners[2], c.expectedMax);
    ExpectNear(bar->GetScreenCorners()[2], c.expectedMax);
    // Back to the whole screen.
    ui.ResetSafeArea();
    ExpectNear(area->GetScreenCorners()[2], Vec2(540.0f, 960.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Screen, SafeArea,
    ::testing::Values(SafeAreaCase{"Notch", {0, 0, 540, 900}, {0, 0}, {540, 900}},
                      SafeAreaCase{"NotchAndHomeBar", {0, 30, 540, 870}, {0, 30}, {540, 900}},
                      SafeAreaCase{"SideCutouts", {20, 0, 500, 960}, {20, 0}, {520, 960}},
                      SafeAreaCase{"ClippedToScreen", {-10, -10, 600, 1000}, {0, 0}, {540, 960}}),
    [](const auto& info) { return info.param.name; });

TEST_F(HalfScreen, SafeAreaFollowsScreenResize) {
    RectTransform* area = Child("safe");
    area->Object().AddComponent<SafeAreaFitter>();
    UiSystem& ui = rt.Rt().Get<UiSystem>();
    // Clipping must not overwrite the rect that was set. If the clipped 540 x 960 were stored,
    // growing the screen could not bring back the 1080 x 1800 area expected at the end.
    ui.SetSafeArea(UiRect{0.0f, 0.0f, 1080.0f, 1800.0f});  // larger than this screen: clipped for now
    ExpectNear(area->GetScreenCorners()[2], Vec2(540.0f, 960.0f));
    ui.SetScreenSize(Vec2(1080.0f, 1920.0f));
    ExpectNear(area->GetScreenCorners()[2], Vec2(1080.0f, 1800.0f));
}

}  // namespace
}  // namespace engine

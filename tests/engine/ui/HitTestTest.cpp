/*
 * Builds small canvas trees and checks which graphics lie under a screen point, topmost first, and
 * which are drawn, back to front. Hits and draw lists are asked for straight after the tree
 * changes, without stepping the runtime, so the answers have to reflect the current state. The
 * tests go from order within one canvas to order between canvases and nested canvases, then to
 * what excludes a graphic from hits or drawing. Names of the hit objects serve as the expected
 * values, so each image in a test has its own name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestHelpers.h"

namespace engine {
namespace {

using testui::HitNames;
using testui::MakeCanvas;
using testui::MakeImage;
using testui::MakeRect;
using Names = std::vector<std::string>;

// Screen and canvas both 1080 x 1920 (scale 1): canvas units are screen pixels.
struct HitTest : ::testing::Test {
    UiSystem& Ui() { return rt.Rt().Get<UiSystem>(); }
    TestRuntime rt;
};

// The three points peel off one layer at a time. At (60, 60) all the images overlap, (120, 120) is
// outside backChild, which ends at 100, and (300, 300) is outside front, which ends at 150. A
// child comes above its parent but below the parent's later sibling.
TEST_F(HitTest, InsideOneCanvasLaterSiblingsAndChildrenAreOnTop) {
    Canvas* c = MakeCanvas(rt, "Canvas");
    Image* back = MakeImage(rt, "back", *c, {0, 0}, {500, 500});
    MakeImage(rt, "backChild", *back, {0, 0}, {100, 100});
    MakeImage(rt, "front", *c, {50, 50}, {100, 100});
    EXPECT_EQ(HitNames(Ui(), {60, 60}), (Names{"front", "backChild", "back"}));
    EXPECT_EQ(HitNames(Ui(), {120, 120}), (Names{"front", "back"}));
    EXPECT_EQ(HitNames(Ui(), {300, 300}), (Names{"back"}));
    EXPECT_TRUE(HitNames(Ui(), {600, 600}).empty());
    EXPECT_FALSE(Ui().IsPointerOverUi({600, 600}));
}

// The image in the high canvas is made first and still comes out on top, so the sort order
// outranks creation order. Creation order of the canvases only settles the tie between the two
// with order 0.
TEST_F(HitTest, CanvasesBySortOrderThenLaterCreatedFirst) {
    Canvas* low = MakeCanvas(rt, "Low", 0);
    Canvas* high = MakeCanvas(rt, "High", 5);
    Canvas* lowLater = MakeCanvas(rt, "LowLater", 0);
    MakeImage(rt, "inHigh", *high, {0, 0}, {100, 100});
    MakeImage(rt, "inLow", *low, {0, 0}, {100, 100});
    MakeImage(rt, "inLowLater", *lowLater, {0, 0}, {100, 100});
    EXPECT_EQ(HitNames(Ui(), {10, 10}), (Names{"inHigh", "inLowLater", "inLow"}));
    const auto hits = Ui().Raycast({10, 10});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].canvas, high);
    EXPECT_EQ(hits[0].sortOrder, 5);
    // Raising the sort order brings a canvas to the top.
    low->SetSortingOrder(9);
    EXPECT_EQ(HitNames(Ui(), {10, 10}), (Names{"inLow", "inHigh", "inLowLater"}));
}

// One placement of a nested canvas against an outer canvas of order 0 and a middle canvas of order
// 5.
struct NestedCase {
    std::string name;
    bool overrideSorting;
    int nestedOrder;
    Names expected;
};
void PrintTo(const NestedCase& c, std::ostream* os) { *os << c.name; }

class NestedCanvas : public HitTest, public ::testing::WithParamInterface<NestedCase> {};

// The holder of the nested canvas sits between outerImage and outerAfter among the outer canvas's
// children. Without the override its order of 10 is ignored and nestedImage stays between those
// two. With it, the order is compared with 0 and 5: 10 goes above both, 3 between them and -1
// below both.
TEST_P(NestedCanvas, OverrideSortingMakesALayerOfItsOwn) {
    const NestedCase& p = GetParam();
    Canvas* outer = MakeCanvas(rt, "Outer", 0);
    Canvas* middle = MakeCanvas(rt, "Middle", 5);
    MakeImage(rt, "outerImage", *outer, {0, 0}, {100, 100});
    RectTransform* holder = MakeRect(rt, "holder", *outer, {0, 0}, {100, 100});
    auto* nested = holder->Object().AddComponent<Canvas>();
    nested->SetOverrideSorting(p.overrideSorting);
    nested->SetSortingOrder(p.nestedOrder);
    MakeImage(rt, "nestedImage", *holder, {0, 0}, {100, 100});
    MakeImage(rt, "outerAfter", *outer, {0, 0}, {100, 100});
    MakeImage(rt, "middleImage", *middle, {0, 0}, {100, 100});
    // Overriding the sorting gives the canvas its own layer but does not make it a root canvas.
    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_EQ(HitNames(Ui(), {10, 10}), p.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, NestedCanvas,
    ::testing::Values(
        // Without override the nested canvas is part of its parent's layer, in hierarchy order.
        NestedCase{"InheritsParentOrder", false, 10, {"middleImage", "outerAfter", "nestedImage", "outerImage"}},
        NestedCase{"OverrideAbove", true, 10, {"nestedImage", "middleImage", "outerAfter", "outerImage"}},
        NestedCase{"OverrideBetween", true, 3, {"middleImage", "nestedImage", "outerAfter", "outerImage"}},
        NestedCase{"OverrideBelow", true, -1, {"middleImage", "outerAfter", "outerImage", "nestedImage"}}),
    [](const auto& info) { return info.param.name; });

// Puts several images over the same spot, each excluded for a different reason, so that a wrongly
// accepted one would show up in the list by name.
TEST_F(HitTest, OnlyActiveEnabledRaycastTargetsTakeHits) {
    Canvas* c = MakeCanvas(rt, "Canvas");
    MakeImage(rt, "base", *c, {0, 0}, {100, 100});
    // Turning off the raycast target affects hits only, and this image still counts in the draw
    // list below.
    MakeImage(rt, "noTarget", *c, {0, 0}, {100, 100})->SetRaycastTarget(false);
    MakeImage(rt, "disabled", *c, {0, 0}, {100, 100})->SetEnabled(false);
    MakeImage(rt, "inactive", *c, {0, 0}, {100, 100})->Object().SetActive(false);
    Image* hidden = MakeImage(rt, "zeroScale", *c, {0, 0}, {100, 100});
    hidden->GetTransform().SetLocalScale(Vec3(0.0f));
    Image* gone = MakeImage(rt, "destroyed", *c, {0, 0}, {100, 100});
    // The destroyed image has to be gone at once, as no step runs between here and the checks.
    Destroy(&gone->Object());
    // A bare Graphic draws nothing but still blocks.
    RectTransform* blocker = MakeRect(rt, "blocker", *c, {50, 50}, {100, 100});
    blocker->Object().AddComponent<Graphic>();
    EXPECT_EQ(HitNames(Ui(), {10, 10}), (Names{"base"}));
    EXPECT_EQ(HitNames(Ui(), {60, 60}), (Names{"blocker", "base"}));
    // Drawn: base, noTarget and the zero-scale image (as a quad of no area); the blocker draws nothing.
    EXPECT_EQ(Ui().CollectDrawList().size(), 3u);
}

// The hit test must use the turned quad and not its bounding box. Turned by 45 degrees, a square
// with half side 50 contains the points where |x| + |y| is at most about 70.7, so (0, 68) is
// inside and (45, 45), with a sum of 90, is outside.
TEST_F(HitTest, RotatedAndMirroredRectsHitInsideTheirQuad) {
    Canvas* c = MakeCanvas(rt, "Canvas");
    SceneObject* o = rt.Create("diamond", &c->GetTransform());
    auto* r = o->AddComponent<RectTransform>();  // centred on the canvas, 100 x 100
    o->AddComponent<Image>();
    o->GetTransform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 45.0f));
    const Vec2 centre(540.0f, 960.0f);
    EXPECT_EQ(HitNames(Ui(), centre + Vec2(0.0f, 68.0f)), (Names{"diamond"}));   // the top tip at ~70.7
    EXPECT_TRUE(HitNames(Ui(), centre + Vec2(45.0f, 45.0f)).empty());             // a corner of the unturned square
    o->GetTransform().SetLocalEulerAngles(Vec3(0.0f));
    // A negative scale reverses the winding of the corners, and a point inside must still count as
    // inside.
    o->GetTransform().SetLocalScale(Vec3(-1.0f, 1.0f, 1.0f));
    EXPECT_EQ(HitNames(Ui(), centre + Vec2(45.0f, 45.0f)), (Names{"diamond"}));
    EXPECT_NE(r, nullptr);
}

// One combination of groups and the names that a point over all three images should give.
struct GroupCase {
    std::string name;
    bool blocksRaycasts;
    bool nestedInner;  // a second group inside the first that blocks again
    Names expected;
};
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class GroupRaycasts : public HitTest, public ::testing::WithParamInterface<GroupCase> {};

// The panel's group covers the panel itself as well as its children, so switching it off leaves
// only the image behind, which is outside the group.
TEST_P(GroupRaycasts, BlocksRaycastsOffLetsHitsThrough) {
    const GroupCase& p = GetParam();
    Canvas* c = MakeCanvas(rt, "Canvas");
    MakeImage(rt, "behind", *c, {0, 0}, {200, 200});
    Image* panel = MakeImage(rt, "panel", *c, {0, 0}, {200, 200});
    panel->Object().AddComponent<CanvasGroup>()->SetBlocksRaycasts(p.blocksRaycasts);
    Image* inner = MakeImage(rt, "inner", *panel, {0, 0}, {100, 100});
    if (p.nestedInner) inner->Object().AddComponent<CanvasGroup>();
    EXPECT_EQ(HitNames(Ui(), {10, 10}), p.expected);
}

INSTANTIATE_TEST_SUITE_P(CanvasGroup, GroupRaycasts,
                         ::testing::Values(GroupCase{"Blocking", true, false, {"inner", "panel", "behind"}},
                                           GroupCase{"Through", false, false, {"behind"}},
                                           // An inner group cannot turn blocking back on below one that is off.
                                           GroupCase{"ThroughDespiteInnerGroup", false, true, {"behind"}}),
                         [](const auto& info) { return info.param.name; });

// The override lifts the nested canvas out of its parent's sorting, but groups are still inherited
// through the object tree. The point (10, 10) is well inside the 50 x 50 image, so only the group
// on the holder can explain the empty result.
TEST_F(HitTest, GroupAboveANestedOverrideCanvasStillApplies) {
    Canvas* outer = MakeCanvas(rt, "Outer", 0);
    RectTransform* holder = MakeRect(rt, "holder", *outer, {0, 0}, {100, 100});
    holder->Object().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    SceneObject* nestedObject = rt.Create("nested", &holder->GetTransform());
    auto* nested = nestedObject->AddComponent<Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(4);
    MakeImage(rt, "nestedImage", *nested, {0, 0}, {50, 50});
    EXPECT_TRUE(HitNames(Ui(), {10, 10}).empty());
}

// The top image is made first but must come last, since its canvas has the higher order. Panel
// adds no item of its own because it carries a group and no graphic, which leaves three items: the
// filled image, the text and the top image.
TEST_F(HitTest, DrawListComesBackToFrontWithGroupAlpha) {
    Canvas* low = MakeCanvas(rt, "Low", 0);
    Canvas* high = MakeCanvas(rt, "High", 1);
    Image* top = MakeImage(rt, "top", *high, {0, 0}, {10, 10});
    top->SetSprite("circle");
    RectTransform* panel = MakeRect(rt, "panel", *low, {100, 100}, {400, 300});
    panel->Object().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    RectTransform* inner = MakeRect(rt, "inner", *panel, {0, 0}, {400, 300});
    inner->Object().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* faded = inner->Object().AddComponent<Image>();
    faded->SetColor(Color(1.0f, 0.0f, 0.0f, 0.8f));
    faded->SetSprite("rounded-rect");
    faded->SetType(ImageType::Filled);
    faded->SetFillMethod(FillMethod::Radial360);
    faded->SetFillAmount(1.5f);  // clamped
    SceneObject* label = rt.Create("label", &inner->GetTransform());
    auto* text = label->AddComponent<Text>();
    text->SetText("Hi <color=#00ff00>there</color>");
    text->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));

    const auto items = Ui().CollectDrawList();
    // Stops the test on a wrong count, as the indexing below would otherwise read past the end.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].graphic, faded);
    EXPECT_EQ(items[0].kind, UiDrawKind::Image);
    EXPECT_EQ(items[0].sprite, "rounded-rect");
    EXPECT_EQ(items[0].imageType, ImageType::Filled);
    EXPECT_EQ(items[0].fillMethod, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(items[0].fillAmount, 1.0f);
    // Alphas multiply down the tree: 0.8 of its own colour times 0.5 for each of the two groups
    // gives 0.2.
    EXPECT_FLOAT_EQ(items[0].color.a, 0.8f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(items[0].color.r, 1.0f);
    // Corner 0 is the bottom left and corner 2 the top right, so (100, 100) plus the size 400 x
    // 300 gives (500, 400).
    EXPECT_EQ(items[0].corners[0], Vec2(100.0f, 100.0f));
    EXPECT_EQ(items[0].corners[2], Vec2(500.0f, 400.0f));
    EXPECT_EQ(items[0].canvas, low);

    EXPECT_EQ(items[1].kind, UiDrawKind::Text);
    // The markup splits the text in two runs, the plain "Hi " and the coloured "there". The tag
    // replaces the text's own colour, while the group alpha of 0.25 still applies to both.
    ASSERT_EQ(items[1].runs.size(), 2u);
    EXPECT_FLOAT_EQ(items[1].runs[0].color.a, 0.25f);
    EXPECT_EQ(items[1].runs[1].color, Color(0.0f, 1.0f, 0.0f, 0.25f));

    EXPECT_EQ(items[2].graphic, top);
    EXPECT_EQ(items[2].sortOrder, 1);
    EXPECT_FLOAT_EQ(items[2].color.a, 1.0f);
}

// The rect is made far larger than the screen so that a miss cannot be blamed on its position.
TEST_F(HitTest, GraphicsOutsideAnyCanvasAreNeitherDrawnNorHit) {
    SceneObject* loose = rt.Create("loose");
    loose->AddComponent<RectTransform>()->SetSizeDelta(Vec2(5000.0f, 5000.0f));
    loose->AddComponent<Image>();
    EXPECT_TRUE(HitNames(Ui(), {10, 10}).empty());
    EXPECT_TRUE(Ui().CollectDrawList().empty());
}

// Enabling the canvas again brings the hits back without rebuilding anything in the tree.
TEST_F(HitTest, DisabledRootCanvasHidesItsTree) {
    Canvas* c = MakeCanvas(rt, "Canvas");
    MakeImage(rt, "img", *c, {0, 0}, {100, 100});
    c->SetEnabled(false);
    EXPECT_TRUE(HitNames(Ui(), {10, 10}).empty());
    c->SetEnabled(true);
    EXPECT_EQ(HitNames(Ui(), {10, 10}), (Names{"img"}));
}

}  // namespace
}  // namespace engine

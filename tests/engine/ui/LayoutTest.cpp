/*
 * Lays out rows, columns and grids and compares the resulting child rects with positions worked
 * out by hand. Tables of cases feed two parameterised tests, which build a group with its
 * children, force a rebuild and measure each child from the group's top-left corner. The remaining
 * tests cover nesting, where sizes must travel up from the children before positions travel down,
 * and the lazy rebuild that a runtime step, a hit test or a draw list sets off. Layout results are
 * stale until one of these has run, so a test must trigger one before it measures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiTestHelpers.h"

namespace engine {
namespace {

using testui::MakeCanvas;
using testui::MakeRect;

/// A child's rect measured from its group's top-left corner, y down: what a layout reads like.
struct Placed {
    // Width and height are kept with the position because a group may resize its children as well
    // as move them.
    float x, y, width, height;
};

// Turns screen corners, where y points up, into offsets from the top left. Corner 0 is the bottom
// left, 1 the top left and 2 the top right, so this holds only for rects that are not rotated. In
// a group whose top left is at (100, 300), a child with its top left at (200, 280) reads as x 100,
// y 20.
Placed PlacedIn(const RectTransform& group, const RectTransform& child) {
    const auto g = group.GetScreenCorners();
    const auto c = child.GetScreenCorners();
    return {c[0].x - g[1].x, g[1].y - c[1].y, c[2].x - c[0].x, c[1].y - c[0].y};
}

// The trace adds the child's name to a failure, since the four checks alone would not tell which
// child of a case is wrong. The tolerance absorbs rounding in values such as 200 / 3.
void ExpectPlaced(const Placed& actual, const Placed& expected, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

/// One child: its own size (used when the group does not control it) and what its layout element asks for
/// (-1: no element value).
struct ChildSpec {
    // Zero is a real request here and differs from -1, so whether a value is set must be tested
    // with >= 0.
    Vec2 size;
    float minWidth = -1, preferredWidth = -1, flexibleWidth = -1;
    float minHeight = -1, preferredHeight = -1, flexibleHeight = -1;
};

// One row or column with its settings and the rect expected for each child, in child order. The
// cases list values by position, so the order of these fields must stay in step with the tables
// below. Padding is given as left, right, top, bottom.
struct RowCase {
    std::string name;
    bool vertical;
    Vec2 groupSize;
    RectOffset padding;
    float spacing;
    UiAnchor alignment;
    bool controlWidth, controlHeight, expandWidth, expandHeight;
    std::vector<ChildSpec> children;
    std::vector<Placed> expected;
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

struct LayoutScene : ::testing::Test {
    TestRuntime rt;
    // Initialised from rt, so rt has to be declared before it.
    Canvas* canvas = MakeCanvas(rt, "Canvas");  // 1080 x 1920 screen: canvas units are pixels

    RectTransform* AddChild(RectTransform& parent, const std::string& name, const ChildSpec& spec) {
        RectTransform* r = MakeRect(rt, name, parent, {0, 0}, spec.size);
        // A child with no requests gets no layout element at all, so those cases test the group
        // against plain rects. Once a single value is given the element is added, and the values
        // left at -1 are passed on too.
        const bool anyElement = spec.minWidth >= 0 || spec.preferredWidth >= 0 || spec.flexibleWidth >= 0 ||
                                spec.minHeight >= 0 || spec.preferredHeight >= 0 || spec.flexibleHeight >= 0;
        if (anyElement) {
            auto* e = r->Object().AddComponent<LayoutElement>();
            e->SetMinWidth(spec.minWidth);
            e->SetPreferredWidth(spec.preferredWidth);
            e->SetFlexibleWidth(spec.flexibleWidth);
            e->SetMinHeight(spec.minHeight);
            e->SetPreferredHeight(spec.preferredHeight);
            e->SetFlexibleHeight(spec.flexibleHeight);
        }
        return r;
    }
};

class RowLayout : public LayoutScene, public ::testing::WithParamInterface<RowCase> {};

// The children start at the same spot, so any distance between them comes from the layout. The
// group is configured before the children are added, and a forced rebuild then lays it out in the
// same frame.
TEST_P(RowLayout, PlacesChildren) {
    const RowCase& c = GetParam();
    RectTransform* group = MakeRect(rt, "group", *canvas, {100, 100}, c.groupSize);
    HorizontalOrVerticalLayoutGroup* layout = nullptr;
    if (c.vertical) layout = group->Object().AddComponent<VerticalLayoutGroup>();
    else layout = group->Object().AddComponent<HorizontalLayoutGroup>();
    layout->SetPadding(c.padding);
    layout->SetSpacing(c.spacing);
    layout->SetChildAlignment(c.alignment);
    layout->SetChildControlWidth(c.controlWidth);
    layout->SetChildControlHeight(c.controlHeight);
    layout->SetChildForceExpandWidth(c.expandWidth);
    layout->SetChildForceExpandHeight(c.expandHeight);
    std::vector<RectTransform*> children;
    for (std::size_t i = 0; i < c.children.size(); ++i)
        children.push_back(AddChild(*group, "child" + std::to_string(i), c.children[i]));
    LayoutRebuilder::ForceRebuildLayoutImmediate(*group);
    // Guards the indexing into the expected rects when a case lists a different number of them
    // than of children.
    ASSERT_EQ(children.size(), c.expected.size());
    for (std::size_t i = 0; i < children.size(); ++i)
        ExpectPlaced(PlacedIn(*group, *children[i]), c.expected[i], "child " + std::to_string(i));
    // A forced rebuild must also clear the dirty flag.
    EXPECT_FALSE(layout->IsDirty());
}

// The widths add up to 300, which leaves 300 spare in the 600 wide rows used below, and the
// heights differ so that alignment across the row can be seen.
const std::vector<ChildSpec> kRowChildren = {{{100, 50}}, {{150, 80}}, {{50, 120}}};
const std::vector<ChildSpec> kColumnChildren = {{{50, 100}}, {{80, 150}}, {{120, 50}}};

// Children whose sizes come from layout elements only (their own sizes are a decoy).
const std::vector<ChildSpec> kRowElements = {
    {{7, 7}, 0, 100, -1, 0, 50, -1}, {{7, 7}, 0, 150, -1, 0, 80, -1}, {{7, 7}, 0, 50, -1, 0, 120, -1}};
// The minimum widths add up to 150 and the preferred ones to 300, so a row of 200 lies between the
// two.
const std::vector<ChildSpec> kShrinkingRow = {
    {{7, 7}, 50, 100, -1, -1, 40, -1}, {{7, 7}, 50, 150, -1, -1, 40, -1}, {{7, 7}, 50, 50, -1, -1, 40, -1}};

// Centred row: the children take 300 plus two gaps of 10, the padding leaves 570, so the first x
// is 10 + (570 - 320) / 2 = 135. Expanding row: the spare 300 is split in three, giving slots of
// 200, 250 and 150. Shrinking row: (200 - 150) / (300 - 150) = 1/3, so the first width is 50 + 50
// / 3 = 66.67. Flexible column: the spare 200 is split 1 to 3, so the heights become 150 and 250.
INSTANTIATE_TEST_SUITE_P(
    Layout, RowLayout,
    ::testing::Values(
        RowCase{"RowDefaults", false, {600, 200}, {}, 0, UiAnchor::UpperLeft, false, false, false, false, kRowChildren,
                {{0, 0, 100, 50}, {100, 0, 150, 80}, {250, 0, 50, 120}}},
        RowCase{"RowPaddingSpacingCentred", false, {600, 200}, {10, 20, 5, 15}, 10, UiAnchor::MiddleCenter, false,
                false, false, false, kRowChildren, {{135, 70, 100, 50}, {245, 55, 150, 80}, {405, 35, 50, 120}}},
        RowCase{"RowLowerRight", false, {600, 200}, {}, 0, UiAnchor::LowerRight, false, false, false, false,
                kRowChildren, {{300, 150, 100, 50}, {400, 120, 150, 80}, {550, 80, 50, 120}}},
        // Expanding without controlling the size spreads the slots; each child keeps its size in its slot.
        RowCase{"RowExpandWithoutControl", false, {600, 200}, {}, 0, UiAnchor::UpperLeft, false, false, true, false,
                kRowChildren, {{0, 0, 100, 50}, {200, 0, 150, 80}, {450, 0, 50, 120}}},
        RowCase{"RowExpandCentredInSlots", false, {600, 200}, {}, 0, UiAnchor::UpperCenter, false, false, true,
                false, kRowChildren, {{50, 0, 100, 50}, {250, 0, 150, 80}, {500, 0, 50, 120}}},
        RowCase{"RowControlledFromElements", false, {600, 200}, {}, 0, UiAnchor::UpperLeft, true, true, true, false,
                kRowElements, {{0, 0, 200, 50}, {200, 0, 250, 80}, {450, 0, 150, 120}}},
        RowCase{"RowControlledHeightExpands", false, {600, 200}, {0, 0, 10, 10}, 0, UiAnchor::UpperLeft, true, true,
                false, true, kRowElements, {{0, 10, 100, 180}, {100, 10, 150, 180}, {250, 10, 50, 180}}},
        // Too narrow for the preferred widths: each child sits the same fraction between its min and preferred.
        RowCase{"RowShrinksTowardMinimums", false, {200, 100}, {}, 0, UiAnchor::UpperLeft, true, true, false, false,
                kShrinkingRow, {{0, 0, 200.0f / 3, 40}, {200.0f / 3, 0, 250.0f / 3, 40}, {150, 0, 50, 40}}},
        RowCase{"ColumnDefaults", true, {200, 600}, {}, 0, UiAnchor::UpperLeft, false, false, false, false,
                kColumnChildren, {{0, 0, 50, 100}, {0, 100, 80, 150}, {0, 250, 120, 50}}},
        RowCase{"ColumnPaddingSpacingCentred", true, {200, 600}, {5, 15, 10, 20}, 10, UiAnchor::MiddleCenter, false,
                false, false, false, kColumnChildren, {{70, 135, 50, 100}, {55, 245, 80, 150}, {35, 405, 120, 50}}},
        RowCase{"ColumnLowerRight", true, {200, 600}, {}, 0, UiAnchor::LowerRight, false, false, false, false,
                kColumnChildren, {{150, 300, 50, 100}, {120, 400, 80, 150}, {80, 550, 120, 50}}},
        RowCase{"ColumnControlledAndExpanded", true, {200, 600}, {}, 0, UiAnchor::UpperLeft, true, true, true, true,
                {{{7, 7}, 0, 50, -1, 0, 100, -1}, {{7, 7}, 0, 80, -1, 0, 150, -1}, {{7, 7}, 0, 120, -1, 0, 50, -1}},
                {{0, 0, 200, 200}, {0, 200, 200, 250}, {0, 450, 200, 150}}},
        RowCase{"ColumnFlexibleShareOnly", true, {100, 400}, {}, 0, UiAnchor::UpperLeft, false, true, false, false,
                {{{100, 7}, -1, -1, -1, -1, 100, 1}, {{100, 7}, -1, -1, -1, -1, 100, 3}},
                {{0, 0, 100, 150}, {0, 150, 100, 250}}}),
    [](const auto& info) { return info.param.name; });

// One grid setup. The length of the expected list also sets how many cells are created.
struct GridCase {
    std::string name;
    Vec2 groupSize;
    RectOffset padding;
    GridLayoutGroup::Constraint constraint;
    int count;
    UiAnchor alignment;
    std::vector<Vec2> expectedTopLeft;  // cells are 100 x 80 with spacing 10 x 20
};
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class GridLayout : public LayoutScene, public ::testing::WithParamInterface<GridCase> {};

// The cells are made at 10 x 10 and must come out at 100 x 80, which shows that the grid imposes
// its cell size rather than keeping a child's own.
TEST_P(GridLayout, PlacesCells) {
    const GridCase& c = GetParam();
    RectTransform* group = MakeRect(rt, "grid", *canvas, {100, 100}, c.groupSize);
    auto* grid = group->Object().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 80});
    grid->SetSpacing({10, 20});
    grid->SetPadding(c.padding);
    grid->SetConstraint(c.constraint);
    grid->SetConstraintCount(c.count);
    grid->SetChildAlignment(c.alignment);
    std::vector<RectTransform*> cells;
    for (std::size_t i = 0; i < c.expectedTopLeft.size(); ++i)
        cells.push_back(MakeRect(rt, "cell" + std::to_string(i), *group, {0, 0}, {10, 10}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(*group);
    for (std::size_t i = 0; i < cells.size(); ++i)
        ExpectPlaced(PlacedIn(*group, *cells[i]), {c.expectedTopLeft[i].x, c.expectedTopLeft[i].y, 100, 80},
                     "cell " + std::to_string(i));
}

using C = GridLayoutGroup::Constraint;
// Flexible: three cells need 320 and four need 430, so a width of 350 wraps after three and the
// count of 2 is not used. Centred: two columns take 210 and three rows 280, so the start is (600 -
// 210) / 2 = 195 and (400 - 280) / 2 = 60. Fixed rows: five cells in two rows need three columns,
// 320 wide and 180 high, and the lower right start is 590 - 320 = 270 and 390 - 180 = 210.
INSTANTIATE_TEST_SUITE_P(
    Layout, GridLayout,
    ::testing::Values(GridCase{"FlexibleWrapsRows", {350, 400}, {}, C::Flexible, 2, UiAnchor::UpperLeft,
                               {{0, 0}, {110, 0}, {220, 0}, {0, 100}, {110, 100}}},
                      GridCase{"FixedColumnsCentred", {600, 400}, {}, C::FixedColumnCount, 2, UiAnchor::MiddleCenter,
                               {{195, 60}, {305, 60}, {195, 160}, {305, 160}, {195, 260}}},
                      GridCase{"FixedRowsLowerRightPadded", {600, 400}, {10, 10, 10, 10}, C::FixedRowCount, 2,
                               UiAnchor::LowerRight, {{270, 210}, {380, 210}, {490, 210}, {270, 310}, {380, 310}}},
                      GridCase{"PaddingTopLeft", {600, 400}, {30, 0, 40, 0}, C::FixedColumnCount, 3,
                               UiAnchor::UpperLeft, {{30, 40}, {140, 40}, {250, 40}, {30, 140}}}),
    [](const auto& info) { return info.param.name; });

// The grid's rect starts only 10 high, so its final height has to come from what the grid reports
// to the column, which controls height.
TEST_F(LayoutScene, GridReportsItsSizeToAParentLayout) {
    RectTransform* column = MakeRect(rt, "column", *canvas, {0, 0}, {600, 1000});
    auto* v = column->Object().AddComponent<VerticalLayoutGroup>();
    v->SetChildControlHeight(true);
    RectTransform* gridRect = MakeRect(rt, "grid", *column, {0, 0}, {330, 10});
    auto* grid = gridRect->Object().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 80});
    grid->SetSpacing({10, 20});
    grid->SetConstraint(C::FixedColumnCount);
    grid->SetConstraintCount(3);
    for (int i = 0; i < 7; ++i) MakeRect(rt, "cell" + std::to_string(i), *gridRect, {0, 0}, {1, 1});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column);
    // Three rows of 80 with two gaps of 20.
    EXPECT_FLOAT_EQ(gridRect->Size().y, 280.0f);
    // The preferred width is that of three cells and two gaps, 300 + 20, and not the 330 the rect
    // happens to have.
    EXPECT_FLOAT_EQ(grid->TotalSizes(RectAxis::Horizontal).preferred, 320.0f);
}

// The rows are made 1 x 1 and carry no layout element, so their heights can come only from their
// own layout groups. One rebuild of the column must therefore measure the items before it places
// the rows, and lay out the inside of each row afterwards.
TEST_F(LayoutScene, NestedRowsGetTheirPreferredHeightFromTheirChildren) {
    RectTransform* column = MakeRect(rt, "column", *canvas, {0, 0}, {500, 800});
    auto* v = column->Object().AddComponent<VerticalLayoutGroup>();
    v->SetPadding({10, 10, 10, 10});
    v->SetSpacing(5);
    v->SetChildControlWidth(true);
    v->SetChildControlHeight(true);
    v->SetChildForceExpandWidth(true);
    std::vector<RectTransform*> rows;
    std::vector<std::vector<RectTransform*>> items;
    for (int r = 0; r < 2; ++r) {
        RectTransform* row = MakeRect(rt, "row" + std::to_string(r), *column, {0, 0}, {1, 1});
        auto* h = row->Object().AddComponent<HorizontalLayoutGroup>();
        h->SetSpacing(10);
        h->SetChildControlWidth(true);
        h->SetChildControlHeight(true);
        h->SetChildAlignment(UiAnchor::MiddleCenter);
        rows.push_back(row);
        items.emplace_back();
        // Items are 100 and 150 wide. Those in the first row ask for a height of 60 and those in
        // the second for 100.
        for (int i = 0; i < 2; ++i)
            items.back().push_back(AddChild(*row, "item", {{1, 1}, -1, 100.0f + 50 * i, -1, -1, 60.0f + 40 * r, -1}));
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column);
    // The column's padding leaves 500 - 20 = 480 for the width. The second row starts at 10 + 60 +
    // 5 = 75.
    ExpectPlaced(PlacedIn(*column, *rows[0]), {10, 10, 480, 60}, "row 0");
    ExpectPlaced(PlacedIn(*column, *rows[1]), {10, 75, 480, 100}, "row 1");
    // Inside a row the items keep their preferred widths and are centred: 100 + 10 + 150 = 260 of 480.
    ExpectPlaced(PlacedIn(*rows[1], *items[1][0]), {110, 0, 100, 100}, "row 1 item 0");
    ExpectPlaced(PlacedIn(*rows[1], *items[1][1]), {220, 0, 150, 100}, "row 1 item 1");
    EXPECT_FLOAT_EQ(v->TotalSizes(RectAxis::Vertical).preferred, 10 + 60 + 5 + 100 + 10);
}

// Walks one row through a series of changes and checks after each that the layout follows, or that
// it stays put when nothing relevant changed. The steps build on each other, so their order
// matters.
TEST_F(LayoutScene, RebuildsLazilyWhenSomethingItDependsOnChanges) {
    RectTransform* row = MakeRect(rt, "row", *canvas, {0, 0}, {600, 200});
    auto* h = row->Object().AddComponent<HorizontalLayoutGroup>();
    RectTransform* a = MakeRect(rt, "a", *row, {0, 0}, {100, 100});
    rt.Step();  // the Render stage lays out what changed
    RectTransform* b = MakeRect(rt, "b", *row, {0, 0}, {100, 100});
    // The new child sits at the bottom left of a row 200 high, so its top is 100 below the row's
    // top until the layout runs.
    ExpectPlaced(PlacedIn(*row, *b), {0, 100, 100, 100}, "not laid out yet: where it was made");
    rt.Step();
    ExpectPlaced(PlacedIn(*row, *b), {100, 0, 100, 100}, "laid out");

    // Nothing changed: a frame leaves a hand-moved child alone.
    b->SetAnchoredPosition(b->AnchoredPosition() + Vec2(0.0f, -30.0f));
    rt.Step();
    // Moving a child does not mark the row for layout. If it did, this step would put y back to 0.
    EXPECT_FLOAT_EQ(PlacedIn(*row, *b).y, 30.0f);

    // A size change of a child, a deactivated child and a group setting each lay out again.
    a->SetSizeDelta(Vec2(200.0f, 100.0f));
    rt.Step();
    ExpectPlaced(PlacedIn(*row, *b), {200, 0, 100, 100}, "after resize");
    a->Object().SetActive(false);
    rt.Step();
    EXPECT_FLOAT_EQ(PlacedIn(*row, *b).x, 0.0f);
    h->SetPadding({25, 0, 0, 0});
    // The flag goes up as soon as the setting changes, before any step.
    EXPECT_TRUE(h->IsDirty());
    // Hit tests and draw lists see the layout as it will be drawn.
    rt.Rt().Get<UiSystem>().Raycast(Vec2(0.0f));
    EXPECT_FALSE(h->IsDirty());
    EXPECT_FLOAT_EQ(PlacedIn(*row, *b).x, 25.0f);
    // Sibling order counts.
    a->Object().SetActive(true);
    b->GetTransform().SetAsFirstSibling();
    rt.Step();
    // With b first, a follows after the padding of 25 and b's width of 100.
    EXPECT_FLOAT_EQ(PlacedIn(*row, *a).x, 125.0f);
}

// Contrasts destroying a whole object, which gives up its slot, with destroying only a component,
// which leaves the slot in use.
TEST_F(LayoutScene, DestroyedChildrenLeaveAtOnceAndNewOnesFitIn) {
    RectTransform* row = MakeRect(rt, "row", *canvas, {0, 0}, {600, 100});
    row->Object().AddComponent<HorizontalLayoutGroup>();
    std::vector<Image*> items;
    for (const char* name : {"a", "b", "c"}) items.push_back(testui::MakeImage(rt, name, *row, {0, 0}, {100, 100}));
    rt.Step();
    EXPECT_EQ(testui::HitNames(rt.Rt().Get<UiSystem>(), {150, 50}), (std::vector<std::string>{"b"}));
    // The pointer to b stays in the list, but after the next step it must not be used.
    Destroy(&items[1]->Object());
    // Still in the frame of the destroy: b is gone from hits and c has moved up.
    EXPECT_EQ(testui::HitNames(rt.Rt().Get<UiSystem>(), {150, 50}), (std::vector<std::string>{"c"}));
    rt.Step();  // b is freed
    Image* d = testui::MakeImage(rt, "d", *row, {0, 0}, {100, 100});
    Destroy(items[0]);  // only the image component of a: the rect stays in the row
    rt.Step();
    // The row now holds a, c and d, each 100 wide, so d starts at 200 only because the empty a
    // still takes the first slot.
    EXPECT_FLOAT_EQ(PlacedIn(*row, *d->GetRectTransform()).x, 200.0f);
    EXPECT_EQ(testui::HitNames(rt.Rt().Get<UiSystem>(), {50, 50}), std::vector<std::string>{});
    // Only c and d have an image left to draw.
    EXPECT_EQ(rt.Rt().Get<UiSystem>().CollectDrawList().size(), 2u);
}

// The badge comes before the other child in the row, so if it took a slot the other child would
// start at 20 instead of 0.
TEST_F(LayoutScene, IgnoredChildrenKeepTheirPlace) {
    RectTransform* row = MakeRect(rt, "row", *canvas, {0, 0}, {600, 100});
    row->Object().AddComponent<HorizontalLayoutGroup>();
    RectTransform* badge = MakeRect(rt, "badge", *row, {500, 50}, {20, 20});
    badge->Object().AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    RectTransform* a = MakeRect(rt, "a", *row, {0, 0}, {100, 100});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    EXPECT_FLOAT_EQ(PlacedIn(*row, *a).x, 0.0f);
    EXPECT_EQ(badge->AnchoredPosition(), Vec2(500.0f, 50.0f));
}

// A count of 0 would leave the grid without a column to put cells in. The setter corrects the
// value itself, so reading it back gives 1, and the warning names the object so that the bad
// setting can be found.
TEST_F(LayoutScene, BadGridCountIsRaised) {
    RectTransform* r = MakeRect(rt, "grid", *canvas, {0, 0}, {300, 300});
    auto* grid = r->Object().AddComponent<GridLayoutGroup>();
    grid->SetConstraint(C::FixedColumnCount);
    grid->SetConstraintCount(0);
    EXPECT_EQ(grid->ConstraintCount(), 1);
    EXPECT_TRUE(rt.Log().Contains(log::Level::Warning, "GridLayoutGroup: constraint count 0 of 'grid' raised to 1."));
}

}  // namespace
}  // namespace engine

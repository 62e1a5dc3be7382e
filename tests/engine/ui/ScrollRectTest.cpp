#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestHelpers.h"

namespace engine {
namespace {

using testui::HitNames;
using testui::MakeCanvas;
using testui::MakeImage;
using testui::MakeRect;
using Names = std::vector<std::string>;

struct ScrollView : ::testing::Test {
    // A 400 x 300 viewport at (100, 100) with a 400 x 900 content anchored at its top left.
    ScrollView() {
        Canvas* canvas = MakeCanvas(rt, "Canvas");
        viewport = MakeRect(rt, "Viewport", *canvas, {100, 100}, {400, 300});
        viewport->Object().AddComponent<RectMask2D>();
        scroll = viewport->Object().AddComponent<ScrollRect>();
        content = rt.Create("Content", &viewport->GetTransform())->AddComponent<RectTransform>();
        content->SetAnchors(Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f));
        content->SetPivot(Vec2(0.0f, 1.0f));
        content->SetSizeDelta(Vec2(400, 900));
        content->SetAnchoredPosition(Vec2(0.0f));
        scroll->SetContent(content);
    }
    UiSystem& Ui() { return rt.Rt().Get<UiSystem>(); }

    TestRuntime rt;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollView, TheNormalisedPositionRunsFromTheBottomToTheTopOfTheContent) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f) << "at rest the top shows";
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 600.0f) << "moved up by content minus viewport";
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 300.0f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.5f);
    scroll->SetVerticalNormalizedPosition(3.0f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f) << "clamped to the top";

    content->SetSizeDelta(Vec2(400, 200));
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f) << "content shorter than the viewport rests at the top";
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
}

// What lies wholly outside the viewport is neither drawn nor hit; what straddles its edge draws whole.
TEST_F(ScrollView, TheMaskCullsWhatLiesOutsideTheViewport) {
    MakeImage(rt, "Inside", *content, {0, 800}, {100, 100});    // the content's top row: in view
    MakeImage(rt, "Straddles", *content, {0, 550}, {100, 100});  // across the viewport's bottom edge
    MakeImage(rt, "Below", *content, {0, 0}, {100, 100});        // far below the viewport
    auto names = [&] {
        Names out;
        for (const UiDrawItem& item : Ui().CollectDrawList()) out.push_back(item.graphic->Object().Name());
        return out;
    };
    EXPECT_EQ(names(), (Names{"Inside", "Straddles"}));
    // The straddling image's part below the viewport takes no hits.
    EXPECT_EQ(HitNames(Ui(), {150, 120}), (Names{"Straddles"}));
    EXPECT_TRUE(HitNames(Ui(), {150, 80}).empty());
    EXPECT_TRUE(HitNames(Ui(), {150, 20}).empty()) << "the image below the view takes no hit";
    // Every item under the mask carries the viewport's screen rect, so the straddling one is cut at its edge.
    for (const UiDrawItem& item : Ui().CollectDrawList()) {
        EXPECT_TRUE(item.clipped) << item.graphic->Object().Name();
        EXPECT_EQ(item.clip, (UiRect{100, 100, 400, 300})) << item.graphic->Object().Name();
    }

    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_EQ(names(), (Names{"Below"}));
}

TEST_F(ScrollView, DraggingMovesTheContentWithinItsRange) {
    PointerEventData drag;
    drag.delta = Vec2(50.0f, 250.0f);
    scroll->OnDrag(drag);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 250.0f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0.0f) << "not scrolled sideways";
    scroll->OnDrag(drag);
    scroll->OnDrag(drag);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 600.0f);
    drag.delta = Vec2(0.0f, -5000.0f);
    scroll->OnDrag(drag);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f);
}

// A fitter sizes a grid's rect to its rows; a layout element's minimum keeps a short page as tall as the view.
TEST_F(ScrollView, AContentSizeFitterTakesTheGridsHeightAndALayoutElementsMinimum) {
    auto* grid = content->Object().AddComponent<GridLayoutGroup>();
    grid->SetCellSize(Vec2(100, 100));
    auto* fitter = content->Object().AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 10; ++i) MakeRect(rt, "Cell" + std::to_string(i), *content, {0, 0}, {100, 100});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    EXPECT_FLOAT_EQ(content->Size().y, 300.0f) << "four cells a row: three rows";
    auto* element = content->Object().AddComponent<LayoutElement>();
    element->SetMinHeight(500.0f);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    EXPECT_FLOAT_EQ(content->Size().y, 500.0f);
}

}  // namespace
}  // namespace engine

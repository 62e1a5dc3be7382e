/*
 * These tests build a Text with an Outline and a half-transparent CanvasGroup on one object, then
 * inspect the draw list that UiSystem collects from it. The list is ordered back to front: the
 * outline's shifted copies of the text come first and the untouched label comes last. The fixture
 * performs the setup and one Step, and each test then reads the items afresh through Items().
 */
#include "engine/ui/Outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestHelpers.h"

namespace engine {
namespace {

using testui::ExpectNear;

// A label at half scale (a 540-wide screen for the 1080-wide reference) under a half-transparent group.
struct OutlinedLabel {
    TestRuntime rt;
    Text* text = nullptr;
    Outline* outline = nullptr;

    OutlinedLabel() {
        rt.Rt().Get<UiSystem>().SetScreenSize(Vec2(540.0f, 960.0f));
        Canvas* canvas = testui::MakeCanvas(rt, "Canvas");
        RectTransform* rect = testui::MakeRect(rt, "Label", *canvas, {100, 100}, {400, 140});
        rect->Object().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
        text = rect->Object().AddComponent<Text>();
        text->SetText("Go");
        text->SetColor(Color(1.0f, 1.0f, 1.0f, 0.8f));
        outline = rect->Object().AddComponent<Outline>();
        outline->SetEffectColor(Color(0.0f, 0.0f, 0.0f, 0.5f));
        outline->SetEffectDistance(4.0f);
        rt.Step();
    }
    std::vector<UiDrawItem> Items() { return rt.Rt().Get<UiSystem>().CollectDrawList(); }
};

TEST(Outline, DrawsEightCopiesInItsColourRoundTheTextAndUnderIt) {
    OutlinedLabel f;
    const auto items = f.Items();
    ASSERT_EQ(items.size(), 1u + Outline::kCopies);
    const UiDrawItem& label = items.back();
    ASSERT_EQ(label.runs.size(), 1u);
    // The group's 0.5 multiplies the text's own 0.8, giving the 0.4 expected here.
    EXPECT_EQ(label.runs[0].color, Color(1.0f, 1.0f, 1.0f, 0.4f));  // the text itself, unchanged, on top
    bool sawLeft = false, sawDiagonal = false;
    for (int i = 0; i < Outline::kCopies; ++i) {
        const UiDrawItem& copy = items[static_cast<std::size_t>(i)];
        ASSERT_EQ(copy.kind, UiDrawKind::Text);
        ASSERT_EQ(copy.runs.size(), 1u);
        EXPECT_EQ(copy.runs[0].text, "Go");
        // Its colour, with the text's and the group's alpha.
        EXPECT_EQ(copy.runs[0].color, Color(0.0f, 0.0f, 0.0f, 0.2f));
        // 4 canvas units at half scale: 2 screen pixels from the text, every corner alike.
        const Vec2 offset = copy.corners[0] - label.corners[0];
        EXPECT_NEAR(std::hypot(offset.x, offset.y), 2.0f, 1e-4f) << i;
        for (int c = 1; c < 4; ++c) ExpectNear(copy.corners[static_cast<std::size_t>(c)] - label.corners[static_cast<std::size_t>(c)], offset);
        sawLeft = sawLeft || (offset.x < -1.99f && std::abs(offset.y) < 1e-3f);
        // A diagonal copy also lies 2 pixels away, so each component is about 1.41, which clears
        // the 1.0 threshold.
        sawDiagonal = sawDiagonal || (offset.x > 1.0f && offset.y > 1.0f);
    }
    EXPECT_TRUE(sawLeft);
    EXPECT_TRUE(sawDiagonal);
}

TEST(Outline, DrawsNothingWhenOffOrEmpty) {
    struct Case {
        const char* name;
        bool enabled;
        float distance;
        float alpha;
    };
    // Each case spoils just one condition for drawing and keeps the others valid. The setters run
    // after the fixture's Step, so the next collected list must already reflect them, leaving only
    // the label.
    for (const Case& c : {Case{"Disabled", false, 4.0f, 0.5f}, Case{"NoDistance", true, 0.0f, 0.5f},
                          Case{"Transparent", true, 4.0f, 0.0f}}) {
        OutlinedLabel f;
        f.outline->SetEnabled(c.enabled);
        f.outline->SetEffectDistance(c.distance);
        f.outline->SetEffectColor(Color(0.0f, 0.0f, 0.0f, c.alpha));
        EXPECT_EQ(f.Items().size(), 1u) << c.name;
    }
}

}  // namespace
}  // namespace engine

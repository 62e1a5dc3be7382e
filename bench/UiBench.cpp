// Frame cost of the UI: a canvas of 500 graphics (images, texts, buttons) in a vertical list of rows, each row a
// horizontal layout, laid out and hit-tested once per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/testing/TestRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

constexpr int kRows = 100;  // five graphics a row: row background, icon, label, button, button caption
constexpr float kListHeight = 40.0f + kRows * 72.0f + (kRows - 1) * 4.0f;

struct ListScene {
    ListScene() {
        UiSystem& ui = rt.Rt().Get<UiSystem>();
        ui.SetScreenSize(Vec2(540.0f, 960.0f));
        SceneObject* canvasObject = rt.Create("Canvas");
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();

        SceneObject* listObject = rt.Create("List", &canvasObject->GetTransform());
        // A scroll view's content: the width of the canvas, tall enough for every row at its preferred height.
        list = listObject->AddComponent<RectTransform>();
        list->SetAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
        list->SetPivot(Vec2(0.5f, 1.0f));
        list->SetSizeDelta(Vec2(0.0f, kListHeight));
        column = listObject->AddComponent<VerticalLayoutGroup>();
        column->SetPadding({20, 20, 20, 20});
        column->SetSpacing(4.0f);
        column->SetChildControlWidth(true);
        column->SetChildControlHeight(true);
        column->SetChildForceExpandWidth(true);

        for (int r = 0; r < kRows; ++r) {
            SceneObject* row = rt.Create("Row" + std::to_string(r), &listObject->GetTransform());
            row->AddComponent<RectTransform>();
            row->AddComponent<Image>()->SetSprite("rounded-rect");
            auto* h = row->AddComponent<HorizontalLayoutGroup>();
            h->SetPadding({8, 8, 4, 4});
            h->SetSpacing(8.0f);
            h->SetChildControlWidth(true);
            h->SetChildControlHeight(true);
            h->SetChildAlignment(UiAnchor::MiddleLeft);

            SceneObject* icon = rt.Create("Icon", &row->GetTransform());
            icon->AddComponent<Image>()->SetSprite("icn-coin");
            auto* iconSize = icon->AddComponent<LayoutElement>();
            iconSize->SetPreferredWidth(64.0f);
            iconSize->SetPreferredHeight(64.0f);

            SceneObject* label = rt.Create("Label", &row->GetTransform());
            label->AddComponent<Text>()->SetText("Item <color=#F2C94C>" + std::to_string(r) + "</color>");
            auto* labelSize = label->AddComponent<LayoutElement>();
            labelSize->SetPreferredHeight(48.0f);
            labelSize->SetFlexibleWidth(1.0f);

            SceneObject* buttonObject = rt.Create("Buy", &row->GetTransform());
            buttonObject->AddComponent<Image>()->SetSprite("rounded-rect");
            buttonObject->AddComponent<Button>();
            auto* buttonSize = buttonObject->AddComponent<LayoutElement>();
            buttonSize->SetPreferredWidth(200.0f);
            buttonSize->SetPreferredHeight(56.0f);
            SceneObject* caption = rt.Create("Caption", &buttonObject->GetTransform());
            auto* captionRect = caption->AddComponent<RectTransform>();
            captionRect->SetAnchors(Vec2(0.0f), Vec2(1.0f));
            captionRect->SetSizeDelta(Vec2(0.0f));
            caption->AddComponent<Text>()->SetText("Buy");
        }
        rt.Step();  // the first layout and every Start
    }
    TestRuntime rt;
    RectTransform* list = nullptr;
    VerticalLayoutGroup* column = nullptr;
};

// The layout runs in full each frame (every group dirty) but the results match the last frame, so rect writes
// stop early; then one hit test at a point that moves over the list.
void BM_UiListLayoutAndHitTest(benchmark::State& state) {
    ListScene scene;
    UiSystem& ui = scene.rt.Rt().Get<UiSystem>();
    float y = 0.0f;
    std::size_t hits = 0;
    for (auto _ : state) {
        scene.column->SetDirty();
        y = y >= 960.0f ? 0.0f : y + 7.0f;
        hits += ui.Raycast(Vec2(400.0f, y)).size();
    }
    benchmark::DoNotOptimize(hits);
    state.counters["graphics"] = 5 * kRows;
}
BENCHMARK(BM_UiListLayoutAndHitTest)->Unit(benchmark::kMicrosecond);

// The list's width changes every frame, so every row and every element in it really moves and resizes.
void BM_UiListResizeLayoutAndHitTest(benchmark::State& state) {
    ListScene scene;
    UiSystem& ui = scene.rt.Rt().Get<UiSystem>();
    float y = 0.0f;
    bool wide = false;
    std::size_t hits = 0;
    for (auto _ : state) {
        wide = !wide;
        scene.list->SetSizeDelta(Vec2(wide ? -40.0f : 0.0f, kListHeight));
        y = y >= 960.0f ? 0.0f : y + 7.0f;
        hits += ui.Raycast(Vec2(400.0f, y)).size();
    }
    benchmark::DoNotOptimize(hits);
    state.counters["graphics"] = 5 * kRows;
}
BENCHMARK(BM_UiListResizeLayoutAndHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace

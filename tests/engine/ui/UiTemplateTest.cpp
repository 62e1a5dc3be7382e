#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestHelpers.h"

namespace engine {
namespace {

using testui::ExpectNear;
using testui::MakeCanvas;
using testui::MakeImage;

// UI trees are copied from templates: every UI component and its fields come along, references inside the tree
// point into the copy, and the copy lays out, draws and clicks like the original.
TEST(UiTemplate, InstantiatedTreeWorksLikeTheOriginal) {
    TestRuntime rt;
    rt.Rt().Get<UiSystem>().SetScreenSize(Vec2(540.0f, 960.0f));
    Canvas* canvas = MakeCanvas(rt, "Canvas");
    RectTransform* row = testui::MakeRect(rt, "Row", *canvas, {0, 0}, {1080, 200});
    row->Object().AddComponent<HorizontalLayoutGroup>()->SetSpacing(20.0f);

    SceneObject* source = rt.Create("Card");
    auto* rect = source->AddComponent<RectTransform>();
    rect->SetSizeDelta(Vec2(300.0f, 200.0f));
    source->AddComponent<Image>()->SetSprite("rounded-rect");
    source->AddComponent<Toggle>();
    Image* check = MakeImage(rt, "Check", *rect, {10, 10}, {40, 40});
    source->GetComponent<Toggle>()->SetCheckGraphic(check);
    SceneObject* label = rt.Create("Label", &source->GetTransform());
    label->AddComponent<Text>()->SetText("<b>Sword</b>");
    source->SetActive(false);  // a template waits inactive

    SceneObject* first = rt.World().Instantiate(*source, &row->GetTransform());
    SceneObject* second = rt.World().Instantiate(*source, &row->GetTransform());
    first->SetActive(true);  // copies of an inactive template start inactive too
    second->SetActive(true);
    rt.Step();

    auto* secondRect = second->GetComponent<RectTransform>();
    ExpectNear(secondRect->Size(), Vec2(300.0f, 200.0f));
    // Laid out by the row: the second card starts 300 + 20 canvas units in, at half scale on screen.
    ExpectNear(secondRect->GetScreenCorners()[1], Vec2(160.0f, 100.0f));
    auto* toggle = second->GetComponent<Toggle>();
    Graphic* copiedCheck = toggle->CheckGraphic();
    ASSERT_NE(copiedCheck, nullptr);
    EXPECT_NE(copiedCheck, check);
    EXPECT_TRUE(copiedCheck->GetTransform().IsChildOf(second->GetTransform()));
    EXPECT_FALSE(copiedCheck->Enabled());

    Input& in = rt.Rt().Get<Input>();
    in.PushPointerDown(0, Vec2(250.0f, 50.0f));  // inside the second card, off its check mark
    in.PushPointerUp(0, Vec2(250.0f, 50.0f));
    rt.Step();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(copiedCheck->Enabled());
    EXPECT_FALSE(first->GetComponent<Toggle>()->IsOn());
    // Two cards, each with an image, a check (shown only on the second) and a label.
    EXPECT_EQ(rt.Rt().Get<UiSystem>().CollectDrawList().size(), 5u);
}

}  // namespace
}  // namespace engine

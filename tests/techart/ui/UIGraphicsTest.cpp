// The UI gradient's corner colours as a table of directions (the (2u - 1), (2v - 1) mapping), its alpha, its
// picture in a window; the non-drawing graphic that draws nothing and still takes touches.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTestHelpers.h"
#include "techart/WindowFixture.h"
#include "techart/ui/UIGraphics.h"

namespace TechArtTests {
namespace {

using Korvo::TechArt::Tools::Components::UI::UIGradient::UIGradient;
using Korvo::TechArt::Tools::UI::NonDrawingGraphic;
using Korvo::TechArt::Tools::UI::VertexHelper;
using engine::Color;
using engine::Color32;
using engine::Vec2;

// The two ends share no lit channel, so a corner's place on the gradient can be read from its red
// and blue alone.
const Color kStart(1, 0, 0, 1), kEnd(0, 0, 1, 1);

// Both alpha keys are 1, so the ramp is opaque from end to end. A test that is about alpha puts
// its own keys over these.
engine::Gradient RedToBlue() {
    engine::Gradient g;
    g.colorKeys = {{kStart, 0.0f}, {kEnd, 1.0f}};
    g.alphaKeys = {{1.0f, 0.0f}, {1.0f, 1.0f}};
    return g;
}

// Puts the gradient on a 200 by 100 rect at (100, 100). The tests use the returned pointer while
// `rt` lives and never delete it.
UIGradient* MakeGradient(engine::TestRuntime& rt, engine::Canvas& canvas, float direction) {
    engine::RectTransform* r = engine::testui::MakeRect(rt, "Gradient", canvas, {100, 100}, {200, 100});
    auto* g = r->Object().AddComponent<UIGradient>();
    g->m_gradient = RedToBlue();
    g->m_direction = direction;
    return g;
}

struct DirectionCase {
    const char* name;
    // Radians. Each value in `t` is (2u - 1) * sin + (2v - 1) * cos, clamped to 0..1: direction 0
    // gives -1 at the bottom, so 0, and 1 at the top.
    float direction;
    // The gradient's value at the corners bottom-left, top-left, top-right, bottom-right.
    float t[4];
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DirectionCase. A failing case then prints its name.
void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.name; }

class Directions : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(Directions, ColourTheCorners) {
    const DirectionCase& c = GetParam();
    engine::TestRuntime rt;
    engine::Canvas* canvas = engine::testui::MakeCanvas(rt, "Canvas");
    UIGradient* gradient = MakeGradient(rt, *canvas, c.direction);
    // Green shares no channel with red or blue: a multiplied tint would turn every corner black
    // and fail the comparison below.
    gradient->SetColor(Color(0, 1, 0, 1));  // replaced, not multiplied
    const std::vector<engine::UiDrawItem> items = rt.Rt().Get<engine::UiSystem>().CollectDrawList();
    // ASSERT and not EXPECT, because items[0] is read next.
    ASSERT_EQ(items.size(), 1u);
    const engine::UiDrawItem& item = items[0];
    EXPECT_TRUE(item.hasCornerColors);
    EXPECT_TRUE(item.sprite.empty());
    for (int i = 0; i < 4; ++i) {
        const Color expected = RedToBlue().Evaluate(c.t[i]);
        // Compared as bytes: sine and cosine of a float pi are off by tiny amounts, which rounding
        // to 8 bits absorbs.
        EXPECT_EQ(Color32::From(item.cornerColors[static_cast<std::size_t>(i)]), Color32::From(expected)) << "corner " << i;
    }
    EXPECT_EQ(item.corners[0], Vec2(100, 100)) << "the rect as drawn";
}

constexpr float kPi = 3.14159265f;
INSTANTIATE_TEST_SUITE_P(
    UIGradient, Directions,
    ::testing::Values(DirectionCase{"ZeroRunsBottomToTop", 0.0f, {0.0f, 1.0f, 1.0f, 0.0f}},
                      DirectionCase{"HalfPiRunsLeftToRight", kPi / 2, {0.0f, 0.0f, 1.0f, 1.0f}},
                      DirectionCase{"PiRunsTopToBottom", kPi, {1.0f, 0.0f, 0.0f, 1.0f}},
                      // sqrt 2 at the top right, clamped; 0 on the diagonal corners; -sqrt 2 clamped to 0.
                      DirectionCase{"AQuarterPiReachesTheEndOnlyAtTheTopRight", kPi / 4, {0.0f, 0.0f, 1.0f, 0.0f}}),
    [](const ::testing::TestParamInfo<DirectionCase>& info) { return std::string(info.param.name); });

TEST(UIGradient, TheBaseFillIsTheFourCornersAndAlphaKeysCarryThrough) {
    engine::TestRuntime rt;
    engine::Canvas* canvas = engine::testui::MakeCanvas(rt, "Canvas");
    UIGradient* gradient = MakeGradient(rt, *canvas, 0.0f);
    // Alpha falls from 1 at the bottom to 0.25 at the top: 0.25 * 255 = 63.75, which rounds to the
    // 64 expected of vertex 1.
    gradient->m_gradient.alphaKeys = {{1.0f, 0.0f}, {0.25f, 1.0f}};
    VertexHelper vh;
    gradient->OnPopulateMesh(vh, Vec2(0.0f), Vec2(2.0f, 1.0f));
    ASSERT_EQ(vh.CurrentVertCount(), 4);
    EXPECT_EQ(vh.CurrentIndexCount(), 6);
    // Vertex 2 is the top right, the third in the order bottom-left, top-left, top-right,
    // bottom-right, so it carries uv (1, 1) and the rect's far corner.
    EXPECT_EQ(vh.Vertices()[2].uv0, engine::Vec4(1, 1, 0, 0));
    EXPECT_EQ(vh.Vertices()[2].position, engine::Vec3(2, 1, 0));
    EXPECT_EQ(vh.Vertices()[1].color, (Color32{0, 0, 255, 64})) << "the top is partly transparent";
    EXPECT_EQ(vh.Vertices()[0].color, (Color32{255, 0, 0, 255}));
}

TEST(NonDrawingGraphic, DrawsNothingButTakesTouchesOverItsRect) {
    engine::TestRuntime rt;
    engine::Canvas* canvas = engine::testui::MakeCanvas(rt, "Canvas");
    engine::testui::MakeImage(rt, "Below", *canvas, {0, 0}, {400, 400});
    engine::RectTransform* r = engine::testui::MakeRect(rt, "TouchArea", *canvas, {50, 50}, {100, 100});
    auto* area = r->Object().AddComponent<NonDrawingGraphic>();
    area->SetVerticesDirty();
    area->SetMaterialDirty();
    VertexHelper vh;
    // Filled first, so that the zero count afterwards proves OnPopulateMesh clears the helper and
    // does not merely add nothing.
    vh.FillRect(Vec2(0.0f), Vec2(1.0f), Color32{});
    area->OnPopulateMesh(vh);
    EXPECT_EQ(vh.CurrentVertCount(), 0);
    auto& ui = rt.Rt().Get<engine::UiSystem>();
    const std::vector<engine::UiDrawItem> items = ui.CollectDrawList();
    ASSERT_EQ(items.size(), 1u) << "only the image below draws";
    // The area spans 50 to 150 and was made after the image, so it is hit first at (60, 60). At
    // (200, 200) only the 400 wide image is left.
    EXPECT_EQ(engine::testui::HitNames(ui, {60, 60}), (std::vector<std::string>{"TouchArea", "Below"}));
    EXPECT_EQ(engine::testui::HitNames(ui, {200, 200}), (std::vector<std::string>{"Below"}));
}

// ---- in a window ----

TEST_F(Window, TheGradientIsDrawnAcrossThePanel) {
    auto target = std::make_shared<engine::RenderTexture>(32, 32, 24, engine::RenderTextureFormat::ARGB32);
    auto* camera = rt.Create("Camera")->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0.0f));
    camera->SetTargetTexture(target);
    engine::SceneObject* canvasObject = rt.Create("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(5.0f);
    engine::SceneObject* panel = rt.Create("Panel", &canvasObject->GetTransform());
    engine::RectTransform& rect = *panel->AddComponent<engine::RectTransform>();
    // Anchors at both ends of the parent with no size delta stretch the panel over the whole
    // canvas, so the picture is gradient from edge to edge.
    rect.SetAnchors(Vec2(0.0f), Vec2(1.0f));
    rect.SetSizeDelta(Vec2(0.0f));
    auto* gradient = panel->AddComponent<UIGradient>();
    gradient->m_gradient = RedToBlue();
    rt.Step();
    std::vector<Color32> pixels;
    ASSERT_TRUE(rt.Rt().Get<engine::RenderSystem>().ReadPixels(*target, pixels));
    // Pixels are indexed row * width + column with row 0 at the bottom. Rows 1 and 30 stay one
    // pixel clear of the edges.
    const Color32 bottom = pixels[1 * 32 + 16], top = pixels[30 * 32 + 16], middle = pixels[16 * 32 + 16];
    EXPECT_GT(bottom.r, 200);
    EXPECT_LT(bottom.b, 40);
    EXPECT_GT(top.b, 200);
    EXPECT_LT(top.r, 40);
    // Row 16 has its centre at 16.5 / 32 = 0.516 of the height, so red is near 123 and blue near
    // 131, both within the margin of 12.
    EXPECT_NEAR(middle.r, 128, 12) << "blended between the corners";
    EXPECT_NEAR(middle.b, 128, 12);
}

}  // namespace
}  // namespace TechArtTests

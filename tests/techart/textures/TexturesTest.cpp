// The texture generator's fills per direction (corner and centre texels) and its refusals, saving inside the
// content folder only, and the texture renderer: the stamp's place and tint, a stamp read back from the render
// texture in a window, stamps blending over what is painted without reading the texture they write, and the
// test component that wires a renderer to a display mesh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "techart/ConfigFixture.h"
#include "techart/WindowFixture.h"
#include "techart/textures/TextureGenerator.h"
#include "techart/textures/TextureRenderer.h"

namespace TechArtTests {
namespace {

using Korvo::TechArt::Tools::Textures::Generator::ColorMode;
using Korvo::TechArt::Tools::Textures::Generator::GradientDirection;
using Korvo::TechArt::Tools::Textures::Generator::TextureGenerator;
using Korvo::TechArt::Tools::Textures::Renderer::TextureRenderer;
using Korvo::TechArt::Tools::Textures::Renderer::TextureRendererProps;
using engine::Color;
using engine::Color32;
using engine::Vec2;
using engine::Vec4;

struct FillCase {
    const char* name;
    GradientDirection direction;
    // Alpha (white, opaque lit colour: every channel the same) at the corners bottom-left, bottom-right,
    // top-left, top-right, the centre texel (128, 128) and the edge midpoint (0, 128).
    float corners[4];
    float centre;
    float edge;
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class Fills : public ::testing::TestWithParam<FillCase> {};

TEST_P(Fills, ScaleTheLitColourByPlace) {
    const FillCase& c = GetParam();
    engine::TestRuntime rt;
    auto* generator = rt.Create("Generator")->AddComponent<TextureGenerator>();
    // With 256 texels the expected fractions are multiples of 1/256, which a float holds exactly.
    generator->m_textureSize = 256;
    generator->m_litColor = Color(1.0f);
    generator->m_colorMode = ColorMode::Gradient;
    generator->m_gradientDirection = c.direction;
    const auto texture = generator->Generate();
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->Width(), 256);
    // Same order as FillCase::corners: bottom-left, bottom-right, top-left, top-right, with y = 0
    // as the bottom row.
    const int at[4][2] = {{0, 0}, {255, 0}, {0, 255}, {255, 255}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(generator->GradientColor(at[i][0], at[i][1]).a, c.corners[i], 1e-6f) << "corner " << i;
        // The expected value goes through the same 8-bit conversion, so the stored texel can be
        // compared exactly, while the float above needs a small tolerance.
        EXPECT_EQ(texture->GetPixel(at[i][0], at[i][1]), Color32::From(Color(c.corners[i]))) << "corner " << i;
    }
    EXPECT_NEAR(generator->GradientColor(128, 128).a, c.centre, 1e-6f);
    EXPECT_EQ(texture->GetPixel(128, 128), Color32::From(Color(c.centre)));
    EXPECT_NEAR(generator->GradientColor(0, 128).a, c.edge, 1e-6f);
}

// Left to right fits 1 - x / 256: 1 at x = 0, 0.5 at 128 and 1/256 at 255. Right to left fits (x +
// 1) / 256, which gives 129/256 at 128, so the two are not exact complements there. The radial
// fills reach their end value 128 texels from the centre, as at the edge midpoint (0, 128), and
// the corners lie farther out and are held at 0 or 1.
INSTANTIATE_TEST_SUITE_P(
    LitWithGradient, Fills,
    ::testing::Values(FillCase{"LeftToRight", GradientDirection::LeftToRight, {1.0f, 1.0f / 256, 1.0f, 1.0f / 256}, 0.5f, 1.0f},
                      FillCase{"RightToLeft", GradientDirection::RightToLeft, {1.0f / 256, 1.0f, 1.0f / 256, 1.0f},
                               129.0f / 256, 1.0f / 256},
                      // The corner texel (0, 0) lies 128 sqrt 2 from the centre, (255, 255) 127 sqrt 2.
                      FillCase{"CenterToEdge", GradientDirection::CenterToEdge, {0.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 0.0f},
                      FillCase{"EdgeToCenter", GradientDirection::EdgeToCenter, {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, 1.0f}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST(TextureGenerator, ASolidFillAndTheRefusedSizes) {
    engine::TestRuntime rt;
    auto* generator = rt.Create("Generator")->AddComponent<TextureGenerator>();
    generator->m_litColor = Color(1.0f, 0.5f, 0.0f, 1.0f);
    // The size has not been set yet, so this also shows that a new generator starts at 0 and must
    // be given a size before it can produce a texture.
    rt.ExpectError("TextureGenerator -> Generate: 'Generator': a texture size of 0 is refused");
    EXPECT_EQ(generator->Generate(), nullptr);
    generator->m_textureSize = -4;
    rt.ExpectError("a texture size of -4 is refused");
    EXPECT_EQ(generator->Generate(), nullptr);
    generator->m_textureSize = 100000;
    rt.ExpectError("a texture size of 100000 is refused");
    EXPECT_EQ(generator->Generate(), nullptr);

    generator->m_textureSize = 8;
    const auto texture = generator->Generate();
    ASSERT_NE(texture, nullptr);
    // The colour mode was left alone, so this is the solid fill. Green 0.5 times 255 is 127.5,
    // which is stored as 128.
    EXPECT_EQ(texture->GetPixel(7, 3), (Color32{255, 128, 0, 255}));
    // LitWithGradient fills a texture it is handed, so it checks both sides against the
    // generator's size before writing.
    engine::Texture2D wrong(4, 4);
    rt.ExpectError("TextureGenerator -> LitWithGradient: the texture is 4 x 4, not 8 square!");
    EXPECT_FALSE(generator->LitWithGradient(wrong));
}

struct SaveCase {
    const char* name;
    const char* savePath;
    const char* error;  // null when it saves
};
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class Saves : public ::testing::TestWithParam<SaveCase> {};

TEST_P(Saves, StayInsideTheContentFolder) {
    const SaveCase& c = GetParam();
    engine::TestRuntime rt;
    // The case name is part of the path, so the rows do not share a folder even when they run at
    // the same time.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("posefight-techart-save-" + std::string(c.name));
    // Clears what an interrupted earlier run may have left, since an old escaped.png would fail
    // the check at the end.
    std::filesystem::remove_all(folder);
    // Only the content folder is made. The row that saves into "textures" therefore relies on Save
    // to create that subfolder.
    std::filesystem::create_directories(folder / "content");
    auto* generator = rt.Create("Generator")->AddComponent<TextureGenerator>();
    generator->m_textureSize = 4;
    generator->m_litColor = Color(1.0f);
    generator->m_savePath = c.savePath;
    const auto texture = generator->Generate();
    if (c.error) rt.ExpectError(c.error);
    EXPECT_EQ(generator->Save(*texture, folder / "content"), c.error == nullptr);
    if (!c.error) {
        std::ifstream png(folder / "content" / c.savePath, std::ios::binary);
        // Zeroed first, so a missing or short file fails the comparison instead of reading
        // uninitialised bytes. A PNG file starts with one non-letter byte followed by the letters
        // PNG, hence the comparison from the second byte.
        char signature[4] = {};
        png.read(signature, 4);
        EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    }
    // The stepping path leaves "textures" with its first ".." and the content folder with its
    // second, so a file that got through would land exactly here.
    EXPECT_FALSE(std::filesystem::exists(folder / "escaped.png"));
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Save, Saves,
    ::testing::Values(SaveCase{"AFileInAFolderOfTheContent", "textures/gradient.png", nullptr},
                      SaveCase{"AnAbsolutePathIsRefused", "/tmp/gradient.png",
                               "savePath '/tmp/gradient.png' is absolute; it must lie inside the content folder!"},
                      SaveCase{"StepsOutAreRefused", "textures/../../escaped.png",
                               "savePath 'textures/../../escaped.png' steps out of the content folder!"},
                      SaveCase{"NoFileIsRefused", "", "savePath '' names no file!"}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST(TextureRenderer, TheStampIsPlacedByTheRectAndTheColourlessFormTintsWhite) {
    engine::TestRuntime rt;
    const TextureRendererProps props;
    TextureRenderer renderer(rt, engine::UiRect{-2.0f, 10.0f, 4.0f, 8.0f}, props, 16);
    ASSERT_NE(renderer.Texture(), nullptr);
    EXPECT_EQ(renderer.Texture()->Width(), 16);
    EXPECT_EQ(renderer.Texture()->DepthBufferBits(), 0);
    // The first two values are the distance from the rect's centre divided by its size, the last
    // two the scale divided by its size. The centre is (0, 14), so the first call has no offset
    // and scales 4/4 and 4/8. The second gives 1/4 and -2/8, then 2/4 and 2/8.
    EXPECT_EQ(renderer.CalculateST(Vec2(0.0f, 14.0f), 4.0f), Vec4(0.0f, 0.0f, 1.0f, 0.5f));
    EXPECT_EQ(renderer.CalculateST(Vec2(1.0f, 12.0f), 2.0f), Vec4(0.25f, -0.25f, 0.5f, 0.25f));

    auto stamp = std::make_shared<engine::Texture2D>(2, 2);
    // The tint is zeroed beforehand, so finding white afterwards proves that Render without a
    // colour sets it and does not keep the last one.
    renderer.Material()->SetColor(TextureRenderer::ColorID, Color(0.0f));
    // Without a window the result is false, yet the material is already filled in. That is what
    // lets the checks below run headless.
    EXPECT_FALSE(renderer.Render(stamp, Vec2(0.0f), 1.0f)) << "headless: nothing draws";
    EXPECT_EQ(renderer.Material()->GetColor("_Color"), Color(1.0f));
    EXPECT_EQ(renderer.Material()->GetTexture("_RenderTex"), stamp);
    EXPECT_NE(renderer.Material()->GetTexture(TextureRenderer::BlendTex), renderer.Texture())
        << "the stamp is blended with a copy, never with the texture it writes";
}

TEST(TextureRenderer, ASizeOfZeroOrAnUnknownShaderIsRefused) {
    engine::TestRuntime rt;
    const TextureRendererProps props;
    rt.ExpectError("TextureRenderer: a texture size of 0 is refused!");
    TextureRenderer none(rt, engine::UiRect{0, 0, 1, 1}, props, 0);
    // The constructor cannot return a failure, so a null Texture() is the sign of a refused
    // renderer. Clear must then return false and not touch the absent texture.
    EXPECT_EQ(none.Texture(), nullptr);
    EXPECT_FALSE(none.Clear(Color(1.0f)));
    TextureRendererProps unknown;
    // The size of 8 is acceptable, so the shader name is the only reason for this refusal.
    unknown.BlitTexture = "Custom/Blend";
    rt.ExpectError("TextureRenderer: the props name no shader 'Custom/Blend'!");
    TextureRenderer bad(rt, engine::UiRect{0, 0, 1, 1}, unknown, 8);
    EXPECT_EQ(bad.Texture(), nullptr);
}

TEST(RenderSystem, ABlitIntoItselfIsRefused) {
    engine::TestRuntime rt;
    engine::RenderTexture target(8, 8, 0);
    rt.ExpectError("RenderSystem: Blit of render texture '' into itself is refused.");
    // A blit reads its source while writing its target, and reading a texture that is being drawn
    // to gives undefined results on graphics hardware.
    EXPECT_FALSE(rt.Rt().Get<engine::RenderSystem>().Blit(target, target));
}

// ---- in a window ----

class Stamps : public Window {
protected:
    /// The renderer's picture, row by row from the bottom.
    Color32 At(int x, int y) {
        // The whole picture is read back on each call. If that fails, the odd fallback colour is
        // more than the tolerance away from the colours these tests expect, so the check fails
        // visibly.
        if (!rt.Rt().Get<engine::RenderSystem>().ReadPixels(*renderer->Texture(), pixels)) return Color32{1, 2, 3, 4};
        // The row width 32 has to match the size passed in SetUp. Using at() turns a wrong
        // coordinate into an exception instead of a stray read.
        return pixels.at(static_cast<std::size_t>(y) * 32 + static_cast<std::size_t>(x));
    }
    void SetUp() override {
        Window::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be checked
        // here before a renderer is made without a window.
        if (IsSkipped()) return;
        // 32 texels over 4 units is 8 texels per unit, the factor behind the sample points in the
        // tests below.
        renderer = std::make_unique<TextureRenderer>(rt, engine::UiRect{0.0f, 0.0f, 4.0f, 4.0f}, props, 32);
    }
    // The channels are promoted to int before subtracting, so a negative difference does not wrap.
    // Two steps of slack cover rounding in the drawing, such as one half stored as 127 or 128.
    static bool Near(Color32 a, Color32 b) {
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2 && std::abs(a.a - b.a) <= 2;
    }

    // Members are destroyed in reverse order, so the renderer goes before the props it was built
    // from.
    TextureRendererProps props;
    std::unique_ptr<TextureRenderer> renderer;
    std::vector<Color32> pixels;
};

TEST_F(Stamps, AStampLiesWhereItWasPutOverTheBackground) {
    ASSERT_TRUE(renderer->Clear(Color(0, 0, 1, 1)));
    auto white = std::make_shared<engine::Texture2D>(2, 2);
    // Centred at world (1, 1) of the 4 x 4 rect, 2 wide: the lower-left quarter of the picture, tinted red.
    ASSERT_TRUE(renderer->Render(white, Vec2(1.0f, 1.0f), 2.0f, Color(1, 0, 0, 1)));
    // The stamp covers 0 to 2 in world units, which is texels 0 to 15 on both axes. (4, 4) and
    // (12, 12) lie inside and (20, 20) outside.
    EXPECT_TRUE(Near(At(4, 4), (Color32{255, 0, 0, 255})));
    EXPECT_TRUE(Near(At(12, 12), (Color32{255, 0, 0, 255})));
    EXPECT_TRUE(Near(At(20, 20), (Color32{0, 0, 255, 255}))) << "the rest keeps the background";
    // This point guards against a vertical flip: turned upside down, the stamp would cover rows 16
    // to 31 and paint it red.
    EXPECT_TRUE(Near(At(4, 28), (Color32{0, 0, 255, 255})));
}

TEST_F(Stamps, LaterStampsBlendOverWhatIsPaintedAlready) {
    ASSERT_TRUE(renderer->Clear(Color(0, 0, 0, 1)));
    auto white = std::make_shared<engine::Texture2D>(2, 2);
    ASSERT_TRUE(renderer->Render(white, Vec2(1.0f, 2.0f), 2.0f, Color(1, 0, 0, 1)));  // the left half
    // Columns 8 to 23 are covered here and 0 to 15 by the first stamp, so they overlap in 8 to 15.
    // Sampling columns 4, 14, 20 and 28 along row 16 meets the first stamp alone, both, the second
    // alone and neither.
    ASSERT_TRUE(renderer->Render(white, Vec2(2.0f, 2.0f), 2.0f, Color(0, 1, 0, 0.5f)));  // the middle, half through
    EXPECT_TRUE(Near(At(4, 16), (Color32{255, 0, 0, 255}))) << "only the first stamp";
    // Half green over full red leaves half of each, 128 and 128, and the opaque picture keeps its
    // alpha of 255.
    EXPECT_TRUE(Near(At(14, 16), (Color32{128, 128, 0, 255}))) << "the second over the first";
    EXPECT_TRUE(Near(At(20, 16), (Color32{0, 128, 0, 255}))) << "the second over the background";
    EXPECT_TRUE(Near(At(28, 16), (Color32{0, 0, 0, 255})));
}

TEST_F(Stamps, ClearingFromATextureCopiesIt) {
    engine::Texture2D picture(2, 2, Color32{0, 255, 0, 255});
    picture.SetPixel(1, 1, Color32{255, 0, 0, 255});
    // Point filtering stretches each source texel to a plain 16 by 16 block. Smoothing would blend
    // green and red between the blocks.
    picture.filterMode = engine::FilterMode::Point;
    ASSERT_TRUE(renderer->Clear(picture));
    // Different colours at opposite corners show that the copy keeps its orientation: (2, 2) falls
    // in source texel (0, 0) and (30, 30) in (1, 1).
    EXPECT_TRUE(Near(At(2, 2), (Color32{0, 255, 0, 255})));
    EXPECT_TRUE(Near(At(30, 30), (Color32{255, 0, 0, 255})));
}

TEST_F(Stamps, TheTestComponentShowsThePictureOnItsDisplayMesh) {
    using Korvo::TechArt::Tools::Textures::Renderer::TextureRendererTest;
    engine::assets_test::TempContent folder;
    // The props are loaded under the same id that SetRef gives the component further down, so this
    // has to succeed before that component wakes.
    ASSERT_NE(LoadConfig<TextureRendererProps>(rt, folder, "0000000000000000000000000000e001",
                                               R"({"BlitTexture": "Engine/Stamp"})"),
              nullptr);
    engine::SceneObject* display = rt.Create("Display");
    display->GetTransform().SetPosition(engine::Vec3(2.0f, 0.0f, 2.0f));
    display->GetTransform().SetRotation(engine::math::Euler(90.0f, 0.0f, 0.0f));  // the quad lies on the floor
    auto* filter = display->AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(engine::PrimitiveMesh(engine::PrimitiveType::Quad));
    auto* meshRenderer = display->AddComponent<engine::MeshRenderer>();
    // A reference to the shared material is kept so the test can check later that the component
    // did not write to it.
    const auto shared = std::make_shared<engine::Material>(engine::Shader::Find("Engine/Unlit"));
    meshRenderer->SetSharedMaterial(shared);

    engine::SceneObject* holder = rt.Create("Stamper");
    holder->SetActive(false);  // the fields first, then it wakes
    auto* test = holder->AddComponent<TextureRendererTest>();
    // No field is wired yet, so the error has to be expected before activation, which is when the
    // component checks its setup.
    rt.ExpectError("TextureRendererTest on 'Stamper' needs renderer props");
    holder->SetActive(true);
    EXPECT_EQ(test->Renderer(), nullptr) << "nothing wired: refused";
    rt.World().Destroy(holder);

    holder = rt.Create("Stamper");
    holder->SetActive(false);
    test = holder->AddComponent<TextureRendererTest>();
    SetRef(rt, test->m_rendererProps, "0000000000000000000000000000e001");
    // The row width in the index sums further down depends on this value.
    test->m_resolution = 32;
    test->m_rect = engine::Vec4(0.0f, 0.0f, 4.0f, 4.0f);
    test->m_backgroundColor = Color(1, 1, 0, 1);
    test->m_renderer = engine::Handle<engine::MeshRenderer>(meshRenderer);
    test->m_filter = engine::Handle<engine::MeshFilter>(filter);
    test->m_tex = std::make_shared<engine::Texture2D>(2, 2);
    test->m_color = Color(1, 0, 0, 1);
    // With scale 2 the stamp covers world 2 to 4 on both axes, which is texels 16 to 31.
    test->m_pos = Vec2(3.0f, 3.0f);
    test->m_scale = 2.0f;
    holder->SetActive(true);
    ASSERT_NE(test->Renderer(), nullptr);

    // The display's own material shows the picture; the shared one is untouched.
    const auto picture = std::static_pointer_cast<engine::Texture>(test->Renderer()->Texture());
    EXPECT_EQ(meshRenderer->GetMaterial()->GetTexture("_BaseMap"), picture);
    EXPECT_EQ(shared->GetTexture("_BaseMap"), nullptr);
    // The quad spans world x and z from 1.5 to 2.5: its coordinates are that place in the 4 x 4 rect.
    const auto& mesh = *filter->SharedMesh();
    for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
        // Because the quad lies flat, world z supplies the second coordinate. Its corners at 1.5
        // and 2.5 become 0.375 and 0.625.
        const engine::Vec3 w = display->GetTransform().TransformPoint(mesh.vertices[i]);
        EXPECT_NEAR(mesh.uv[i].x, w.x / 4.0f, 1e-5f);
        EXPECT_NEAR(mesh.uv[i].y, w.z / 4.0f, 1e-5f);
    }

    ASSERT_TRUE(test->Render());
    std::vector<Color32> read;
    ASSERT_TRUE(rt.Rt().Get<engine::RenderSystem>().ReadPixels(*test->Renderer()->Texture(), read));
    // Row 28, column 28 is world (3.5, 3.5), inside the stamp. Row 4, column 4 is (0.5, 0.5),
    // outside it.
    EXPECT_TRUE(Near(read[28 * 32 + 28], (Color32{255, 0, 0, 255}))) << "the stamp at (3, 3)";
    EXPECT_TRUE(Near(read[4 * 32 + 4], (Color32{255, 255, 0, 255}))) << "the background";
    // Clear has to paint the background colour over the stamp again, which the same texel shows
    // after a fresh read.
    ASSERT_TRUE(test->Clear());
    ASSERT_TRUE(rt.Rt().Get<engine::RenderSystem>().ReadPixels(*test->Renderer()->Texture(), read));
    EXPECT_TRUE(Near(read[28 * 32 + 28], (Color32{255, 255, 0, 255})));

    rt.World().Destroy(holder);
    // The world is stepped once after Destroy, before the release is checked.
    rt.Step();
    // The type is tested before the downcast. If the picture were not a render texture, the
    // expression would give true and the check would fail.
    EXPECT_EQ(picture->IsRenderTexture() ? static_cast<engine::RenderTexture&>(*picture).IsCreated() : true, false)
        << "released with the component";
}

}  // namespace
}  // namespace TechArtTests

// Render textures (description, creation, release), 2D texture reads, and line renderers' points.
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

// The texture is held by a shared_ptr so that the test can end its life on purpose with reset()
// and then look its id up in the registry.
TEST(RenderTexture, IsMadeFromADescriptionCreatedAndReleasedExplicitly) {
    TestRuntime rt;
    auto photo = std::make_shared<RenderTexture>(300, 200, 8);
    photo->hideFlags = kHideAndDontSave;
    EXPECT_FALSE(photo->IsCreated());
    EXPECT_TRUE(photo->Create());
    EXPECT_TRUE(photo->IsCreated());
    EXPECT_EQ(TextureRegistry::Find(photo->Id()), photo.get());

    // The mirror's texture: the same description as another one.
    RenderTexture mirror(photo->Descriptor());
    EXPECT_EQ(mirror.Width(), 300);
    EXPECT_EQ(mirror.Height(), 200);
    EXPECT_EQ(mirror.DepthBufferBits(), 8);
    EXPECT_EQ(mirror.Format(), RenderTextureFormat::DefaultHDR);
    EXPECT_NE(mirror.Id(), photo->Id());

    // Release frees the texture but keeps the object and its id. The second call finds nothing
    // created, so the count stays at 1.
    photo->Release();
    EXPECT_FALSE(photo->IsCreated());
    EXPECT_EQ(photo->ReleaseCount(), 1u);
    photo->Release();
    EXPECT_EQ(photo->ReleaseCount(), 1u) << "releasing a released texture does nothing";
    // The id is copied first because photo is null after reset().
    const std::uint64_t id = photo->Id();
    photo.reset();
    EXPECT_EQ(TextureRegistry::Find(id), nullptr);

    // A width of 0 is accepted by the constructor. The refusal comes from Create, which returns
    // false and logs the size.
    RenderTexture empty(0, 64, 24);
    EXPECT_FALSE(empty.Create());
    EXPECT_TRUE(rt.Log().Contains("cannot be created at 0x64"));
    // An unsupported depth is replaced rather than refused: 12 becomes 24, with a log line naming
    // both numbers.
    RenderTexture odd(8, 8, 12);
    EXPECT_EQ(odd.DepthBufferBits(), 24);
    EXPECT_TRUE(rt.Log().Contains("12 depth bits is not 0, 8, 16, 24 or 32; 24 used."));
}

TEST(Texture2D, BilinearReadsBlendTheNearestPixelCentres) {
    TestRuntime rt;
    Texture2D t(2, 1);
    t.SetPixel(0, 0, Color32{0, 0, 0, 255});
    t.SetPixel(1, 0, Color32{255, 255, 255, 255});
    // With two pixels across, the centres lie at u = 0.25 and u = 0.75, so a read at 0.25 gets the
    // first pixel unmixed.
    EXPECT_EQ(t.GetPixelBilinear(0.25f, 0.5f), Color(0, 0, 0, 1)) << "the first pixel's centre";
    // u = 0.5 is halfway between the two centres, so black and white mix to 0.5.
    const Color middle = t.GetPixelBilinear(0.5f, 0.5f);
    EXPECT_NEAR(middle.r, 0.5f, 1e-5f);
    EXPECT_EQ(t.GetPixelBilinear(1.5f, 0.5f), Color(1.0f)) << "clamped";
    t.wrapMode = TextureWrapMode::Repeat;
    // Under Repeat, 1.25 wraps to 0.25, the black pixel's centre. Clamping would have given white.
    EXPECT_NEAR(t.GetPixelBilinear(1.25f, 0.5f).r, 0.0f, 1e-5f) << "repeated";
    EXPECT_FALSE(t.SetPixels({Color32{}}));
    EXPECT_TRUE(rt.Log().Contains("SetPixels got 1 pixels for 2x1"));
}

TEST(LineRenderer, PointsAreReadAndWrittenByIndex) {
    TestRuntime rt;
    SceneObject* o = rt.Create("Trajectory");
    o->GetTransform().SetPosition(Vec3(0, 1, 0));
    auto* line = o->AddComponent<LineRenderer>();
    EXPECT_EQ(rt.Rt().Get<RenderSystem>().LineRenderers().size(), 1u);
    line->SetPositionCount(3);
    line->SetPosition(0, Vec3(0, 0, 0));
    line->SetPosition(2, Vec3(2, 0, 4));
    EXPECT_EQ(line->GetPosition(2), Vec3(2, 0, 4));
    EXPECT_EQ(line->GetPosition(1), Vec3(0.0f));
    EXPECT_EQ(line->WorldPosition(2), Vec3(2, 0, 4)) << "world space by default";
    // In local space the stored point goes through the object's transform: (2, 0, 4) plus the
    // object's (0, 1, 0) gives (2, 1, 4).
    line->SetUseWorldSpace(false);
    EXPECT_EQ(line->WorldPosition(2), Vec3(2, 1, 4));

    // Valid indices are 0 to 2. A write outside them is logged and dropped, and a read outside
    // them is logged and gives zero.
    line->SetPosition(3, Vec3(1));
    EXPECT_TRUE(rt.Log().Contains("LineRenderer 'Trajectory': no point 3 of 3; nothing set."));
    EXPECT_EQ(line->GetPosition(-1), Vec3(0.0f));
    EXPECT_TRUE(rt.Log().Contains("LineRenderer 'Trajectory': no point -1 of 3."));
    // A negative count is taken as 0.
    line->SetPositionCount(-2);
    EXPECT_EQ(line->PositionCount(), 0);
    // Disabling takes the renderer off the render system's list at once, with no frame stepped in
    // between.
    line->SetEnabled(false);
    EXPECT_TRUE(rt.Rt().Get<RenderSystem>().LineRenderers().empty());
}

}  // namespace
}  // namespace engine

// The photo rig and the mirror of the wardrobe set.
#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "levels/LevelsTypes.h"
#include "levels/wardrobe/MirrorController.h"
#include "levels/wardrobe/PhotoBakerController.h"

namespace {

// Tests a photo baker and a mirror controller through the render textures they create, hand out
// and release. Both fixture tests build scene objects in the runtime `rt`, set the component's
// fields by hand, trigger it, and then read the camera, material and texture it touched. Each test
// keeps its own handle on a texture, so the release count can still be read after the component
// has let go. The plane reflection is also checked alone, as plain arithmetic without a runtime.
class PhotoMirrorTest : public ::testing::Test {
protected:
    // `rt` is a member, so it is already constructed when this body registers the types. gtest
    // builds a new fixture for each test, so both registrations must tolerate being repeated
    // within one process.
    PhotoMirrorTest() {
        engine::RegisterEngineTypes();
        Levels::RegisterLevelsTypes();
    }
    engine::TestRuntime rt;
};

TEST_F(PhotoMirrorTest, ANewPhotoReleasesTheOldOneAndAZeroSizeMakesNone) {
    engine::SceneObject* rig = rt.Create("PhotoRig");
    auto* camera = rt.Create("PhotoCamera", &rig->GetTransform())->AddComponent<engine::Camera>();
    // The camera starts switched off, so the later check shows that a bake puts it back to off.
    camera->Object().SetActive(false);
    auto* baker = rig->AddComponent<PhotoBaker::PhotoBakerController>();
    baker->m_renderCamera = camera;

    const auto first = baker->BakePhoto(PhotoBaker::Vector2Int{64, 32});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Width(), 64);
    EXPECT_EQ(first->Height(), 32);
    EXPECT_EQ(first->DepthBufferBits(), 8);
    EXPECT_FALSE(camera->Object().ActiveSelf()) << "the camera is off again";
    EXPECT_EQ(camera->TargetTexture(), nullptr) << "and renders to no texture";

    const auto second = baker->BakePhoto();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(first->ReleaseCount(), 1u) << "the old photo's memory is freed";
    EXPECT_EQ(baker->BackedTexture(), second);

    // One zero side is enough to refuse. The call still drops the previous photo: the baker's
    // texture becomes null and `second` is released once.
    EXPECT_EQ(baker->BakePhoto(PhotoBaker::Vector2Int{0, 100}), nullptr);
    EXPECT_EQ(baker->BackedTexture(), nullptr);
    EXPECT_EQ(second->ReleaseCount(), 1u);
}

// The point lies 2 along the plane normal, and the reflection takes away twice that distance: z =
// 2 - 2 * 2 = -2. The parts parallel to the plane, x and y, stay as they are.
TEST(MirrorReflection, TheMirrorCameraStandsAsFarBehindTheMirrorAsTheMainCameraStandsBeforeIt) {
    // The mirror at the origin facing -z (its plane normal +z); the main camera 2 in front, 1 up and 0.5 aside.
    const engine::Vec3 mirrored =
        MirrorController::ReflectThroughPlane({0.5f, 1.0f, 2.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(mirrored.x, 0.5f);
    EXPECT_FLOAT_EQ(mirrored.y, 1.0f);
    EXPECT_FLOAT_EQ(mirrored.z, -2.0f);
}

TEST_F(PhotoMirrorTest, TheMirrorsTextureLivesWhileItIsEnabledAndFollowsTheMainCamera) {
    engine::SceneObject* main = rt.Create("Main");
    main->SetTag(engine::Camera::kMainCameraTag);
    main->AddComponent<engine::Camera>();
    main->GetTransform().SetPosition({0.0f, 1.0f, -2.0f});  // 2 in front of the mirror, which faces -z
    engine::SceneObject* set = rt.Create("Mirror");
    // The set stays inactive until its fields are assigned and the tree is injected, so the mirror
    // has everything it needs when `SetActive(true)` enables it.
    set->SetActive(false);
    auto* surface = rt.Create("Surface", &set->GetTransform())->AddComponent<engine::MeshRenderer>();
    surface->SetSharedMaterial(std::make_shared<engine::Material>());
    auto* camera = rt.Create("MirrorCamera", &set->GetTransform())->AddComponent<engine::Camera>();
    auto* mirror = set->AddComponent<MirrorController>();
    mirror->m_mirrorCamera = camera;
    mirror->m_mirrorRenderer = surface;
    mirror->m_refRenderTexture = std::make_shared<engine::RenderTexture>(128, 256, 16);
    rt.Rt().Get<engine::ProjectContext>().GetContainer().InjectTree(*set);
    set->SetActive(true);

    const auto texture = mirror->TargetRenderTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 128);
    EXPECT_EQ(texture->Height(), 256);
    EXPECT_EQ(camera->TargetTexture(), texture);
    EXPECT_EQ(surface->GetMaterial()->GetTexture(MirrorController::kBaseMap), texture);

    // One frame moves the mirror camera. The main camera at (0, 1, -2) reflects to (0, 1, 2), and
    // the near plane equals the distance to the mirror at the origin, sqrt(1 + 4), about 2.236.
    rt.Step();
    const engine::Vec3 at = camera->GetTransform().Position();
    EXPECT_NEAR(at.z, 2.0f, 1e-4f) << "2 behind the mirror";
    EXPECT_NEAR(at.y, 1.0f, 1e-4f);
    EXPECT_NEAR(camera->NearClipPlane(), glm::length(at), 1e-4f);

    // Disabling has to undo each link made on enabling: a camera or material still holding the
    // texture would go on using one that was released.
    mirror->SetEnabled(false);
    EXPECT_EQ(mirror->TargetRenderTexture(), nullptr);
    EXPECT_EQ(texture->ReleaseCount(), 1u);
    EXPECT_EQ(camera->TargetTexture(), nullptr);
    EXPECT_EQ(surface->GetMaterial()->GetTexture(MirrorController::kBaseMap), nullptr);
    EXPECT_FALSE(camera->Object().ActiveSelf());
}

}  // namespace

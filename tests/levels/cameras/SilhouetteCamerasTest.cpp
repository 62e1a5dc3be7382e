// The silhouette cameras: the framing of one, three and five enemies converging on one ground line and one scale
// within the widgets' half second, the damaging-objects box, and the render textures' lifetime.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "CameraTestSupport.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "levels/cameras/silhouettes/CameraSilhouetteFollower.h"
#include "levels/cameras/silhouettes/DamagingObjectsSilhouetteBounds.h"
#include "levels/cameras/silhouettes/SilhouetteCamerasManager.h"

namespace levels_test {
namespace {

using Managers::SilhouetteCamerasManager;
using Mono::Cameras::CameraSilhouetteFollower;
using Mono::Cameras::DamagingObjectsSilhouetteBounds;

// Frames at 60 a second in the widgets' 0.5 s of framing.
constexpr int kFreezeFrames = 30;

/// The game scene's silhouette rig: `followers` enemy cameras and the damaging-objects camera, each an
/// orthographic camera 6 units in front of what it frames (along -z), looking at its centre.
class SilhouetteRig {
public:
    // Builds the object tree inactive, fills the manager's fields and then switches it on. The
    // loop runs one turn more than `followers`, and that last turn makes the damaging-objects
    // camera: with 2 it makes EnemyCamera0, EnemyCamera1 and DamagingCamera.
    explicit SilhouetteRig(int followers) {
        engine::SceneObject* root = rig.rt.Create("Silhouettes");
        root->SetActive(false);  // fields first, then Awake
        manager = root->AddComponent<SilhouetteCamerasManager>();
        for (int i = 0; i <= followers; ++i) {
            const bool damaging = i == followers;
            engine::SceneObject* object =
                rig.rt.Create(damaging ? std::string("DamagingCamera") : "EnemyCamera" + std::to_string(i), &root->GetTransform());
            auto* camera = object->AddComponent<engine::Camera>();
            camera->SetOrthographic(true);
            auto* follower = object->AddComponent<CameraSilhouetteFollower>();
            follower->m_camera = camera;
            // The same offset for every follower. With the body boxes centred on z = 0 it puts
            // each camera at z = -6.
            follower->m_cameraSilhouetteFollowerSettings.PosOffset = engine::Vec3(0.0f, 0.0f, -6.0f);
            if (damaging) {
                manager->m_damagingObjectsSilhouetteCamera = camera;
                manager->m_cameraDamagingObjectsSilhouetteFollower = follower;
            } else {
                // Camera and follower are appended in the same turn, so index i means the same
                // picture in both lists.
                manager->m_enemySilhouetteCameras.emplace_back(camera);
                manager->m_cameraEnemySilhouetteFollowers.emplace_back(follower);
            }
        }
        // Activation comes after the loop because Awake must find all cameras and followers
        // already assigned.
        root->SetActive(true);
    }

    /// An enemy at x with a body box of that size standing on y = `ground`.
    Enemy* AddEnemy(float x, engine::Vec3 size, float ground = 0.0f) {
        engine::SceneObject* object = rig.rt.Create("Enemy" + std::to_string(enemies.size() + 1));
        object->GetTransform().SetPosition(engine::Vec3(x, ground, 0.0f));
        engine::SceneObject* body = rig.rt.Create("Body", &object->GetTransform());
        // The cube is centred on its own origin, so it is raised by half its height to stand on
        // the ground line. A body 1.8 tall sits at 0.9 and spans 0 to 1.8 above `ground`.
        body->GetTransform().SetLocalPosition(engine::Vec3(0.0f, size.y * 0.5f, 0.0f));
        body->GetTransform().SetLocalScale(size);
        body->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::PrimitiveMesh(engine::PrimitiveType::Cube));
        body->AddComponent<engine::MeshRenderer>();
        Enemy* enemy = object->AddComponent<Enemy>();
        // This is the silhouette rig's own list. The enemies of the inner CameraRig stay empty,
        // since no level is made here.
        enemies.push_back(enemy);
        return enemy;
    }
    /// Turns framing on and every set-up camera on, as the widgets do when they show.
    void Show() {
        // Call this after the setup methods: they decide which followers are active and leave the
        // cameras off, and only active followers are switched on here.
        manager->SetIsBoundsCalculating(true);
        for (CameraSilhouetteFollower* f : manager->AllCameraSilhouetteFollower())
            if (f->Object().ActiveSelf()) f->Camera()->SetEnabled(true);
    }
    // Keeps the manager's order, enemy followers first and the damaging-objects one last. When
    // every enemy has been set up, entry i is therefore the picture of enemy i.
    std::vector<CameraSilhouetteFollower*> Active() {
        std::vector<CameraSilhouetteFollower*> out;
        for (CameraSilhouetteFollower* f : manager->AllCameraSilhouetteFollower())
            if (f->Object().ActiveSelf()) out.push_back(f);
        return out;
    }

    // Owns the runtime with all objects. The manager and the enemies below are borrowed from it.
    CameraRig rig;
    SilhouetteCamerasManager* manager = nullptr;
    std::vector<Enemy*> enemies;
};

struct FramingCase {
    const char* name;
    std::vector<engine::Vec3> bodies;  // one enemy per entry, 2 units apart along x
    float ground = 0.0f;
};
void PrintTo(const FramingCase& c, std::ostream* os) { *os << c.name; }
class SilhouetteFraming : public ::testing::TestWithParam<FramingCase> {};

// Runs the 30 frames the widgets have and checks three things: the camera sizes stop changing
// early, all pictures end on one vertical range and one size, and no body is cut off by its
// picture's edge.
TEST_P(SilhouetteFraming, ConvergesOnOneGroundLineAndOneScaleWithinTheFreeze) {
    const FramingCase& c = GetParam();
    // Five followers serve every row. With fewer enemies the others must stay inactive, which the
    // size check below confirms.
    SilhouetteRig s(5);
    for (std::size_t i = 0; i < c.bodies.size(); ++i) s.AddEnemy(2.0f * static_cast<float>(i), c.bodies[i], c.ground);
    s.manager->SetupEnemies(s.enemies);
    ASSERT_EQ(s.Active().size(), c.bodies.size());
    s.Show();

    // The vertical range all pictures should share: the common ground and the tallest top. For
    // FiveOnAPlatform that is 0.75 to 0.75 + 1.9 = 2.65.
    float lowest = 1e9f, highest = -1e9f;
    for (const engine::Vec3& b : c.bodies) {
        lowest = std::min(lowest, c.ground);
        highest = std::max(highest, c.ground + b.y);
    }
    // The first frame of the current run without change, or -1 while sizes still move. If they
    // last change in frame 2, frame 3 equals it and settled becomes 3; any later change sets it
    // back to -1.
    int settled = -1;
    std::vector<float> lastSizes;
    for (int frame = 0; frame < kFreezeFrames; ++frame) {
        s.rig.rt.Step();
        std::vector<float> sizes;
        for (CameraSilhouetteFollower* f : s.Active()) sizes.push_back(f->Camera()->OrthographicSize());
        // Compared exactly and not within a tolerance, so a slow creep towards the final size
        // doesn't count as settled. Frame 0 can't match, because lastSizes is still empty.
        if (sizes == lastSizes && settled < 0) settled = frame;
        if (sizes != lastSizes) settled = -1;
        lastSizes = sizes;
    }
    ASSERT_GE(settled, 0) << "still moving at the freeze";
    EXPECT_LE(settled, 5) << "converged within a few frames";
    // CommonBoundsY is a range along y: x holds its lower end and y its upper end.
    EXPECT_FLOAT_EQ(s.manager->CommonBoundsY().x, lowest);
    EXPECT_FLOAT_EQ(s.manager->CommonBoundsY().y, highest);
    for (CameraSilhouetteFollower* f : s.Active()) {
        SCOPED_TRACE(f->Object().Name());
        EXPECT_FLOAT_EQ(f->LastTargetBounds().Min().y, lowest) << "the same ground line";
        EXPECT_FLOAT_EQ(f->LastTargetBounds().Max().y, highest);
        EXPECT_FLOAT_EQ(f->Camera()->OrthographicSize(), s.manager->MaxCameraSize()) << "the same scale";
    }
    // Each enemy stands whole inside its own picture.
    for (std::size_t i = 0; i < s.enemies.size(); ++i) {
        const engine::Camera* camera = s.Active()[i]->Camera();
        // The enemy's position is at its feet, not at the middle of the body. That is why the
        // corners below use 0 or the full height for y, but plus or minus half the size for x and
        // z.
        const engine::Vec3 centre = s.enemies[i]->GetTransform().Position();
        const engine::Vec3 half = c.bodies[i] * 0.5f;
        // The three bits of the counter pick the side on each axis: bit 0 for x, bit 1 for y and
        // bit 2 for z. Corner 5, for example, is right, bottom and far.
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vec3 p = centre + engine::Vec3(corner & 1 ? half.x : -half.x, corner & 2 ? c.bodies[i].y : 0.0f,
                                                         corner & 4 ? half.z : -half.z);
            const engine::Vec3 v = camera->WorldToViewportPoint(p);
            // Viewport coordinates run from 0 to 1 across the picture. The small margin allows for
            // rounding when a corner lies exactly on the edge.
            EXPECT_GE(v.x, -1e-4f);
            EXPECT_LE(v.x, 1.0f + 1e-4f);
            EXPECT_GE(v.y, -1e-4f);
            EXPECT_LE(v.y, 1.0f + 1e-4f);
        }
    }
}

// The rows vary what sets the shared scale: a single body, the tallest of three, the width of the
// last one, and five on ground raised to 0.75. The wide row matters for order, since a size found
// by the last picture has to reach the ones framed before it.
INSTANTIATE_TEST_SUITE_P(
    Enemies, SilhouetteFraming,
    ::testing::Values(FramingCase{"One", {{0.6f, 1.8f, 0.4f}}},
                      FramingCase{"ThreeOfDifferentHeights", {{0.6f, 1.8f, 0.4f}, {0.6f, 1.2f, 0.4f}, {0.6f, 1.5f, 0.4f}}},
                      // A wide pose framed after the tallest one raises the scale the earlier pictures take.
                      FramingCase{"ThreeWithAWidePoseLast", {{0.6f, 1.8f, 0.4f}, {0.6f, 1.2f, 0.4f}, {2.6f, 1.0f, 0.4f}}},
                      FramingCase{"FiveOnAPlatform",
                                  {{0.6f, 1.8f, 0.4f}, {0.7f, 1.6f, 0.4f}, {0.5f, 1.9f, 0.4f}, {1.4f, 1.1f, 0.4f},
                                   {0.6f, 1.7f, 0.4f}},
                                  0.75f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SilhouetteFollower, ABoxThatDidNotChangeMovesNothingAndLeavesTheCommonSizeAlone) {
    SilhouetteRig s(1);
    s.AddEnemy(0.0f, engine::Vec3(0.6f, 1.8f, 0.4f));
    s.manager->SetupEnemies(s.enemies);
    s.Show();
    // A few frames let the framing settle, so the direct call below repeats a box the follower has
    // already handled.
    s.rig.rt.Step(3);
    CameraSilhouetteFollower* f = s.Active()[0];
    const engine::Vec3 at = f->GetTransform().Position();
    // A copy that UpdateFollower gets to work on. If the unchanged box still raised the common
    // size, it would show here as a difference from the manager's value.
    float size = s.manager->MaxCameraSize();
    f->UpdateFollower(s.manager->CommonBoundsY(), size);
    EXPECT_EQ(f->GetTransform().Position(), at);
    EXPECT_FLOAT_EQ(size, s.manager->MaxCameraSize());
    EXPECT_FLOAT_EQ(f->GetTransform().Position().z, -6.0f) << "PosOffset from the box's centre";
}

TEST(SilhouetteFollower, ATargetDestroyedWhileFramedLeavesThePictureWhereItWas) {
    SilhouetteRig s(2);
    s.AddEnemy(0.0f, engine::Vec3(0.6f, 1.8f, 0.4f));
    s.AddEnemy(2.0f, engine::Vec3(0.6f, 1.5f, 0.4f));
    s.manager->SetupEnemies(s.enemies);
    s.Show();
    s.rig.rt.Step(3);
    // Read before the target is destroyed, as the place the picture has to keep.
    const engine::Vec3 at = s.Active()[1]->GetTransform().Position();
    // Destroyed while framing is on, so the following frames run with a follower whose target is
    // gone. The pointer in s.enemies[1] must not be used after this.
    s.rig.rt.World().Destroy(&s.enemies[1]->Object());
    s.rig.rt.Step(3);
    EXPECT_EQ(s.Active()[1]->GetTransform().Position(), at);
    // The remaining enemy's box still reaches up to its own 1.8, so one lost target doesn't stop
    // the framing of the others.
    EXPECT_FLOAT_EQ(s.Active()[0]->LastTargetBounds().Max().y, 1.8f) << "the other picture is framed on";
}

TEST(SilhouetteCameras, SetupEnemiesTakesTheEnemiesThatShowOrWhoseNearestEnemyIsDeadUpToTheFollowers) {
    SilhouetteRig s(2);
    Enemy* hidden = s.AddEnemy(0.0f, engine::Vec3(0.6f, 1.8f, 0.4f));
    Enemy* shown = s.AddEnemy(2.0f, engine::Vec3(0.6f, 1.8f, 0.4f));
    s.AddEnemy(4.0f, engine::Vec3(0.6f, 1.8f, 0.4f));  // more enemies than followers
    // Not shown on its own account and with a living nearest enemy, this one meets neither
    // condition for a picture.
    hidden->m_showOnPreview = false;
    hidden->m_nearestEnemy = shown;
    s.manager->SetupEnemies(s.enemies);
    std::vector<CameraSilhouetteFollower*> all = s.manager->AllCameraSilhouetteFollower();
    // Two enemy followers and the damaging-objects one. The third enemy gets no picture: it
    // doesn't move into the slot the hidden enemy leaves free, so follower i stays tied to enemy
    // i.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_FALSE(all[0]->Object().ActiveSelf()) << "hidden, and its nearest enemy lives";
    EXPECT_TRUE(all[1]->Object().ActiveSelf());
    EXPECT_FALSE(all[1]->Camera()->Enabled()) << "set up with its camera off";
    EXPECT_FALSE(all[2]->Object().ActiveSelf()) << "the damaging-objects follower";

    // No signal is fired: SetupEnemies looks at the nearest enemy's state when it is called, so a
    // second call is what brings the hidden one in.
    s.rig.Kill(shown, false);
    s.manager->SetupEnemies(s.enemies);
    EXPECT_TRUE(all[0]->Object().ActiveSelf()) << "its nearest enemy is dead now";
    s.manager->DisableSilhouetteFollowers();
    for (CameraSilhouetteFollower* f : all) EXPECT_FALSE(f->Object().ActiveSelf());
}

// Three boxes of different places are framed as one. Their settings are not merged: the first
// object in the list with an override supplies the offset, and those after it are ignored.
TEST(SilhouetteCameras, TheDamagingObjectsPictureFramesTheUnionAndTheFirstOverrideDecides) {
    SilhouetteRig s(1);
    std::vector<DamagingObjectsSilhouetteBounds*> objects;
    const engine::Vec3 places[3] = {{-2.0f, 0.5f, 0.0f}, {1.0f, 0.25f, 0.0f}, {3.0f, 1.0f, 1.0f}};
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* o = s.rig.rt.Create("Saw" + std::to_string(i));
        o->GetTransform().SetPosition(places[i]);
        o->GetTransform().SetLocalScale(engine::Vec3(2.0f));
        auto* box = o->AddComponent<engine::BoxCollider>();
        // Half a unit through the object's scale of 2 gives a world box of 1, which reaches 0.5 to
        // each side of the object's position.
        box->SetSize(engine::Vec3(0.5f));
        auto* marker = o->AddComponent<DamagingObjectsSilhouetteBounds>();
        marker->m_boxCollider = box;
        // Saw0 carries an offset but no override, so its z of -3 must not be used. Saw1 comes
        // first with -3 - 1 = -4, ahead of Saw2 with -5.
        marker->m_isOverrideFollowerSettings = i > 0;
        marker->m_overrideCameraSilhouetteFollowerSettings.PosOffset = engine::Vec3(0.0f, 1.0f, -3.0f - static_cast<float>(i));
        objects.push_back(marker);
    }
    EXPECT_EQ(objects[0]->WorldBounds().Size(), engine::Vec3(1.0f)) << "the collider's size through the scale";
    s.manager->SetupDamagingObjects(objects);
    CameraSilhouetteFollower* f = s.manager->AllCameraSilhouetteFollower().back();
    EXPECT_TRUE(f->Object().ActiveSelf());
    EXPECT_EQ(f->Settings().PosOffset, engine::Vec3(0.0f, 1.0f, -4.0f)) << "the first object with an override";
    s.Show();
    s.rig.rt.Step();
    // The union taken axis by axis: x starts at Saw0's -2 - 0.5 = -2.5, y at Saw1's 0.25 - 0.5 =
    // -0.25, and z at -0.5. The upper corner comes wholly from Saw2: 3 + 0.5, 1 + 0.5 and 1 + 0.5.
    EXPECT_EQ(f->LastTargetBounds().Min(), engine::Vec3(-2.5f, -0.25f, -0.5f));
    EXPECT_EQ(f->LastTargetBounds().Max(), engine::Vec3(3.5f, 1.5f, 1.5f));
}

TEST(SilhouetteCameras, RenderTexturesAreMadeOncePerCameraAndReleasedOnReleaseAndDispose) {
    SilhouetteRig s(2);
    engine::Camera* camera = s.manager->EnemySilhouetteCameras()[0];
    // One zero side is enough to refuse the texture, although the height here is valid.
    s.manager->SetSilhouetteCamera(camera, 0, 120);
    EXPECT_TRUE(s.manager->SilhouetteRenderTextures().empty()) << "a zero-sized picture makes no texture";
    EXPECT_EQ(camera->TargetTexture(), nullptr);

    s.manager->SetSilhouetteCamera(camera, 180, 240);
    ASSERT_EQ(s.manager->SilhouetteRenderTextures().size(), 1u);
    // Shares ownership, so the texture object outlives its release by the manager and can still be
    // asked whether it is created.
    const std::shared_ptr<engine::RenderTexture> texture = camera->TargetTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 180);
    EXPECT_EQ(texture->DepthBufferBits(), 8);
    EXPECT_EQ(texture->Format(), engine::RenderTextureFormat::DefaultHDR);
    EXPECT_EQ(texture->hideFlags, engine::kHideAndDontSave);
    s.manager->SetSilhouetteCamera(camera, 180, 240);
    EXPECT_EQ(s.manager->SilhouetteRenderTextures().size(), 1u) << "shown twice: one texture";
    EXPECT_EQ(camera->TargetTexture(), texture);

    // Releasing does three things at once: it frees the texture, unhooks it from the camera and
    // takes it off the manager's list. The camera can then be set up anew, as the next step does.
    s.manager->ReleaseSilhouetteCamera(camera);
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_EQ(camera->TargetTexture(), nullptr);
    EXPECT_TRUE(s.manager->SilhouetteRenderTextures().empty());

    s.manager->SetSilhouetteCamera(camera, 180, 240);
    s.manager->SetSilhouetteCamera(s.manager->DamagingObjectsSilhouetteCamera(), 100, 100);
    // A copy of the list, because Dispose empties the manager's own while the test still needs
    // both textures afterwards.
    const std::vector<std::shared_ptr<engine::RenderTexture>> made = s.manager->SilhouetteRenderTextures();
    ASSERT_EQ(made.size(), 2u);
    s.manager->Dispose();
    for (const auto& t : made) EXPECT_FALSE(t->IsCreated());
    EXPECT_EQ(camera->TargetTexture(), nullptr);
    EXPECT_EQ(s.manager->DamagingObjectsSilhouetteCamera()->TargetTexture(), nullptr);
    EXPECT_TRUE(s.manager->SilhouetteRenderTextures().empty());
    // Taken after the first Dispose, so an unchanged count shows that the second one found nothing
    // left to release.
    const std::uint32_t releases = made[0]->ReleaseCount();
    s.manager->Dispose();
    EXPECT_EQ(made[0]->ReleaseCount(), releases) << "a second Dispose releases nothing";
}

TEST(SilhouetteCameras, TheTrajectoryLayerJoinsTheCullingMaskOfThatEnemyCameraOnly) {
    SilhouetteRig s(2);
    // The manager finds the layer by its name, so the name must be registered in this world first.
    // The number 17 is then the bit expected in the mask.
    s.rig.rt.World().SetLayerName(17, "TrajectoryLine");
    std::vector<engine::Camera*> cameras = s.manager->EnemySilhouetteCameras();
    // Both masks start with bit 0 alone, which makes the added bit easy to tell: 1 | (1 << 17) =
    // 131073. It also shows that the old layers are kept.
    cameras[0]->SetCullingMask(1u);
    cameras[1]->SetCullingMask(1u);
    s.manager->AddCameraTrajectoryLayer(1);
    EXPECT_EQ(cameras[0]->CullingMask(), 1u);
    EXPECT_EQ(cameras[1]->CullingMask(), 1u | (1u << 17));
    // With two enemy cameras the valid indices are 0 and 1. An index past them is reported as a
    // warning instead of being used.
    s.manager->AddCameraTrajectoryLayer(5);
    EXPECT_TRUE(s.rig.rt.Log().Contains(engine::log::Level::Warning, "no enemy silhouette camera 5"));
}

}  // namespace
}  // namespace levels_test

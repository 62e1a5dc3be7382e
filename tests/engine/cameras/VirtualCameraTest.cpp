// Virtual cameras headless: each body and aim closes on its target within its damping time without
// overshooting, dead zones hold the camera still, a group composer fits its group, and a destroyed target
// leaves the camera where it was.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/cameras/TargetGroup.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

using namespace math;

// The angle in degrees between the camera's forward and the direction to `target`.
float AngleOff(const VirtualCamera& cam, const Vec3& target) {
    const Transform& t = cam.GetTransform();
    return Angle(t.Forward(), target - t.Position());
}

struct DampingCase {
    const char* name;
    CameraBodyType body;
    CameraAimType aim;
};

void PrintTo(const DampingCase& c, std::ostream* os) { *os << c.name; }

class Damping : public ::testing::TestWithParam<DampingCase> {};

// The target jumps; the camera closes 99% of the gap in its damping time (1 s), step by step, never past it.
TEST_P(Damping, ConvergesWithinItsDampingTimeWithoutOvershoot) {
    const DampingCase& c = GetParam();
    TestRuntime rt;
    SceneObject* target = rt.Create("Target");
    SceneObject* o = rt.Create("Shot");
    o->GetTransform().SetPosition(Vec3(0, 2, -10));
    auto* cam = o->AddComponent<VirtualCamera>();
    cam->Body().type = c.body;
    cam->Body().followOffset = Vec3(0, 2, -10);
    cam->Body().cameraDistance = 10.0f;
    cam->Body().damping = Vec3(1.0f);
    cam->Aim().type = c.aim;
    cam->Aim().damping = Vec2(1.0f);
    cam->Aim().deadZone = Vec2(0.0f);
    cam->SetFollow(c.body != CameraBodyType::None ? target : nullptr);
    cam->SetLookAt(c.aim != CameraAimType::None ? target : nullptr);
    rt.Step();  // the first update snaps

    const Vec3 moved(4, 0, 3);
    target->GetTransform().SetPosition(moved);
    auto gap = [&] {
        if (c.body == CameraBodyType::None) return AngleOff(*cam, moved);
        const Vec3 want = c.body == CameraBodyType::Transposer
                              ? moved + Vec3(0, 2, -10)
                              : moved - o->GetTransform().Forward() * 10.0f;
        return Distance(o->GetTransform().Position(), want);
    };
    const float start = gap();
    ASSERT_GT(start, 1.0f);
    float previous = start;
    for (int frame = 0; frame < 60; ++frame) {
        rt.Step();
        const float now = gap();
        EXPECT_LE(now, previous + 1e-4f) << "frame " << frame;
        previous = now;
    }
    EXPECT_LT(previous, start * 0.02f) << "99% of the gap closed in one damping time (2% allowed for the aim's "
                                          "coupled axes)";
    EXPECT_GT(previous, 0.0f) << "damped, not snapped";
    rt.Step(240);
    EXPECT_LT(gap(), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, Damping,
    ::testing::Values(DampingCase{"Transposer", CameraBodyType::Transposer, CameraAimType::None},
                      DampingCase{"FramingTransposer", CameraBodyType::FramingTransposer, CameraAimType::None},
                      DampingCase{"Composer", CameraBodyType::None, CameraAimType::Composer}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VirtualCameraAim, TheComposerHoldsStillInsideItsDeadZoneAndTurnsBeyondIt) {
    TestRuntime rt;
    SceneObject* target = rt.Create("Target");
    target->GetTransform().SetPosition(Vec3(0, 0, 10));
    auto* cam = rt.Create("Shot")->AddComponent<VirtualCamera>();
    cam->Aim().type = CameraAimType::Composer;
    cam->Aim().deadZone = Vec2(0.2f, 0.2f);
    cam->Aim().damping = Vec2(0.0f);
    cam->SetLookAt(target);
    rt.Step();
    EXPECT_LT(AngleOff(*cam, Vec3(0, 0, 10)), 0.01f) << "the first update centres the target";

    // 0.5 units right at 10 units: well inside a dead zone a fifth of the picture wide.
    target->GetTransform().SetPosition(Vec3(0.5f, 0, 10));
    rt.Step(5);
    EXPECT_NEAR(ToEuler(cam->GetTransform().Rotation()).y, 0.0f, 1e-3f);
    // Far right: it turns until the target sits on the dead zone's edge.
    target->GetTransform().SetPosition(Vec3(8.0f, 0, 10));
    rt.Step();
    const float edge = glm::degrees(std::atan(0.2f * std::tan(glm::radians(30.0f)) * 1.0f));
    EXPECT_NEAR(AngleOff(*cam, Vec3(8.0f, 0, 10)), edge, 0.05f);
}

TEST(VirtualCameraAim, TheGroupComposerFitsTheGroupByZoomOrDolly) {
    TestRuntime rt;
    SceneObject* a = rt.Create("A");
    SceneObject* b = rt.Create("B");
    a->GetTransform().SetPosition(Vec3(-3, 0, 20));
    b->GetTransform().SetPosition(Vec3(3, 0, 20));
    SceneObject* groupObject = rt.Create("Group");
    auto* group = groupObject->AddComponent<TargetGroup>();
    group->AddMember(a->GetTransform(), 1.0f, 1.0f);
    group->AddMember(b->GetTransform(), 1.0f, 1.0f);

    auto* zoom = rt.Create("Zoom")->AddComponent<VirtualCamera>();
    zoom->Aim().type = CameraAimType::GroupComposer;
    zoom->Aim().groupFramingSize = 0.5f;
    zoom->Aim().framingDamping = 0.0f;
    zoom->Aim().damping = Vec2(0.0f);
    zoom->Aim().deadZone = Vec2(0.0f);
    zoom->SetLookAt(groupObject);
    auto* dolly = rt.Create("Dolly")->AddComponent<VirtualCamera>();
    dolly->Aim() = zoom->Aim();
    dolly->Aim().adjustmentMode = GroupFramingMode::DollyOnly;
    dolly->SetLookAt(groupObject);
    rt.Step(2);

    // Radius 4 at 20 units filling half the height: tan(fov / 2) = 4 / (0.5 * 20).
    EXPECT_NEAR(zoom->State().lens.fieldOfView, 2.0f * glm::degrees(std::atan(0.4f)), 0.01f);
    EXPECT_FLOAT_EQ(zoom->Lens().fieldOfView, 60.0f) << "the lens it asks for is left alone";
    EXPECT_LT(AngleOff(*zoom, Vec3(0, 0, 20)), 0.01f);
    // The dolly keeps 60 degrees and moves to 4 / (0.5 * tan 30) from the centre.
    EXPECT_FLOAT_EQ(dolly->State().lens.fieldOfView, 60.0f);
    EXPECT_NEAR(Distance(dolly->State().position, Vec3(0, 0, 20)), 4.0f / (0.5f * std::tan(glm::radians(30.0f))),
                0.01f);

    // A member faded to weight 0 leaves the other framed alone: the picture closes in on it.
    group->Targets()[1].weight = 0.0f;
    rt.Step(2);
    EXPECT_LT(AngleOff(*zoom, Vec3(-3, 0, 20)), 0.05f);
    EXPECT_NEAR(zoom->State().lens.fieldOfView,
                2.0f * glm::degrees(std::atan(1.0f / (0.5f * Distance(Vec3(0), Vec3(-3, 0, 20))))), 0.05f);
}

TEST(VirtualCameraTargets, ADestroyedFollowTargetLeavesTheCameraWhereItWas) {
    TestRuntime rt;
    SceneObject* target = rt.Create("Target");
    auto* cam = rt.Create("Shot")->AddComponent<VirtualCamera>();
    cam->Body().type = CameraBodyType::Transposer;
    cam->Body().damping = Vec3(0.5f);
    cam->Aim().type = CameraAimType::Composer;
    cam->SetFollow(target);
    cam->SetLookAt(target);
    rt.Step();
    target->GetTransform().SetPosition(Vec3(5, 1, 5));
    rt.Step(10);  // on its way, not there yet
    const Vec3 position = cam->GetTransform().Position();
    const Quat rotation = cam->GetTransform().Rotation();
    rt.World().Destroy(target);
    rt.Step(60);
    EXPECT_EQ(cam->Follow(), nullptr);
    EXPECT_EQ(cam->GetTransform().Position(), position);
    EXPECT_EQ(cam->State().position, position);
    EXPECT_LT(Angle(cam->GetTransform().Rotation(), rotation), 1e-3f);
}

}  // namespace
}  // namespace engine

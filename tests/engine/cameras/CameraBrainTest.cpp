// The camera brain headless: the first camera cuts, blends by style at their midpoint and end, blends on game
// time (stretched by the time scale), an interrupted blend carries on from the picture shown, and the lens
// follows the live camera.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

using namespace math;

// Puts a VirtualCamera on an object of its own and hands back a pointer that the tests steer with
// SetPriority. The brain picks up the new shot or priority on a later rt.Step(), so each test
// steps before it checks. The name matters too: the custom blend entries match on it.
VirtualCamera* MakeShot(TestRuntime& rt, const std::string& name, const Vec3& position, float fov, int priority) {
    SceneObject* o = rt.Create(name);
    o->GetTransform().SetPosition(position);
    auto* shot = o->AddComponent<VirtualCamera>();
    shot->Lens().fieldOfView = fov;
    shot->SetPriority(priority);
    return shot;
}

// Shares one starting state: Wide is live at x = 0 with a 60 degree lens, and Close waits at x =
// 10 with 30 degrees. With these numbers the shown x is ten times Close's weight, so a weight of
// 0.25 reads as 2.5.
class BrainFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* o = rt.Create("Game Camera");
        camera = o->AddComponent<Camera>();
        brain = o->AddComponent<CameraBrain>();
        // Linear over 2 s moves the picture 5 units per second, which is where the expected
        // positions in the tests without their own blend come from.
        brain->DefaultBlend() = CameraBlendDefinition{CameraBlendStyle::Linear, 2.0f};
        wide = MakeShot(rt, "Wide", Vec3(0, 0, 0), 60.0f, 10);
        close = MakeShot(rt, "Close", Vec3(10, 0, 0), 30.0f, 5);
        // Makes Wide live before any test body runs, so the first cut is already over and
        // listeners added later don't hear it.
        rt.Step();
    }
    // Reads the transform of the object that holds both Camera and brain, so it gives the blended
    // result and not the position of either shot.
    Vec3 Shown() const { return camera->Object().GetTransform().Position(); }

    // Holds the objects behind the pointers below. A test that destroys a shot's object must not
    // use that shot's pointer afterwards.
    TestRuntime rt;  // 1/60 s frames
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* wide = nullptr;
    VirtualCamera* close = nullptr;
};

TEST_F(BrainFixture, TheFirstCameraCutsAndRaisesItsLiveEvents) {
    EXPECT_EQ(brain->ActiveVirtualCamera(), wide);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.0f);

    // The listeners capture these locals by reference, so every step that could raise the events
    // has to happen inside this test body.
    int becameLive = 0, activated = 0;
    VirtualCamera* liveBefore = wide;
    close->EventBecameLive().AddListener([&](VirtualCamera* from) {
        ++becameLive;
        EXPECT_EQ(from, liveBefore);
    });
    brain->EventCameraActivated().AddListener([&](VirtualCamera* to, VirtualCamera* from) {
        ++activated;
        EXPECT_EQ(to, close);
        EXPECT_EQ(from, liveBefore);
        EXPECT_EQ(becameLive, 1) << "the camera's own event comes first";
    });
    close->SetPriority(20);
    rt.Step();
    EXPECT_EQ(becameLive, 1);
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), close);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->BlendingFrom(), wide);
    // Half a second into a 2 s blend, so this also shows that the running blend doesn't raise the
    // event again each frame.
    rt.Step(30);
    EXPECT_EQ(becameLive, 1) << "raised once per change";
}

// The expected weights are written out as numbers, so the test doesn't repeat the brain's easing
// formula. For EaseInOut they fit 3t² - 2t³: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625.
struct BlendCase {
    const char* name;
    CameraBlendStyle style;
    float atQuarter;  // the destination's weight a quarter of the way through the time
    float atHalf;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BlendCase's namespace.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }

class BrainBlend : public BrainFixture, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BrainBlend, MovesPositionRotationAndLensByTheEasedWeight) {
    const BlendCase& c = GetParam();
    // Replaces the fixture's default before the priority changes, so the blend started by the next
    // step uses this style.
    brain->DefaultBlend() = CameraBlendDefinition{c.style, 2.0f};
    close->Object().GetTransform().SetEulerAngles(Vec3(0, 90, 0));
    close->SetPriority(20);
    rt.Step();  // the change: the blend starts here, at weight 0
    // A cut arrives in the step of the change despite the 2 s given, so the checks at a quarter
    // and at half don't apply to it.
    if (c.style == CameraBlendStyle::Cut) {
        EXPECT_FALSE(brain->IsBlending());
        EXPECT_NEAR(Shown().x, 10.0f, 1e-4f);
        EXPECT_FLOAT_EQ(camera->FieldOfView(), 30.0f);
        return;
    }
    EXPECT_NEAR(Shown().x, 0.0f, 1e-4f);
    rt.Step(30);  // 0.5 s
    EXPECT_NEAR(Shown().x, 10.0f * c.atQuarter, 1e-3f);
    rt.Step(30);  // 1 s: the midpoint
    // Progress is the share of time passed, not the eased weight. The two agree here because both
    // blending styles have weight 0.5 at the midpoint.
    EXPECT_NEAR(brain->BlendProgress(), 0.5f, 1e-4f);
    EXPECT_NEAR(Shown().x, 10.0f * c.atHalf, 1e-3f);
    EXPECT_NEAR(camera->FieldOfView(), 60.0f - 30.0f * c.atHalf, 1e-3f);
    EXPECT_NEAR(ToEuler(camera->Object().GetTransform().Rotation()).y, 90.0f * c.atHalf, 0.05f);
    rt.Step(60);  // 2 s: the end
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(Shown().x, 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 30.0f);
    EXPECT_NEAR(ToEuler(camera->Object().GetTransform().Rotation()).y, 90.0f, 0.05f);
}

// The last argument names each case after its style. GoogleTest needs these names to be unique and
// made of letters and digits, so a new case can't have spaces in its name.
INSTANTIATE_TEST_SUITE_P(Styles, BrainBlend,
                         ::testing::Values(BlendCase{"Linear", CameraBlendStyle::Linear, 0.25f, 0.5f},
                                           BlendCase{"EaseInOut", CameraBlendStyle::EaseInOut, 0.15625f, 0.5f},
                                           BlendCase{"Cut", CameraBlendStyle::Cut, 1.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrainFixture, BlendsStretchUnderATimeScaleOfPointThree) {
    rt.Time().SetTimeScale(0.3f);
    close->SetPriority(20);
    rt.Step();
    rt.Step(60);  // one second of real time is 0.3 s of game time
    // 0.3 s of the 2 s blend gives 0.15, and ten times that is the x of 1.5 below.
    EXPECT_NEAR(brain->BlendProgress(), 0.15f, 1e-3f);
    EXPECT_NEAR(Shown().x, 1.5f, 1e-2f);
    EXPECT_TRUE(rt.StepUntil([&] { return !brain->IsBlending(); }, 1000));
    // The two single frames are the fixture's step and the step of the change. The blend itself
    // takes 2 / 0.3, about 6.67 s or 400 frames, of which 60 have already run.
    EXPECT_NEAR(rt.Time().UnscaledTime(), 1.0 / 60.0 * 2 + 2.0 / 0.3, 0.05) << "2 s of game time at 0.3";

    // Time stopped: the blend holds.
    rt.Time().SetTimeScale(0.0f);
    // Outranks Close at 20, so a new blend starts from x = 10. With no game time passing it stays
    // at weight 0 through all 120 frames.
    wide->SetPriority(30);
    rt.Step(120);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(Shown().x, 10.0f, 1e-4f);
}

TEST_F(BrainFixture, AChangeMidBlendCarriesOnFromThePictureShown) {
    close->SetPriority(20);
    rt.Step();
    rt.Step(60);  // halfway: x = 5
    ASSERT_NEAR(Shown().x, 5.0f, 1e-3f);
    // Drops Close below Wide's 10, so Wide wins again without its own priority being touched.
    close->SetPriority(0);  // back to the wide shot
    rt.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), wide);
    EXPECT_EQ(brain->BlendingFrom(), nullptr) << "from a frozen picture, not from a camera";
    EXPECT_NEAR(Shown().x, 5.0f, 1e-3f) << "no jump";
    rt.Step(60);
    // The new blend runs its full 2 s from the frozen x = 5 towards 0. After 1 s it is halfway, at
    // 2.5.
    EXPECT_NEAR(Shown().x, 2.5f, 1e-3f);
}

TEST_F(BrainFixture, CustomBlendsPickedByCameraNamesAndADestroyedSourceLeavesItsLastPicture) {
    // The entry's 1 s replaces the default 2 s, so 30 frames are already half the blend.
    brain->CustomBlends().push_back({"Wide", "Close", {CameraBlendStyle::Linear, 1.0f}});
    brain->CustomBlends().push_back({"*", "Wide", {CameraBlendStyle::Cut, 0.0f}});
    close->SetPriority(20);
    rt.Step();
    rt.Step(30);
    EXPECT_NEAR(brain->BlendProgress(), 0.5f, 1e-4f) << "1 s, from the pair's entry";
    rt.World().Destroy(&wide->Object());
    // 45 of 60 frames have run, a weight of 0.75. The x of 7.5 needs Wide's old position of 0 to
    // outlive its object.
    rt.Step(15);
    EXPECT_NEAR(Shown().x, 7.5f, 1e-3f) << "blending on from the destroyed camera's last picture";
    rt.Step(15);
    EXPECT_FALSE(brain->IsBlending());

    // Reuses the name of the destroyed shot, since entries match by name and not by object. Under
    // the default blend x would still be 10 after the next step; the cut puts it at -10 at once.
    VirtualCamera* again = MakeShot(rt, "Wide", Vec3(-10, 0, 0), 60.0f, 30);
    rt.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), again);
    EXPECT_NEAR(Shown().x, -10.0f, 1e-4f) << "\"*\" to Wide cuts";
}

// With both shots gone, the position and lens Wide left in SetUp must survive three more frames.
TEST_F(BrainFixture, NoLiveCameraLeavesTheGameCameraWhereItIs) {
    rt.World().Destroy(&wide->Object());
    rt.World().Destroy(&close->Object());
    rt.Step(3);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_NEAR(Shown().x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.0f);
}

// Builds its own runtime because the fixture always adds a Camera. The brain still picks a live
// shot and moves its object there, and it logs a message that includes the object's name, so
// renaming Rig means changing the expected text.
TEST(CameraBrainAlone, WithoutACameraOnlyItsObjectMoves) {
    TestRuntime rt;
    SceneObject* o = rt.Create("Rig");
    auto* brain = o->AddComponent<CameraBrain>();
    MakeShot(rt, "Shot", Vec3(1, 2, 3), 40.0f, 10);
    rt.Step(2);
    EXPECT_NE(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_NEAR(o->GetTransform().Position().z, 3.0f, 1e-5f);
    EXPECT_TRUE(rt.Log().Contains("CameraBrain 'Rig': no Camera on its object; only the object moves"));
}

}  // namespace
}  // namespace engine

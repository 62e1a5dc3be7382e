// The eye rig: the cone clamp as a table (inside, beside, straight back, at z = 0, behind), the focus points,
// the gaze snapping or closing in by the weight; the movements: weight fades from the rig's current weight, zero
// durations applied once, the straight move to a target, the random wander inside its cone, and the test
// component that starts and stops a movement.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "techart/ConfigFixture.h"
#include "techart/eyes/EyesHandler.h"
#include "techart/eyes/EyesMovement.h"

namespace TechArtTests {
namespace {

using Korvo::TechArt::Tools::Models::Eyes::EyesMovementTest;
using Korvo::TechArt::Tools::Models::Eyes::Handler::EyesHandler;
using Korvo::TechArt::Tools::Models::Eyes::Handler::EyePostProcess::Base::BaseEyePostProcessor;
using Korvo::TechArt::Tools::Models::Eyes::Movement::EyesMovementSettings;
using Korvo::TechArt::Tools::Models::Eyes::Movement::EyesRandomMovement;
using Korvo::TechArt::Tools::Models::Eyes::Movement::EyesStraightMovement;
using engine::Quat;
using engine::Vec3;
namespace math = engine::math;

// Pi / 180, which turns the degrees of the case tables into the radians that the standard sine,
// cosine and tangent take.
constexpr float kDeg = 0.017453292f;
// SetUp loads the settings under this id and Movement() points the components at the same id, so
// both have to use this constant.
const char* kSettingsGuid = "0000000000000000000000000000e101";
// Linear curves from 0 to 1 over 0..1: a fade or a move is as far along as its time.
const char* kLinearSettings = R"({"startDuration": 0.5, "movementDuration": 0.3,
  "startCurve": {"keys": [{"time": 0, "value": 0, "inTangent": 1, "outTangent": 1},
                          {"time": 1, "value": 1, "inTangent": 1, "outTangent": 1}]},
  "movementCurve": {"keys": [{"time": 0, "value": 0, "inTangent": 1, "outTangent": 1},
                             {"time": 1, "value": 1, "inTangent": 1, "outTangent": 1}]}})";

float AngleBetween(const Vec3& a, const Vec3& b) { return math::Angle(a, b); }

/// A head turned 30 degrees to the right at (0, 1.5, 0), its eyes 0.1 apart in front of it, the rig and the
/// cone on the head object.
class EyesRig : public ::testing::Test {
protected:
    // The order matters: the eyes and the cone are handed to the rig before Init runs, because
    // Init already aims the gaze straight ahead at the focus distance. The settings come last, and
    // if they fail to load the fatal assertion keeps the test body from running with a null
    // pointer.
    void SetUp() override {
        head = rt.Create("Head");
        head->GetTransform().SetPosition(Vec3(0, 1.5f, 0));
        head->GetTransform().SetRotation(math::Euler(0.0f, 30.0f, 0.0f));
        left = rt.Create("LeftEye", &head->GetTransform());
        left->GetTransform().SetLocalPosition(Vec3(-0.05f, 0.05f, 0.1f));
        right = rt.Create("RightEye", &head->GetTransform());
        right->GetTransform().SetLocalPosition(Vec3(0.05f, 0.05f, 0.1f));
        cone = head->AddComponent<BaseEyePostProcessor>();
        handler = head->AddComponent<EyesHandler>();
        handler->m_left = engine::Handle<engine::SceneObject>(left);
        handler->m_right = engine::Handle<engine::SceneObject>(right);
        handler->m_eyePostProcessor = engine::Handle<BaseEyePostProcessor>(cone);
        cone->OnValidate();
        handler->Init(head);
        settings = LoadConfig<EyesMovementSettings>(rt, folder, kSettingsGuid, kLinearSettings);
        ASSERT_NE(settings, nullptr);
    }
    /// A world direction from one in the head's space.
    Vec3 World(const Vec3& local) const { return head->GetTransform().TransformDirection(local); }
    // Adds a movement to the head, gives it the shared settings and ties it to the rig, in that
    // order, so it is ready to start when returned. As it sits on the head object, switching the
    // head off switches the movement off too.
    template <class M>
    M* Movement() {
        auto* m = head->AddComponent<M>();
        SetRef(rt, m->m_settings, kSettingsGuid);
        m->Init(handler);
        return m;
    }

    engine::TestRuntime rt;
    engine::assets_test::TempContent folder;
    engine::SceneObject* head = nullptr;
    engine::SceneObject* left = nullptr;
    engine::SceneObject* right = nullptr;
    BaseEyePostProcessor* cone = nullptr;
    EyesHandler* handler = nullptr;
    EyesMovementSettings* settings = nullptr;
};

struct ClampCase {
    const char* name;
    Vec3 local;     // the gaze in the head's space
    Vec3 expected;  // what comes out, in the head's space
};
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

class Clamps : public EyesRig, public ::testing::WithParamInterface<ClampCase> {};

// The gaze is turned into world space for the call and the result is turned back, so the table can
// be written in the head's space. A clamp that ignored the head's 30 degree turn would fail even
// for a gaze straight ahead.
TEST_P(Clamps, KeepTheGazeInTheConeAtItsAzimuth) {
    const ClampCase& c = GetParam();
    const Vec3 out = head->GetTransform().InverseTransformDirection(cone->ClampDirection(World(c.local)));
    EXPECT_NEAR(out.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(out.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(out.z, c.expected.z, 1e-5f);
}

const float kT20 = std::tan(20.0f * kDeg);
// A unit direction on the edge of the 20 degree cone: sideways by tan(20) for 1 forward, at the
// given azimuth. For 45 degrees it is about (0.242, 0.242, 0.940).
Vec3 OnCone(float azimuthDegrees) {
    return math::Normalized(Vec3(std::cos(azimuthDegrees * kDeg) * kT20, std::sin(azimuthDegrees * kDeg) * kT20, 1.0f));
}
// A unit direction at a given angle from straight ahead. Past 90 degrees the cosine turns negative
// and the direction points behind the head: At(150, 90) is about (0, 0.5, -0.866).
Vec3 At(float offAxisDegrees, float azimuthDegrees) {
    const float s = std::sin(offAxisDegrees * kDeg);
    return Vec3(std::cos(azimuthDegrees * kDeg) * s, std::sin(azimuthDegrees * kDeg) * s, std::cos(offAxisDegrees * kDeg));
}

// The hard cases are those where dividing x and y by z goes wrong: at z = 0 there is no quotient,
// and behind the head a negative z would flip the azimuth to the opposite side. Straight back and
// the zero vector have no azimuth to keep, so both come out as forward.
INSTANTIATE_TEST_SUITE_P(
    ClampDirection, Clamps,
    ::testing::Values(ClampCase{"FrontPasses", Vec3(0, 0, 1), Vec3(0, 0, 1)},
                      ClampCase{"InsideTheConePasses", At(12.0f, 200.0f), At(12.0f, 200.0f)},
                      ClampCase{"FortyDegreesComesToTwenty", At(40.0f, 45.0f), OnCone(45.0f)},
                      ClampCase{"ASideGazeAtZZeroComesOntoTheCone", Vec3(1, 0, 0), OnCone(0.0f)},
                      ClampCase{"BehindComesOntoTheForwardCone", At(150.0f, 90.0f), OnCone(90.0f)},
                      ClampCase{"StraightBackIsForward", Vec3(0, 0, -1), Vec3(0, 0, 1)},
                      ClampCase{"NoDirectionIsForward", Vec3(0.0f), Vec3(0, 0, 1)}),
    [](const ::testing::TestParamInfo<ClampCase>& info) { return std::string(info.param.name); });

TEST_F(EyesRig, TheFocusPointsSpreadByTheFocusScale) {
    EXPECT_TRUE(math::Approximately(handler->FocusPos(), handler->EyesPos() + World(Vec3(0, 0, 1)) * 1.0f))
        << "Init looks straight ahead at the focus distance";
    handler->SetFocusTarget(Vec3(0.5f, 1.6f, 2.0f));
    // The eyes sit at x = -0.05 and 0.05 in the head's space. At focus scale 1 each focus point
    // moves a quarter of that distance, 0.025, to its own side along the head's right axis.
    const float eyeDistance = 0.1f;
    const Vec3 r = head->GetTransform().Right();
    EXPECT_TRUE(math::Approximately(handler->LeftFocus(), handler->FocusPos() - r * (eyeDistance * 0.25f)));
    EXPECT_TRUE(math::Approximately(handler->RightFocus(), handler->FocusPos() + r * (eyeDistance * 0.25f)));
    EXPECT_NEAR(glm::length(handler->LeftDir()), 1.0f, 1e-5f);
    EXPECT_NEAR(handler->FocusDistance(), glm::distance(handler->FocusPos(), handler->EyesPos()), 1e-6f);
    // At scale 0 the two focus points fall together and both eyes aim at the same spot. Resetting
    // the target also brings the scale back to 1.
    handler->SetFocusScale(0.0f);
    EXPECT_EQ(handler->LeftFocus(), handler->RightFocus());
    handler->ResetTarget();
    EXPECT_EQ(handler->FocusScale(), 1.0f);
}

// No weight is set before the first step, so the rig starts at full weight and one frame brings
// the eyes onto the target.
TEST_F(EyesRig, WeightOneSnapsTheEyesAndAHalfClosesInFrameByFrame) {
    const Vec3 target = handler->EyesPos() + World(math::Normalized(Vec3(0.2f, 0.1f, 1.0f)));
    handler->SetFocusTarget(target);
    rt.Step();
    EXPECT_LT(AngleBetween(left->GetTransform().Forward(), handler->LeftDir()), 0.05f);
    EXPECT_LT(AngleBetween(right->GetTransform().Forward(), handler->RightDir()), 0.05f);

    handler->SetWeight(0.5f);
    handler->SetFocusTarget(handler->EyesPos() + World(math::Normalized(Vec3(-0.2f, 0.0f, 1.0f))));
    float before = AngleBetween(left->GetTransform().Forward(), handler->LeftDir());
    for (int frame = 0; frame < 4; ++frame) {
        rt.Step();
        const float now = AngleBetween(left->GetTransform().Forward(), handler->LeftDir());
        // At weight 0.5 about half of the remaining angle should go in each frame; 0.6 leaves some
        // room. After four frames at most 0.6 to the fourth power, about 13 percent, is left.
        EXPECT_LT(now, before * 0.6f) << "frame " << frame;
        before = now;
    }
    handler->SetWeight(7.0f);  // clamped to 1 when used
    rt.Step();
    EXPECT_LT(AngleBetween(left->GetTransform().Forward(), handler->LeftDir()), 0.05f);
}

// Both the wanted direction and the eye's real forward axis are checked, since clamping the first
// alone would not show that the eyes follow it. The extra 0.001 degrees covers float rounding.
TEST_F(EyesRig, AGazeOutsideTheConeIsClampedEveryFrame) {
    handler->SetFocusTarget(handler->EyesPos() + World(Vec3(0, 0, -1)) * 2.0f);  // behind the head
    rt.Step();
    EXPECT_LE(AngleBetween(handler->LeftDir(), World(Vec3(0, 0, 1))), 20.0f + 1e-3f);
    EXPECT_LE(AngleBetween(left->GetTransform().Forward(), World(Vec3(0, 0, 1))), 20.0f + 1e-3f);
}

TEST_F(EyesRig, FadesStartFromTheRigsCurrentWeight) {
    auto* movement = Movement<EyesStraightMovement>();
    handler->SetWeight(0.0f);
    // The target is where the rig already looks, so the gaze has nowhere to go and the test is
    // about the weight alone.
    movement->SetTarget(handler->FocusPos());
    movement->StartMovement();
    // A fade lasts 0.5 seconds here, so a full second is enough for it to end exactly on its final
    // value.
    rt.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(handler->Weight(), 1.0f);
    movement->StopMovement();
    // Moving() turns false once the fade down has ended, which is why the test waits before
    // checking it.
    rt.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(handler->Weight(), 0.0f);
    EXPECT_FALSE(movement->Moving());
    // The last start-curve value is 1 now; the next fade still starts from the rig's 0, not at once from 1.
    movement->StartMovement();
    EXPECT_LT(handler->Weight(), 0.1f);
    // Half of the fade time on a linear curve gives a weight of about 0.5. The tolerance covers
    // the whole frames that time passes in.
    rt.StepSeconds(0.25);
    EXPECT_NEAR(handler->Weight(), 0.5f, 0.05f);
    // A stop half way fades down from there.
    movement->StopMovement();
    // The stop must not jump: a fade down that began at 1, or one that cut straight to 0, would
    // fall outside 0.4 to 0.55.
    EXPECT_LE(handler->Weight(), 0.55f);
    EXPECT_GE(handler->Weight(), 0.4f);
    rt.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(handler->Weight(), 0.0f);
}

// A duration of zero cannot be divided into progress, so the end value has to be set directly. It
// happens inside the start and stop calls, before a frame has run.
TEST_F(EyesRig, ZeroDurationsApplyTheirEndValueOnce) {
    settings->m_startDuration = 0.0f;
    settings->m_movementDuration = 0.0f;
    auto* movement = Movement<EyesStraightMovement>();
    const Vec3 target = handler->EyesPos() + World(Vec3(0.1f, 0.0f, 1.0f));
    movement->SetTarget(target);
    handler->SetWeight(0.0f);
    movement->StartMovement();
    EXPECT_EQ(handler->Weight(), 1.0f) << "at once";
    EXPECT_TRUE(math::Approximately(movement->CurrFocusPos(), target));
    EXPECT_FALSE(movement->MovementRunning());
    // The movement holds its new focus position at once, but the rig takes it over with the next
    // frame, so a step is needed before the rig is asked.
    rt.Step();
    EXPECT_TRUE(math::Approximately(handler->FocusPos(), target));
    movement->StopMovement();
    EXPECT_EQ(handler->Weight(), 0.0f);
    EXPECT_FALSE(movement->Moving());
}

TEST_F(EyesRig, TheStraightMoveReachesItsTargetAndEnds) {
    auto* movement = Movement<EyesStraightMovement>();
    const Vec3 start = handler->FocusPos();
    const Vec3 target = handler->EyesPos() + World(math::Normalized(Vec3(0.2f, -0.1f, 1.0f)));
    movement->SetTarget(target);
    movement->StartMovement();
    EXPECT_TRUE(movement->MovementRunning());
    // Half of the 0.3 second move. The wide bounds leave room for frame timing but still rule out
    // a jump to the target or a gaze that has not left.
    rt.StepSeconds(0.15);
    const float halfway = glm::distance(handler->FocusPos(), start) / glm::distance(target, start);
    EXPECT_GT(halfway, 0.3f);
    EXPECT_LT(halfway, 0.8f);
    // This makes 0.45 seconds in total, past the end of the move. The running move is over then,
    // while Moving() stays true because nobody has called StopMovement.
    rt.StepSeconds(0.3);
    EXPECT_FALSE(movement->MovementRunning());
    EXPECT_TRUE(math::Approximately(handler->FocusPos(), target));
    EXPECT_TRUE(movement->Moving()) << "still following until stopped";
}

// With a chance of 0 no new target is picked, so what is left to see is the idle drift. The 120
// frames give the random numbers time to reach their limits.
TEST_F(EyesRig, WithoutChangesTheRandomWanderStaysInTheIdleConeOfItsFirstTarget) {
    auto* movement = Movement<EyesRandomMovement>();
    movement->m_chanceForChange = 0.0f;
    movement->m_idleDuration = 0.5f;
    movement->StartMovement();
    rt.StepSeconds(0.3);  // the first change is over
    const Vec3 first = movement->TargetFocusPos() - handler->EyesPos();
    for (int i = 0; i < 120; ++i) {
        rt.Step();
        // Where the angle limit comes from: two samples that are each up to 10 degrees off the
        // first target can be 20 apart in one angle, and both angles together add a factor of
        // about 1.42, the square root of 2, which makes 28.4 degrees.
        const Vec3 now = movement->TargetFocusPos() - handler->EyesPos();
        // The idle drift moves both angles by up to the inner cone round the first target's angles.
        EXPECT_LE(AngleBetween(now, first), 2.0f * 10.0f * 1.42f) << "frame " << i;
        EXPECT_LE(AngleBetween(now, World(Vec3(0, 0, 1))), 45.0f) << "frame " << i;
    }
    EXPECT_TRUE(movement->MovementRunning());
    // Ends the wander at once: the check follows without a frame in between.
    movement->KillMovement();
    EXPECT_FALSE(movement->MovementRunning());
}

// With no move time and no idle time a loop that waits only for durations would never give the
// frame back, and the first step would hang. The test proves the opposite by getting through its
// ten frames.
TEST_F(EyesRig, TheRandomWanderWithNoDurationsStillYieldsEachFrame) {
    settings->m_movementDuration = 0.0f;
    auto* movement = Movement<EyesRandomMovement>();
    movement->m_idleDuration = 0.0f;
    movement->m_chanceForChange = 1.0f;
    movement->StartMovement();
    Vec3 last = movement->TargetFocusPos();
    int changes = 0;
    for (int i = 0; i < 10; ++i) {
        rt.Step();
        if (movement->TargetFocusPos() != last) ++changes;
        last = movement->TargetFocusPos();
    }
    // Half of the frames is enough, because the targets are random and the exact number of changes
    // is not fixed.
    EXPECT_GE(changes, 5) << "a new target nearly every frame, and the frames go on";
    head->SetActive(false);
    EXPECT_FALSE(movement->MovementRunning()) << "switched off with its object";
}

TEST_F(EyesRig, TheTestComponentSendsItsMovementToTheTarget) {
    // Added by hand and not through Movement(), so Init has not been called: the later check on
    // GetHandler() shows that the test component did it.
    auto* movement = head->AddComponent<EyesStraightMovement>();
    SetRef(rt, movement->m_settings, kSettingsGuid);
    engine::SceneObject* holder = rt.Create("Test");
    // The object is switched off while the component's fields are filled in, so its start-up code
    // runs only when the object is switched on below, with handler, movement and target in place.
    holder->SetActive(false);
    auto* test = holder->AddComponent<EyesMovementTest>();
    test->m_handler = engine::Handle<EyesHandler>(handler);
    test->m_movement = engine::Handle<Korvo::TechArt::Tools::Models::Eyes::Movement::Base::BaseEyesMovement>(movement);
    test->m_target = handler->EyesPos() + World(Vec3(0.1f, 0.1f, 1.0f));
    holder->SetActive(true);
    EXPECT_EQ(movement->GetHandler(), handler) << "initialised when created";
    test->StartMovement();
    // The wait of 0.6 seconds covers both the 0.3 second move and the 0.5 second fade, and the
    // same wait after the stop covers the fade down.
    rt.StepSeconds(0.6);
    EXPECT_TRUE(math::Approximately(handler->FocusPos(), test->m_target));
    test->StopMovement();
    rt.StepSeconds(0.6);
    EXPECT_FALSE(movement->Moving());
}

// The rig has no head root, eyes or post-processor. One direct update and three frames give it
// several chances to complain, yet one warning is allowed, so that an unfinished rig does not fill
// the log. The capture starts before the first update so that it sees that warning.
TEST(EyesHandler, AnIncompleteRigWarnsOnceAndLeavesTheEyesAlone) {
    engine::TestRuntime rt;
    auto* handler = rt.Create("Head")->AddComponent<EyesHandler>();
    engine::log::Capture log;
    handler->UpdateTargets();
    rt.Step(3);
    EXPECT_EQ(log.Count(engine::log::Level::Warning), 1u);
    EXPECT_TRUE(log.Contains("EyesHandler on 'Head' needs its head root, both eyes and a post-processor"));
}

}  // namespace
}  // namespace TechArtTests

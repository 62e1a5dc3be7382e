// The humanoid IK pass: limbs reaching goals, hints choosing the bend plane, weights, look-at clamp, body.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "HumanoidRig.h"
#include "engine/core/Math.h"

namespace engine {
namespace {

using anim_test::HumanoidRig;

// Checks the animator's IK pass on a humanoid rig by comparing joints with the pose they had
// before it. A test usually steps the runtime once to read the unsolved pose, puts a callback into
// the rig's probe and steps again; goals, hints and weights set in that callback then shape the
// limbs, head and body. Anything needed from the unsolved pose must be read before that second
// step. The callbacks capture locals by reference, which holds because they run inside Step while
// the test body is still active.
constexpr float kTol = 1e-4f;

// Measures the length of the difference, so the tolerance is a distance and not a limit per axis.
// A miss does not stop the test: both points are printed and the checks after it still run.
void ExpectNear(const Vec3& a, const Vec3& b, float tol, const std::string& what) {
    EXPECT_LT(glm::length(a - b), tol) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

// ---- limbs reaching goals ----

struct LimbNames {
    AvatarIKGoal goal;
    AvatarIKHint hint;
    // The three joints run from the root of the limb to its tip. ReachTest adds up the bones upper
    // to lower and lower to end, so swapping names here would give a wrong limb length.
    const char* upper;
    const char* lower;
    const char* end;
};

constexpr LimbNames kLeftHand{AvatarIKGoal::LeftHand, AvatarIKHint::LeftElbow, "LeftUpperArm", "LeftLowerArm",
                               "LeftHand"};
constexpr LimbNames kRightFoot{AvatarIKGoal::RightFoot, AvatarIKHint::RightKnee, "RightUpperLeg", "RightLowerLeg",
                               "RightFoot"};

struct ReachCase {
    const char* name;
    LimbNames limb;
    Vec3 direction;  // from the upper joint, any length
    float reach;     // distance from the upper joint, as a fraction of the limb's length
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the case
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class ReachTest : public ::testing::TestWithParam<ReachCase> {
protected:
    TestRuntime rt;
};

TEST_P(ReachTest, TheEndReachesAGoalWithinItsLengthAndStretchesStraightTowardOneBeyond) {
    const ReachCase& tc = GetParam();
    HumanoidRig rig(rt);
    rt.Step();  // rest pose bound
    const Vec3 upper = rig.At(tc.limb.upper);
    // The sum of both bones, not the straight distance from upper to end, which would be shorter
    // if the rest pose were slightly bent. Reach is a fraction of this sum: 0.5 puts the goal at
    // half of it, 1.6 well outside what the limb can touch.
    const float length =
        glm::length(rig.At(tc.limb.lower) - upper) + glm::length(rig.At(tc.limb.end) - rig.At(tc.limb.lower));
    // Normalizing makes the table's direction a pure direction, so {0, -1, 0.2} and {-1, 1, 1}
    // both end up exactly length * reach away from the upper joint.
    const Vec3 goal = upper + glm::normalize(tc.direction) * (length * tc.reach);
    rig.probe->onIK = [&](Animator& a) {
        a.SetIKPosition(tc.limb.goal, goal);
        a.SetIKPositionWeight(tc.limb.goal, 1.0f);
    };
    rt.Step();
    const Vec3 end = rig.At(tc.limb.end);
    // Up to a reach of 1.0 the end must land on the goal itself. Beyond it the limb can only point
    // there: with reach 1.6 the end is expected at 1.0 times the length along the same direction.
    const Vec3 expected = tc.reach <= 1.0f ? goal : upper + glm::normalize(tc.direction) * length;
    ExpectNear(end, expected, kTol, "end");
    // Bone lengths never change.
    EXPECT_NEAR(glm::length(rig.At(tc.limb.lower) - upper) + glm::length(end - rig.At(tc.limb.lower)), length, kTol);
}

INSTANTIATE_TEST_SUITE_P(
    IkPass, ReachTest,
    ::testing::Values(ReachCase{"HandForwardHalfway", kLeftHand, {0, 0, 1}, 0.5f},
                      ReachCase{"HandDownAlmostStraight", kLeftHand, {0, -1, 0.2f}, 0.98f},
                      ReachCase{"HandExactlyAtFullLength", kLeftHand, {-1, 1, 1}, 1.0f},
                      ReachCase{"HandCloseToTheShoulder", kLeftHand, {0, 1, 1}, 0.2f},
                      ReachCase{"HandBeyondReach", kLeftHand, {0, 1, 0}, 1.6f},
                      ReachCase{"FootForward", kRightFoot, {0, -1, 1}, 0.7f},
                      ReachCase{"FootBeyondReachBehind", kRightFoot, {0, -1, -1}, 2.0f}),
    [](const ::testing::TestParamInfo<ReachCase>& info) { return std::string(info.param.name); });

// The goal moves out of reach and back, frame by frame: the knee stays on the hint's side all the way.
TEST(IkPass, AKneeStretchingBeyondReachAndBackNeverFlips) {
    TestRuntime rt;
    HumanoidRig rig(rt);
    rt.Step();
    const Vec3 hip = rig.At("RightUpperLeg");
    const Vec3 front(0, 0, 1);
    float distance = 0.4f;
    // Reads distance afresh in each pass, so changing the variable in the loop below is enough to
    // move the goal. The hip was read once at rest and stays the fixed origin of goal and hint.
    rig.probe->onIK = [&](Animator& a) {
        a.SetIKPosition(AvatarIKGoal::RightFoot, hip + Vec3(0, -distance, 0));
        a.SetIKPositionWeight(AvatarIKGoal::RightFoot, 1.0f);
        // The hint lies 1.0 in front of the hip, well off the vertical line from hip to goal, so
        // it settles on which side the knee bends even when the leg comes back from being
        // straight.
        a.SetIKHintPosition(AvatarIKHint::RightKnee, hip + Vec3(0, -0.3f, 1.0f));
        a.SetIKHintPositionWeight(AvatarIKHint::RightKnee, 1.0f);
    };
    for (int frame = 0; frame < 60; ++frame) {
        // Sixty frames cover 11.8 radians, nearly two full swings. Frame 8 puts the goal at about
        // 1.2, out of reach, and frame 24 at about 0.2, where the knee is sharply bent, so the
        // limit of the leg is crossed several times in both directions.
        distance = 0.7f + 0.5f * std::sin(frame * 0.2f);  // 0.2 .. 1.2 against a leg of 0.66
        rt.Step();
        const Vec3 knee = rig.At("RightLowerLeg") - hip;
        const Vec3 line = glm::normalize(rig.At("RightFoot") - hip);
        // Removes the part of the knee's offset that runs along the line from hip to foot. What
        // remains points to the side on which the knee bends.
        const Vec3 bend = math::ProjectOnPlane(knee, line);
        // On a straight leg the remainder is almost zero and its direction is rounding noise, so
        // such frames are not judged.
        if (glm::length(bend) > 1e-3f) {
            EXPECT_GT(glm::dot(bend, front), 0.0f) << "frame " << frame;
        }
    }
}

// ---- hints ----

struct HintCase {
    const char* name;
    Vec3 hintOffset;  // from the elbow's rest place
};

void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class HintTest : public ::testing::TestWithParam<HintCase> {
protected:
    TestRuntime rt;
};

TEST_P(HintTest, TheElbowBendsTowardTheHint) {
    const HintCase& tc = GetParam();
    HumanoidRig rig(rt);
    rt.Step();
    const Vec3 shoulder = rig.At("LeftUpperArm");
    // The line from shoulder to goal runs along -x. The offsets in the table have no x part, so
    // each of them moves the hint squarely across that line.
    const Vec3 goal = shoulder + Vec3(-0.3f, 0, 0);  // closer than the arm's length: the elbow must bend
    const Vec3 hint = rig.At("LeftLowerArm") + tc.hintOffset;
    rig.probe->onIK = [&](Animator& a) {
        a.SetIKPosition(AvatarIKGoal::LeftHand, goal);
        a.SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.0f);
        a.SetIKHintPosition(AvatarIKHint::LeftElbow, hint);
        a.SetIKHintPositionWeight(AvatarIKHint::LeftElbow, 1.0f);
    };
    rt.Step();
    ExpectNear(rig.At("LeftHand"), goal, kTol, "hand");
    const Vec3 line = glm::normalize(goal - shoulder);
    const Vec3 bend = glm::normalize(math::ProjectOnPlane(rig.At("LeftLowerArm") - shoulder, line));
    // Both vectors are projected on the plane across the shoulder-goal line before they are
    // compared, since the hint decides only the direction of the bend and not how far the elbow
    // moves. A dot product above 0.999 allows about 2.5 degrees between them.
    const Vec3 wanted = glm::normalize(math::ProjectOnPlane(hint - shoulder, line));
    EXPECT_GT(glm::dot(bend, wanted), 0.999f);  // in the plane of shoulder, hand and hint, on the hint's side
}

INSTANTIATE_TEST_SUITE_P(IkPass, HintTest,
                         ::testing::Values(HintCase{"Behind", {0, 0, -1}}, HintCase{"InFront", {0, 0, 1}},
                                           HintCase{"Above", {0, 1, 0}}, HintCase{"BelowAndBehind", {0, -1, -1}}),
                         [](const ::testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

// ---- weights ----

struct WeightCase {
    const char* name;
    float weight;
};

void PrintTo(const WeightCase& c, std::ostream* os) { *os << c.name; }

class WeightTest : public ::testing::TestWithParam<WeightCase> {
protected:
    TestRuntime rt;
};

// A clip bends the right arm; the goal is elsewhere. The hand goes to the blend of both by the weight, and the
// end rotation by its own weight.
TEST_P(WeightTest, WeightZeroIsTheAnimatedPoseAndOneTheGoal) {
    const WeightCase& tc = GetParam();
    auto clip = std::make_shared<AnimationClip>("bend", 1.0f, true);
    BoneTrack elbow;
    elbow.path = HumanoidRig::Path("RightLowerArm");
    // A single key holds the same bend at any time of the clip, so the pose read after the first
    // step is still the animated pose in the second, and the blend can be measured against it.
    elbow.rotation.times = {0.0f};
    elbow.rotation.values = {math::Euler(0, -60, 0)};
    clip->AddBoneTrack(elbow);
    HumanoidRig rig(rt, clip);
    rt.Step();
    const Vec3 animatedHand = rig.At("RightHand");
    const Quat animatedRotation = rig.Bone("RightHand")->Rotation();
    // This is sqrt(0.04 + 0.04 + 0.01) = 0.3 from the shoulder. Points between two reachable
    // places are reachable as well, so at weight 0.5 the hand can still land exactly on the blend.
    const Vec3 goal = rig.At("RightUpperArm") + Vec3(0.2f, -0.2f, 0.1f);
    const Quat goalRotation = math::Euler(30, 0, 0);
    Vec3 defaultGoal(0.0f);
    rig.probe->onIK = [&](Animator& a) {
        // Must come before SetIKPosition, as it reads the value with which the pass began. That
        // value has to be the animated hand, which is checked after the step.
        defaultGoal = a.GetIKPosition(AvatarIKGoal::RightHand);
        a.SetIKPosition(AvatarIKGoal::RightHand, goal);
        a.SetIKRotation(AvatarIKGoal::RightHand, goalRotation);
        a.SetIKPositionWeight(AvatarIKGoal::RightHand, tc.weight);
        a.SetIKRotationWeight(AvatarIKGoal::RightHand, tc.weight);
    };
    rt.Step();
    ExpectNear(defaultGoal, animatedHand, kTol, "the goal before it is set");
    ExpectNear(rig.At("RightHand"), math::Lerp(animatedHand, goal, tc.weight), kTol, "hand");
    // The rotation is compared at the two ends of the weight range; the Half case checks the
    // position alone. Comparing floats with == works here because the weights are the table's own
    // literals.
    if (tc.weight == 0.0f) {
        EXPECT_TRUE(math::ApproxEqual(rig.Bone("RightHand")->Rotation(), animatedRotation));
    }
    if (tc.weight == 1.0f) {
        EXPECT_TRUE(math::ApproxEqual(rig.Bone("RightHand")->Rotation(), goalRotation));
    }
}

INSTANTIATE_TEST_SUITE_P(IkPass, WeightTest,
                         ::testing::Values(WeightCase{"Zero", 0.0f}, WeightCase{"Half", 0.5f}, WeightCase{"One", 1.0f}),
                         [](const ::testing::TestParamInfo<WeightCase>& info) { return std::string(info.param.name); });

TEST(IkPass, GoalsStartEachPassAtTheAnimatedPoseWithNoWeight) {
    TestRuntime rt;
    HumanoidRig rig(rt);
    bool first = true;
    // Starts at a value that the check below rejects, so the test also fails if the second
    // callback never stores a weight.
    float weightSeen = -1.0f;
    Vec3 hintSeen(0.0f);
    rig.probe->onIK = [&](Animator& a) {
        if (first) {
            // The first pass leaves a far goal with full weight behind. If goals or weights
            // survived into the next pass, the second callback would read 1 and not 0.
            a.SetIKPosition(AvatarIKGoal::LeftFoot, Vec3(5, 5, 5));
            a.SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1.0f);
            first = false;
            return;
        }
        weightSeen = a.GetIKPositionWeight(AvatarIKGoal::LeftFoot);
        hintSeen = a.GetIKHintPosition(AvatarIKHint::LeftKnee);
    };
    rt.Step(2);
    // The second pass sets no weight, so nothing bends the leg after the callback has read the
    // hint. That is why the knee's place after the step can stand for its place at the start of
    // the pass.
    EXPECT_EQ(rig.probe->passes, 2);
    EXPECT_EQ(weightSeen, 0.0f);
    // The foot went toward (5, 5, 5) in the first pass; the knee hint starts the second where the knee is.
    ExpectNear(hintSeen, rig.At("LeftLowerLeg"), kTol, "knee hint");
}

// ---- look-at ----

struct LookCase {
    const char* name;
    float targetAngle;  // degrees about y from the head's facing (+z)
    // The cases fit a largest turn of 180 * (1 - clamp) degrees: 0.5 allows 90, 1 allows none, and
    // 0 leaves the 170 degree turn whole.
    float clamp;
    float expectAngle;  // how far the head turns
};

void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class LookAtTest : public ::testing::TestWithParam<LookCase> {
protected:
    TestRuntime rt;
};

TEST_P(LookAtTest, TheClampLimitsTheTurnFromTheAnimatedFacing) {
    const LookCase& tc = GetParam();
    HumanoidRig rig(rt);
    rt.Step();
    const Vec3 head = rig.At("Head");
    const Vec3 target = head + math::AngleAxis(tc.targetAngle, Vec3(0, 1, 0)) * Vec3(0, 0, 2);
    rig.probe->onIK = [&](Animator& a) {
        a.SetLookAtPosition(target);
        a.SetLookAtWeight(1.0f, 0.0f, 1.0f, 0.0f, tc.clamp);
    };
    rt.Step();
    const Vec3 facing = rig.Bone("Head")->Rotation() * Vec3(0, 0, 1);
    // The angle between two vectors has no sign, so this check alone would accept a turn to the
    // wrong side. The next one settles it: for -120 clamped to 90, 30 degrees must remain, while a
    // head turned the other way would be 150 degrees from the target.
    EXPECT_NEAR(math::Angle(Vec3(0, 0, 1), facing), tc.expectAngle, 0.05f);
    // Toward the target's side: what is left of the turn is what the clamp held back.
    EXPECT_NEAR(math::Angle(facing, target - head), std::abs(tc.targetAngle) - tc.expectAngle, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(IkPass, LookAtTest,
                         ::testing::Values(LookCase{"WithinTheClamp", 45.0f, 0.5f, 45.0f},
                                           LookCase{"BehindClampedToAQuarterTurn", 170.0f, 0.5f, 90.0f},
                                           LookCase{"SideClampedToAQuarterTurn", -120.0f, 0.5f, 90.0f},
                                           LookCase{"NoClampLooksBehind", 170.0f, 0.0f, 170.0f},
                                           LookCase{"FullClampHoldsTheHead", 60.0f, 1.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

// ---- body ----

TEST(IkPass, BodyRotationIsInTheBodyFrame) {
    TestRuntime rt;
    HumanoidRig rig(rt);
    rig.root->GetTransform().SetLocalRotation(math::Euler(0, 90, 0));  // the model faces +x
    rt.Step();
    // At rest the body faces where the model faces.
    EXPECT_TRUE(math::ApproxEqual(rig.animator->BodyRotation(), math::Euler(0, 90, 0)));
    ExpectNear(rig.animator->BodyPosition(), rig.At("Hips"), kTol, "body at the hips");

    rig.probe->onIK = [&](Animator& a) {
        a.SetBodyRotation(math::Euler(0, 0, 0));  // upright, facing world +z
        a.SetBodyPosition(a.BodyPosition() + Vec3(0, -0.1f, 0));
    };
    // Read before the step, because the callback lowers the body by 0.1 and the check needs the
    // height from which it started.
    const Vec3 hips = rig.At("Hips");
    rt.Step();
    const Vec3 chestFacing = rig.Bone("Chest")->Rotation() * Vec3(0, 0, 1);
    // The model's root is still turned by 90 degrees. A body rotation taken relative to the model
    // would leave the chest facing +x, so +z shows that it is a world rotation.
    ExpectNear(chestFacing, Vec3(0, 0, 1), kTol, "chest facing");
    ExpectNear(rig.At("Hips"), hips + Vec3(0, -0.1f, 0), kTol, "hips");
    EXPECT_TRUE(math::ApproxEqual(rig.animator->BodyRotation(), math::Identity()));  // read back after the pass
}

TEST(IkPass, FeetWithFullWeightStayWhereTheAnimationPutThemWhenTheBodyMoves) {
    TestRuntime rt;
    HumanoidRig rig(rt);
    rt.Step();
    const Vec3 leftFoot = rig.At("LeftFoot"), rightFoot = rig.At("RightFoot"), hand = rig.At("LeftHand");
    rig.probe->onIK = [&](Animator& a) {
        a.SetBodyPosition(a.BodyPosition() + Vec3(0, -0.15f, 0.05f));
        // No goal position is set on purpose: goals begin at the animated pose, so full weight
        // alone pins the feet. Lowering the body brings the hips nearer to them, which leaves the
        // legs room to bend.
        a.SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1.0f);
        a.SetIKPositionWeight(AvatarIKGoal::RightFoot, 1.0f);
    };
    rt.Step();
    ExpectNear(rig.At("LeftFoot"), leftFoot, kTol, "left foot");
    ExpectNear(rig.At("RightFoot"), rightFoot, kTol, "right foot");
    ExpectNear(rig.At("LeftHand"), hand + Vec3(0, -0.15f, 0.05f), kTol, "a hand without weight follows the body");
}

}  // namespace
}  // namespace engine

// Bone tracks: key sampling, quaternion blending across cross-fades and layers, their JSON form, and the
// animator's manual stepping with its pose.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

#include "HumanoidRig.h"
#include "engine/anim/AnimationClip.h"
#include "engine/data/ContentProblems.h"
#include "engine/data/JsonFields.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

using anim_test::HumanoidRig;
using Mode = AnimatorConditionMode;

// ---- sampling keys ----

struct SampleCase {
    // Becomes the test name's suffix through the generator lambda below, so it must be unique in
    // the suite and hold only letters, digits or underscores.
    const char* name;
    KeyInterpolation interpolation;
    float time;
    float expect;  // x of the sampled vector
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SampleCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }

class KeySampleTest : public ::testing::TestWithParam<SampleCase> {};

// Keys x = 0 at 1 s and x = 10 at 3 s; cubic keys with zero tangents ease in and out.
TEST_P(KeySampleTest, SamplesBetweenAndHoldsOutsideTheKeys) {
    const SampleCase& tc = GetParam();
    Vec3Keys keys;
    keys.interpolation = tc.interpolation;
    keys.times = {1.0f, 3.0f};
    // Cubic keys take three values each, with the key's own value in the middle and a tangent on
    // either side. Two keys therefore need six values, and the 10 sits at index 4. The other modes
    // take one value per key.
    if (tc.interpolation == KeyInterpolation::Cubic)
        keys.values = {Vec3(0.0f), Vec3(0.0f), Vec3(0.0f), Vec3(0.0f), Vec3(10, 0, 0), Vec3(0.0f)};
    else
        keys.values = {Vec3(0.0f), Vec3(10, 0, 0)};
    EXPECT_NEAR(keys.Sample(tc.time).x, tc.expect, 1e-4f);
}

// At 1.5 s the sample is a quarter of the way from 1 s to 3 s. Linear gives 0.25 * 10 = 2.5; cubic
// with zero tangents gives 3u² - 2u³ = 0.1875 - 0.03125 = 0.15625, so 1.5625.
INSTANTIATE_TEST_SUITE_P(BonePose, KeySampleTest,
                         ::testing::Values(SampleCase{"LinearBefore", KeyInterpolation::Linear, 0.0f, 0.0f},
                                           SampleCase{"LinearQuarter", KeyInterpolation::Linear, 1.5f, 2.5f},
                                           SampleCase{"LinearAfter", KeyInterpolation::Linear, 9.0f, 10.0f},
                                           SampleCase{"StepHoldsTheLeftKey", KeyInterpolation::Step, 2.9f, 0.0f},
                                           SampleCase{"StepAtTheLastKey", KeyInterpolation::Step, 3.0f, 10.0f},
                                           SampleCase{"CubicQuarterEasesIn", KeyInterpolation::Cubic, 1.5f, 1.5625f},
                                           SampleCase{"CubicMiddle", KeyInterpolation::Cubic, 2.0f, 5.0f}),
                         [](const ::testing::TestParamInfo<SampleCase>& info) { return std::string(info.param.name); });

// Per-axis Euler blending would pass through 0 between 170 and -170 degrees; quaternions take the short way.
TEST(BonePose, RotationKeysBlendAlongTheShorterArc) {
    QuatKeys keys;
    keys.times = {0.0f, 1.0f};
    // The short arc is 20 degrees long and runs through 180, so half of it adds 10 to 170 and a
    // quarter adds 5.
    keys.values = {math::Euler(0, 0, 170), math::Euler(0, 0, -170)};
    EXPECT_TRUE(math::ApproxEqual(keys.Sample(0.5f), math::Euler(0, 0, 180)));
    EXPECT_TRUE(math::ApproxEqual(keys.Sample(0.25f), math::Euler(0, 0, 175)));
}

// ---- the animator's pose path ----

std::shared_ptr<AnimationClip> HoldClip(const std::string& name, const std::string& path, const Quat& rotation,
                                        const Vec3* position = nullptr) {
    // A single key at 0 s gives the same value at every time, so the expected poses below don't
    // depend on how far the looping clip has played.
    auto clip = std::make_shared<AnimationClip>(name, 1.0f, true);
    BoneTrack track;
    track.path = path;
    track.rotation.times = {0.0f};
    track.rotation.values = {rotation};
    // Without a position the channel keeps no keys at all, which is different from a key at zero:
    // the clip then has no say in where the bone sits.
    if (position) {
        track.position.times = {0.0f};
        track.position.values = {*position};
    }
    clip->AddBoneTrack(track);
    return clip;
}

// "a" holds the spine at 170° about z, "b" at -170° and the head 0.3 up; a 1 s cross-fade from a to b.
class CrossFadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string spine = HumanoidRig::Path("Spine"), head = HumanoidRig::Path("Head");
        const Vec3 headUp(0, 0.3f, 0);
        auto controller = std::make_shared<AnimatorController>();
        controller->parameters = {AnimatorParameter::Trigger("go")};
        AnimatorLayer& l = controller->AddLayer("Base");
        // The transition names its target by string, so it can be written before state "b" is
        // added.
        l.AddState("a", HoldClip("a", spine, math::Euler(0, 0, 170)))
            .AddTransition("b")
            .When(Mode::If, "go")
            .Duration(1.0f);
        // HoldClip fills one track for one bone, so the head's lift goes in as a second track.
        // Only "b" has it, which makes the head a channel that one side of the fade lacks.
        auto b = HoldClip("b", spine, math::Euler(0, 0, -170));
        BoneTrack lift;
        lift.path = head;
        lift.position.times = {0.0f};
        lift.position.values = {headUp};
        b->AddBoneTrack(lift);
        l.AddState("b", b);
        // Replaces the one-state controller that the rig's constructor set.
        rig.animator->SetController(controller);
    }

    // Declared before the rig, which is built from it: members are initialised in declaration
    // order. With steps of 0.25 s, four of them cover the 1 s fade.
    TestRuntime rt{0.25f};
    HumanoidRig rig{rt};
};

TEST_F(CrossFadeTest, BonesBlendAsQuaternionsAndAChannelOneSideLacksHoldsItsPlaceAtTheStart) {
    rt.Step();
    EXPECT_TRUE(math::ApproxEqual(rig.Bone("Spine")->LocalRotation(), math::Euler(0, 0, 170)));
    // Read before the trigger is set, as this is the pose the fade has to start from. From the
    // rig's rest height of 0.08, the halfway point to 0.3 would be 0.19.
    const Vec3 headAtStart = rig.Bone("Head")->LocalPosition();
    rig.animator->SetTrigger("go");
    rt.Step(2);  // half of the fade
    EXPECT_TRUE(rig.animator->IsInTransition(0));
    EXPECT_TRUE(math::ApproxEqual(rig.Bone("Spine")->LocalRotation(), math::Euler(0, 0, 180)));
    // "a" does not move the head: it blends from where it was when the fade began.
    EXPECT_LT(glm::length(rig.Bone("Head")->LocalPosition() - math::Lerp(headAtStart, Vec3(0, 0.3f, 0), 0.5f)), 1e-5f);
    // Completes the full second, after which the spine must match "b" alone.
    rt.Step(2);
    EXPECT_FALSE(rig.animator->IsInTransition(0));
    EXPECT_TRUE(math::ApproxEqual(rig.Bone("Spine")->LocalRotation(), math::Euler(0, 0, -170)));
}

TEST(BonePose, ALayerOverridesTheOnesBelowByItsWeight) {
    TestRuntime rt;
    HumanoidRig rig(rt);
    const std::string arm = HumanoidRig::Path("LeftUpperArm");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddLayer("Base").AddState("down", HoldClip("down", arm, math::Euler(0, 0, 80)));
    AnimatorLayer& top = controller->AddLayer("Wave");
    top.weight = 0.5f;
    top.AddState("up", HoldClip("up", arm, math::Euler(0, 0, -40)));
    rig.animator->SetController(controller);
    rt.Step();
    // Half of the way from 80 to -40 is 20. Adding the weighted layer on top instead would give 80
    // - 20 = 60.
    EXPECT_TRUE(math::ApproxEqual(rig.Bone("LeftUpperArm")->LocalRotation(), math::Euler(0, 0, 20)));
}

TEST(BonePose, ABoneTrackOutsideTheAnimatorIsIgnoredWithAWarning) {
    TestRuntime rt;
    // The rig has a "Hips" bone but no "Tail" under it, so the path leads nowhere.
    HumanoidRig rig(rt, HoldClip("stray", "Hips/Tail", math::Euler(0, 0, 10)));
    rt.Step();
    EXPECT_TRUE(
        rt.Log().Contains(log::Level::Warning, "clip 'stray' animates 'Hips/Tail', which is not below the animator"));
}

// ---- manual stepping ----

TEST(BonePose, ADisabledAnimatorHoldsItsPoseUnderManualStepsAndRunsNoIkPass) {
    TestRuntime rt;
    auto clip = std::make_shared<AnimationClip>("swing", 1.0f, true);
    BoneTrack swing;
    swing.path = HumanoidRig::Path("LeftUpperArm");
    swing.rotation.times = {0.0f, 1.0f};
    swing.rotation.values = {math::Euler(0, 0, 0), math::Euler(0, 0, 90)};
    clip->AddBoneTrack(swing);
    HumanoidRig rig(rt, clip);
    EXPECT_FALSE(rig.animator->IsInitialized());
    // The first manual step both initialises the animator and advances it: 0.25 s into a swing of
    // 90 degrees per second gives 22.5.
    rig.animator->Update(0.25f);
    EXPECT_TRUE(rig.animator->IsInitialized());
    EXPECT_TRUE(rig.animator->IsHuman());
    const Quat held = rig.Bone("LeftUpperArm")->LocalRotation();
    EXPECT_TRUE(math::ApproxEqual(held, math::Euler(0, 0, 22.5f)));
    // A baseline, so the later checks measure only the passes added after this point.
    const int passes = rig.probe->passes;

    rig.animator->SetEnabled(false);
    EXPECT_FALSE(rig.animator->IsInitialized());
    // If these steps counted, the clip would reach 0.75 s and the arm 67.5 degrees. The runtime's
    // own steps follow, so both ways of advancing are covered.
    for (int i = 0; i < 5; ++i) rig.animator->Update(0.1f);
    rt.Step(5);
    EXPECT_TRUE(math::ApproxEqual(rig.Bone("LeftUpperArm")->LocalRotation(), held));
    EXPECT_EQ(rig.probe->passes, passes);

    rig.animator->SetEnabled(true);
    rig.animator->Update(0.25f);
    EXPECT_EQ(rig.probe->passes, passes + 1);

    // One that keeps its state stays initialised while disabled (a frozen pose can still be waited on).
    rig.animator->SetKeepAnimatorStateOnDisable(true);
    rig.animator->SetEnabled(false);
    EXPECT_TRUE(rig.animator->IsInitialized());
    // Keeping state applies to disabling the component; deactivating the whole object still ends
    // initialisation.
    rig.root->SetActive(false);
    EXPECT_FALSE(rig.animator->IsInitialized());
}

TEST(BonePose, AnIkCallbackCannotStepItsOwnAnimator) {
    TestRuntime rt;
    HumanoidRig rig(rt);
    // The probe calls this from within the IK pass. Were the nested step to run, it would reach
    // the callback again and recurse, so a count of one pass shows it was refused.
    rig.probe->onIK = [](Animator& a) { a.Update(0.5f); };
    rt.Step();
    EXPECT_EQ(rig.probe->passes, 1);
    EXPECT_TRUE(rt.Log().Contains(log::Level::Warning, "Update called from inside its own step; ignored."));
}

// ---- the JSON form ----

TEST(BonePose, JsonBoneTracksAreReadAndABadChannelIsDroppedWhole) {
    // Each key is a row that starts with its time, followed by x, y, z and, for rotations, w. The
    // second and third bones each carry one faulty row after a good one.
    const auto j = nlohmann::json::parse(R"({
        "name": "wave", "loop": true,
        "bones": [
          {"path": "Hips/Spine", "rotation": [[0, 0, 0, 0, 1], [0.5, 0, 0, 1, 1]], "position": [[0, 0, 0.1, 0]]},
          {"path": "Hips", "interpolation": "step", "position": [[0, 0, 1, 0], [0.2, 0, 1]]},
          {"path": "Hips/Spine/Chest", "rotation": [[0.4, 0, 0, 0, 1], [0.1, 0, 0, 0, 1]]}
        ]})");
    data::ContentProblems problems;
    auto clip = AnimationClip::FromJson(j, &problems);
    ASSERT_TRUE(clip);
    // Fatal on failure, because the next line indexes the first track.
    ASSERT_EQ(clip->BoneTracks().size(), 1u);
    const BoneTrack& spine = clip->BoneTracks()[0];
    EXPECT_EQ(spine.path, "Hips/Spine");
    // The row holds z = 1 and w = 1, of length √2. Scaled to unit length both are about 0.707, a
    // half angle of 45 degrees and so a turn of 90 about z.
    EXPECT_TRUE(math::ApproxEqual(spine.rotation.values[1], math::AngleAxis(90, Vec3(0, 0, 1))));  // normalised
    // The JSON gives no length; 0.5 s is the last key time in the track that was kept.
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    // Compares texts and order exactly: a channel's problem comes before that of its track, and
    // the indices count entries in the JSON, not the tracks kept.
    EXPECT_EQ(problems.Texts(), (std::vector<std::string>{
                            "bones[1].position[1]: expected [time, 3 numbers]; channel dropped",
                            "bones[1]: no usable channel; track dropped",
                            "bones[2].rotation[1]: key times must not go down; channel dropped",
                            "bones[2]: no usable channel; track dropped",
                        }));
}

}  // namespace
}  // namespace engine

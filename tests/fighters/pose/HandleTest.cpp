// The doll's pose handles: selection and release, the return tween, attachment, the handle kinds' maths (chest
// lean, head turn, knee hint, rotate-mode goals) and the rig's IK pass.
#include <gtest/gtest.h>

#include <vector>

#include "PoseTestSupport.h"
#include "fighters/person/BaseHandItem.h"
#include "fighters/person/PersonMesh.h"
#include "gameconfig/WeaponSet.h"

namespace pose_test {
namespace {

namespace m = engine::math;

// Drives the doll's pose handles the way a user would and reads back what the handles, the rig and
// the animator make of it. DollHandles owns a PoseScene and brings it through Ready before a test
// body runs; from there a typical test grabs a handle with SetIsSelected, moves its transform,
// lets go and steps the runtime so that glides and IK passes take effect. HandGlideEnd reruns one
// glide with four ways of ending it. RigStart leaves Ready out, because its tests choose the IK
// weight and the person's start-pose flag before they call Init themselves.
class DollHandles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scene.model);
        // Ready dereferences the rig, so the pointers are checked first. A fatal failure in SetUp
        // makes gtest skip the test body, which may therefore use the scene without further null
        // checks.
        ASSERT_TRUE(scene.ik);
        ASSERT_TRUE(scene.Ready());
    }
    void Step(int frames = 1) { scene.rig.rt.Step(frames); }

    PoseScene scene;
};

TEST_F(DollHandles, TheRigListsItsNineHandlesInOrder) {
    std::vector<std::string> names;
    for (DummyController* d : scene.ik->DummyControllers()) names.push_back(d->Object().Name());
    // The vectors are compared element by element, so a changed order fails as well as a missing
    // handle. Stored-pose tests index into this order, where entry 3 is RightHand.
    EXPECT_EQ(names, (std::vector<std::string>{"Centre", "ChestRotation", "Head", "RightHand", "RightWeapon", "LeftHand",
                                               "LeftWeapon", "RightLeg", "LeftLeg"}));
    EXPECT_FALSE(scene.HandleNamed("Head")->IsActive()) << "the rig keeps the head handle off";
    EXPECT_TRUE(scene.HandleNamed("RightHand")->IsPoseState());
    EXPECT_EQ(scene.HandleNamed("RightHand")->Manager(), scene.manager);
}

TEST_F(DollHandles, ALimbReleasedNearItsStartStaysAndFartherAwayGlidesBackInHalfASecond) {
    DummyController* hand = scene.HandleNamed("RightHand");
    Step();
    const Vec3 home = hand->OriginDummyPosition();
    hand->SetIsSelected(true);
    hand->GetTransform().SetPosition(home + Vec3(0.05f, 0.05f, 0.0f));  // 0.07 away
    hand->SetIsSelected(false);
    EXPECT_FALSE(hand->IsReturning());

    hand->SetIsSelected(true);
    // This is sqrt(0.09 + 0.04) = 0.36 away, against 0.07 before, so the distance at which a limb
    // starts to glide lies somewhere between the two.
    hand->GetTransform().SetPosition(home + Vec3(0.3f, 0.2f, 0.0f));
    hand->SetIsSelected(false);
    EXPECT_TRUE(hand->IsReturning());
    // Two steps of 0.25 s make up the half second: the flag must still be set after the first and
    // be cleared by the second.
    scene.rig.rt.StepWith(0.25f);
    EXPECT_TRUE(hand->IsReturning());
    scene.rig.rt.StepWith(0.25f);
    EXPECT_FALSE(hand->IsReturning());
    // The origin is read again here instead of using home, since the bone has moved during the
    // glide and the handle ends at the bone's present place.
    EXPECT_LT(m::Distance(hand->GetTransform().Position(), hand->OriginDummyPosition()), 0.05f)
        << "on its bone again (which the IK has moved meanwhile)";
}

TEST_F(DollHandles, BodyAndHeadHandlesStayWhereReleased) {
    for (const char* name : {"Centre", "Head"}) {
        DummyController* handle = scene.HandleNamed(name);
        handle->SetIsSelected(true);
        // The target is taken from where the handle is now, so the release happens about 0.22 away
        // from its start for both handles.
        const Vec3 to = handle->GetTransform().Position() + Vec3(0.2f, -0.1f, 0.0f);
        handle->GetTransform().SetPosition(to);
        handle->SetIsSelected(false);
        EXPECT_FALSE(handle->IsReturning()) << name;
    }
}

TEST_F(DollHandles, ANewGrabStopsTheGlideAndOnlyTheLatestGlideEnds) {
    DummyController* hand = scene.HandleNamed("RightHand");
    const Vec3 away = hand->OriginDummyPosition() + Vec3(0.3f, 0.2f, 0.0f);
    hand->SetIsSelected(true);
    hand->GetTransform().SetPosition(away);
    hand->SetIsSelected(false);
    scene.rig.rt.StepWith(0.1f);
    hand->SetIsSelected(true);  // grabbed again mid-glide
    EXPECT_FALSE(hand->IsReturning());
    // The position is copied before the step; any pull from the interrupted glide during the next
    // 0.1 s would show as a difference.
    const Vec3 held = hand->GetTransform().Position();
    scene.rig.rt.StepWith(0.1f);
    EXPECT_TRUE(m::Approximately(hand->GetTransform().Position(), held)) << "no glide pulls the held handle";
    hand->GetTransform().SetPosition(away);
    hand->SetIsSelected(false);
    EXPECT_TRUE(hand->IsReturning());
    // Nine steps of 0.05 s are 0.45 s into the second glide but 0.65 s after the first release. An
    // end left over from the first glide would have fallen due at 0.5 s and cleared the flag too
    // early; the tenth step completes the second glide.
    scene.rig.rt.StepWith(0.05f, 9);
    EXPECT_TRUE(hand->IsReturning()) << "the second glide runs its full half second";
    scene.rig.rt.StepWith(0.05f);
    EXPECT_FALSE(hand->IsReturning());
}

// While a hand glides back its weapon grip waits under the hand's parent; however the glide ends, the grip is
// under the hand again, so it goes where the hand goes next.
enum class GlideEnd { Completed, GrabbedAgain, CentreGrabbed, SwitchedOff };
// The name serves twice: as the printed value in failure messages and as the suffix of the
// generated test name.
struct GlideEndCase {
    const char* name;
    GlideEnd end;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GlideEndCase; without it a failure would print the struct's raw bytes.
void PrintTo(const GlideEndCase& c, std::ostream* os) { *os << c.name; }

class HandGlideEnd : public DollHandles, public ::testing::WithParamInterface<GlideEndCase> {};

TEST_P(HandGlideEnd, PutsTheWeaponGripBackUnderTheHand) {
    auto* hand = scene.HandleNamed<HandIKDummy>("RightHand");
    AvatarIKDummy* grip = hand->WeaponDummy();
    ASSERT_TRUE(grip);
    hand->SetIsSelected(true);
    hand->GetTransform().SetPosition(hand->OriginDummyPosition() + Vec3(0.3f, 0.2f, 0.0f));
    hand->SetIsSelected(false);
    ASSERT_TRUE(hand->IsReturning());
    EXPECT_EQ(grip->GetTransform().Parent(), hand->GetTransform().Parent()) << "the grip stays put meanwhile";
    // One step of 0.1 s puts the hand in the middle of its glide, so that the last three cases
    // interrupt it and do not meet a finished one.
    scene.rig.rt.StepWith(0.1f);
    switch (GetParam().end) {
        // Five more steps of 0.1 s bring the total to 0.6 s, past the half second a glide takes.
        case GlideEnd::Completed: scene.rig.rt.StepWith(0.1f, 5); break;
        case GlideEnd::GrabbedAgain: hand->SetIsSelected(true); break;
        case GlideEnd::CentreGrabbed: scene.HandleNamed("Centre")->SetIsSelected(true); break;
        case GlideEnd::SwitchedOff: hand->SetDummyActive(false); break;
    }
    EXPECT_FALSE(hand->IsReturning());
    EXPECT_EQ(grip->GetTransform().Parent(), &hand->GetTransform());
    // The world offset is taken before the hand moves, and no frame is stepped afterwards, so the
    // transform hierarchy alone must carry the grip. A grip left under the hand's parent would
    // stay behind by the length of the move, about 0.14.
    const Vec3 offset = grip->GetTransform().Position() - hand->GetTransform().Position();
    hand->GetTransform().SetPosition(hand->GetTransform().Position() + Vec3(-0.1f, 0.1f, 0.0f));
    EXPECT_LT(m::Distance(grip->GetTransform().Position() - hand->GetTransform().Position(), offset), 1e-4f)
        << "the grip moves with the hand";
}

INSTANTIATE_TEST_SUITE_P(Ends, HandGlideEnd,
                         ::testing::Values(GlideEndCase{"Completed", GlideEnd::Completed},
                                           GlideEndCase{"GrabbedAgain", GlideEnd::GrabbedAgain},
                                           GlideEndCase{"CentreGrabbed", GlideEnd::CentreGrabbed},
                                           GlideEndCase{"SwitchedOff", GlideEnd::SwitchedOff}),
                         [](const auto& info) { return std::string(info.param.name); });

// The glide is cut at 0.2 s of its 0.5 s, then another 0.5 s passes. A glide that still ran in the
// background would have time to reach its end and move the handle away from the place where it
// stopped.
TEST_F(DollHandles, SwitchingAHandleOffDuringItsGlideStopsItWhereItIs) {
    DummyController* hand = scene.HandleNamed("LeftHand");
    hand->SetIsSelected(true);
    hand->GetTransform().SetPosition(hand->OriginDummyPosition() + Vec3(-0.3f, 0.2f, 0.0f));
    hand->SetIsSelected(false);
    scene.rig.rt.StepWith(0.2f);
    hand->SetDummyActive(false);
    const Vec3 stopped = hand->GetTransform().Position();
    scene.rig.rt.StepWith(0.5f);
    EXPECT_FALSE(hand->IsReturning());
    EXPECT_FALSE(hand->HandleCollider()->Enabled());
    EXPECT_TRUE(m::Approximately(hand->GetTransform().Position(), stopped));
}

TEST_F(DollHandles, TheSelectionSignalComesBeforeTheFlagChanges) {
    DummyController* hand = scene.HandleNamed("RightHand");
    // A listener can thus still ask the handle for its old state while the signal tells it the new
    // one: selecting records (true, false) and releasing records (false, true).
    std::vector<std::pair<bool, bool>> seen;  // (isSelect, the handle's flag then)
    auto token = scene.rig.Bus().Subscribe<DummySignalData>([&](const DummySignalData& d) {
        if (d.dummyController == hand) seen.emplace_back(d.isSelect, hand->IsSelected());
    });
    hand->SetIsSelected(true);
    hand->SetIsSelected(false);
    // The callback holds references to locals of this test, so it is taken off the bus before they
    // go out of scope.
    scene.rig.Bus().Unsubscribe(token);
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
}

TEST_F(DollHandles, AHandAttachedToTheOtherHandIgnoresSelectionAndItsWeaponGripFollowsTheOtherGrip) {
    auto* right = scene.HandleNamed<HandIKDummy>("RightHand");
    auto* left = scene.HandleNamed<HandIKDummy>("LeftHand");
    right->AttachTo(&left->GetTransform());
    EXPECT_FALSE(right->IsActive());
    EXPECT_FALSE(right->WeaponDummy()->IsActive());
    EXPECT_TRUE(right->WeaponDummy()->IsAttached());
    // The count takes signals from whichever handle sends them, without a filter, so zero also
    // rules out one passed on to the left hand.
    int signals = 0;
    auto token = scene.rig.Bus().Subscribe<DummySignalData>([&](const DummySignalData&) { ++signals; });
    right->SetIsSelected(true);
    right->SetIsSelected(false);
    scene.rig.Bus().Unsubscribe(token);
    EXPECT_EQ(signals, 0);
    EXPECT_FALSE(right->IsReturning());
    // Detaching must undo what attaching did to both the hand and its grip: the two become active
    // again and the grip is no longer attached.
    right->TryDisableAttach();
    EXPECT_TRUE(right->IsActive());
    EXPECT_TRUE(right->WeaponDummy()->IsActive());
    EXPECT_FALSE(right->WeaponDummy()->IsAttached());
}

TEST_F(DollHandles, ReleasingTheCentreReturnsItsFollowersToItsParentWithoutMovingThem) {
    auto* centre = scene.HandleNamed<CenterDummy>("Centre");
    DummyController* hand = scene.HandleNamed("RightHand");
    // The parent has to be noted before the grab, because selecting the centre hangs the hand
    // under the centre's own transform.
    engine::Transform* parent = centre->GetTransform().Parent();
    centre->SetIsSelected(true);
    EXPECT_EQ(hand->GetTransform().Parent(), &centre->GetTransform());
    EXPECT_TRUE(scene.ik->CenterSelected());
    centre->GetTransform().SetPosition(centre->GetTransform().Position() + Vec3(0.1f, -0.1f, 0.0f));
    // This is the world position after the centre has carried the hand along. The release changes
    // the parent, so the hand's local position must be recomputed for the world position to stay
    // the same.
    const Vec3 carried = hand->GetTransform().Position();
    centre->SetIsSelected(false);
    EXPECT_EQ(hand->GetTransform().Parent(), parent);
    EXPECT_TRUE(m::Approximately(hand->GetTransform().Position(), carried));
    EXPECT_FALSE(scene.ik->CenterSelected());
}

TEST_F(DollHandles, TheHeadOffsetTurnsInThePlaneAndKeepsItsLength) {
    DummyController* head = scene.HandleNamed("Head");
    const Vec3 start = head->FromBoneOffset();  // captured when the driver took the rig
    const float length = m::Magnitude(start);
    ASSERT_GT(length, 0.1f);
    // The expected offset is the start offset flattened into the xy plane and stretched back to
    // its full length. A start of (0, 0.3, 0.4) has length 0.5 and gives (0, 0.5, 0).
    const Vec3 along = m::Normalized(Vec3(start.x, start.y, 0.0f)) * length;
    head->SetBoneOffsetRotation(0.0f);
    EXPECT_LT(m::Distance(head->FromBoneOffset(), along), 1e-4f) << "angle 0 points along the start offset";
    // A positive angle turns anticlockwise about z, so an offset pointing straight up at angle 0
    // points to -x at 90.
    head->SetBoneOffsetRotation(90.0f);
    EXPECT_LT(m::Distance(head->FromBoneOffset(), m::Euler(0.0f, 0.0f, 90.0f) * along), 1e-4f)
        << "+90 turns it a quarter about z";
    EXPECT_NEAR(m::Magnitude(head->FromBoneOffset()), length, 1e-4f);
    head->SetIsSelected(true);
    const Vec3 held = head->FromBoneOffset();
    head->SetBoneOffsetRotation(45.0f);
    EXPECT_TRUE(m::Approximately(head->FromBoneOffset(), held)) << "a selected handle keeps its offset";
    head->SetIsSelected(false);
}

TEST_F(DollHandles, DraggingTheChestForwardLeansTheBodyAndTurnsTheHead) {
    auto* chest = scene.HandleNamed<ChestRotationDummy>("ChestRotation");
    DummyController* head = scene.HandleNamed("Head");
    scene.ik->SetIKWeight(1.0f);
    Step(2);  // the first passes store the body centre
    engine::Animator* animator = scene.ik->Animator();
    const Vec3 centre = animator->BodyPosition();
    // Both reference positions are copied before the drag, as the later frames move the same
    // bones.
    const Vec3 headBefore = animator->GetBoneTransform(engine::HumanBone::Head)->Position();
    for (DummyController* d : scene.ik->DummyControllers()) d->SetIsPoseState(false);  // no smoothing
    chest->SetIsSelected(true);
    // The z term cancels the centre's z, so the handle keeps its own depth and moves in the pose
    // plane alone. Equal steps of 0.4 in x and y put it at atan(0.4 / 0.4) = 45 degrees from
    // straight up, and turning towards +x counts as negative.
    chest->GetTransform().SetPosition(centre + Vec3(0.4f, 0.4f, chest->GetTransform().Position().z - centre.z));
    Step(3);
    EXPECT_NEAR(chest->TotalAngle(), -45.0f, 1.0f) << "45 degrees forward of straight up, facing +x";
    const Vec3 headAfter = animator->GetBoneTransform(engine::HumanBone::Head)->Position();
    EXPECT_GT(headAfter.x, headBefore.x + 0.1f) << "the head bone leans forward with the body";
    EXPECT_LT(headAfter.y, headBefore.y);
    EXPECT_GT(head->FromBoneOffset().x, 0.1f) << "the head handle turns forward with the chest";
}

TEST_F(DollHandles, BelowFullWeightTheLookTargetKeepsItsOffsetFromTheHeadHandle) {
    auto* head = scene.HandleNamed<HeadDummy>("Head");
    scene.ik->SetIKWeight(0.5f);
    Step();
    const Vec3 offset = head->TargetLookPosition() - head->GetTransform().Position();
    // With the weight at 0.5, moving the handle must shift the look target by the same vector,
    // which leaves their difference unchanged after the next frame.
    head->GetTransform().SetPosition(head->GetTransform().Position() + Vec3(0.3f, 0.1f, 0.0f));
    Step();
    EXPECT_TRUE(m::Approximately(head->TargetLookPosition() - head->GetTransform().Position(), offset));
}

TEST_F(DollHandles, TheKneeHintLiesOneUnitBesideTheLegLineAndFlipsWhenInverse) {
    auto* leg = scene.HandleNamed<LegDummy>("RightLeg");
    leg->GetTransform().SetPosition(Vec3(0.0f, 0.1f, leg->GetTransform().Position().z));
    scene.ik->SetIsFollowByBone(false);
    Step(3);  // the centre handle (which carries the top point) has turned with the body by now
    // The top point is looked up by its path under the model and read after the three frames,
    // since it hangs under the centre handle and turns with it.
    const Vec3 top = scene.model->GetTransform().Find("Dummies/Centre/RightLegTop")->Position();
    const Vec3 bottom = leg->GetTransform().Position();
    const Vec3 middle = (top + bottom) * 0.5f;
    const Vec3 h = (top - bottom) * 0.5f;
    // Swapping the half-vector's components and negating one gives a perpendicular in the pose
    // plane. With top (0, 0.9) and bottom (0, 0.1), h is (0, 0.4) and side is (1, 0), so the hint
    // lies at (1, 0.5).
    const Vec3 side = m::Normalized(Vec3(h.y, -h.x, 0.0f));
    Step();
    // The idle animation moves the hips a little from frame to frame.
    EXPECT_LT(m::Distance(leg->KneePosition(), middle + side), 0.01f);
    EXPECT_GT(leg->KneePosition().x, middle.x + 0.9f) << "forward of a leg standing upright, facing +x";
    // Inverting changes the sign of the side vector while the middle stays, so the knee hint jumps
    // to the mirrored place behind the leg.
    leg->SetHintsInverse(true);
    Step();
    EXPECT_LT(m::Distance(leg->KneePosition(), middle - side), 0.01f);
}

TEST_F(DollHandles, ARotateGoalAlongZKeepsItsPreviousRotationAndOffset) {
    auto* weapon = scene.HandleNamed<AvatarIKDummy>("RightWeapon");
    weapon->SetIsPoseState(false);
    Step();
    const engine::Quat before = weapon->TargetRotation();
    const Vec3 offset = weapon->FromBoneOffset();
    const Vec3 bone = weapon->Position();
    // Seen in the pose plane, a shift along z has no direction, so there is no angle to derive
    // from it. The previous rotation and offset must survive such a call.
    weapon->GetTransform().SetPosition(bone + Vec3(0.0f, 0.0f, 0.2f));
    // The calculation is called directly, with no frame in between, so animation cannot alter the
    // bone position the goal was built from.
    weapon->CalculateTargetRotation();
    EXPECT_TRUE(m::ApproxEqual(weapon->TargetRotation(), before));
    EXPECT_TRUE(m::Approximately(weapon->FromBoneOffset(), offset));
    weapon->GetTransform().SetPosition(bone + Vec3(0.2f, 0.0f, 0.0f));
    weapon->CalculateTargetRotation();
    EXPECT_NEAR(weapon->CurrentAngle(), -90.0f, 1e-3f) << "pointing +x is a quarter turn clockwise from up";
    // The order of the product matters: the Euler offset acts within the frame of the look
    // rotation. Swapped, it would turn about the world axes and give another grip.
    EXPECT_TRUE(m::ApproxEqual(weapon->TargetRotation(),
                               m::LookRotation(Vec3(1.0f, 0.0f, 0.0f)) * m::Euler(weapon->RotationEulerOffset())))
        << "the look rotation, then the grip's offset";
}

// Counts the IK passes of the animator it sits beside.
class PassCounter final : public engine::Component, public engine::IAnimatorIK {
public:
    // The layer argument is ignored, so the count goes up once per callback whatever layer it is
    // for.
    void OnAnimatorIK(int) override { ++passes; }
    int passes = 0;
};

TEST_F(DollHandles, TheRigStepsTheAnimatorOnlyOnFramesWithoutAnIKPass) {
    auto* counter = scene.model->AddComponent<PassCounter>();
    Step();
    // Counts are compared as differences from a baseline taken after a first frame, so passes made
    // during set-up do not matter.
    const int start = counter->passes;
    Step(10);
    EXPECT_EQ(counter->passes - start, 10) << "one pass a frame: the animator's own";
    scene.ik->Animator()->SetEnabled(false);
    const int disabled = counter->passes;
    Step(3);
    EXPECT_EQ(counter->passes, disabled) << "a disabled animator is not stepped, by the rig either";
    scene.ik->Animator()->SetEnabled(true);
    const int before = counter->passes;
    // Five frames give five passes of the animator's own, and one extra comes from the rig, which
    // has just seen frames without a pass; hence 6.
    Step(5);
    EXPECT_EQ(counter->passes - before, 6) << "after frames without a pass the rig steps it once itself";
}

TEST_F(DollHandles, TheHandsReachTheirHandlesAtFullWeightAndStayAnimatedAtZero) {
    DummyController* hand = scene.HandleNamed("RightHand");
    scene.ik->SetIsFollowByBone(false);
    for (DummyController* d : scene.ik->DummyControllers()) d->SetIsPoseState(false);
    // The goal keeps the handle's own z, so the arm is asked to move within the pose plane and the
    // point stays in reach.
    const Vec3 goal = Vec3(0.35f, 0.95f, hand->GetTransform().Position().z);
    hand->GetTransform().SetPosition(goal);
    scene.ik->SetIKWeight(1.0f);
    Step(2);
    engine::Transform* bone = scene.ik->Animator()->GetBoneTransform(engine::HumanBone::RightHand);
    EXPECT_LT(m::Distance(bone->Position(), goal), 0.02f);
    scene.ik->SetIKWeight(0.0f);
    Step(2);
    // The handle is left at the goal; the bone being more than 0.1 away shows that at weight zero
    // the animation, not the handle, places the hand.
    EXPECT_GT(m::Distance(bone->Position(), goal), 0.1f);
}

class RigStart : public ::testing::Test {
protected:
    PoseScene scene;
};

TEST_F(RigStart, AtFullWeightTheRigNeverPlaysIdleActions) {
    ASSERT_TRUE(scene.ik);
    // The weight is set before Init, so the rig starts up at full weight. The person still asks
    // for its start pose, which leaves the weight as the reason for not playing it.
    scene.ik->SetIKWeight(1.0f);
    scene.ik->Init(scene.person);
    scene.rig.rt.Step(30);
    EXPECT_FALSE(scene.ik->Animator()->IsInState(0, "idle_actions"));
}

TEST_F(RigStart, BelowFullWeightAPersonThatNeedsItsStartPosePlaysIdleActions) {
    ASSERT_TRUE(scene.ik);
    scene.ik->SetIKWeight(0.0f);
    scene.ik->Init(scene.person);
    // The state may take some frames to be entered, so the test waits for up to 60 of them instead
    // of checking at a fixed one.
    EXPECT_TRUE(scene.rig.rt.StepUntil([&] { return scene.ik->Animator()->IsInState(0, "idle_actions"); }, 60));
}

TEST_F(RigStart, APersonWithoutTheStartPoseKeepsItsAnimation) {
    ASSERT_TRUE(scene.ik);
    // Weight and set-up match the previous test, so this flag alone decides that idle_actions is
    // not entered within 30 frames.
    scene.person->needStartPose = false;
    scene.ik->SetIKWeight(0.0f);
    scene.ik->Init(scene.person);
    scene.rig.rt.Step(30);
    EXPECT_FALSE(scene.ik->Animator()->IsInState(0, "idle_actions"));
}

TEST_F(RigStart, GlidingToTheDefaultPlacesEndsAtWeightZero) {
    ASSERT_TRUE(scene.ik);
    scene.rig.rt.Step();
    DummyController* hand = scene.HandleNamed("RightHand");
    const Vec3 start = hand->GetTransform().LocalPosition();
    hand->GetTransform().SetLocalPosition(start + Vec3(0.2f, 0.1f, 0.0f));
    // The hand has been moved by about 0.22 from its default place. During the way back the weight
    // reads 1, and it has dropped to 0 once 0.3 s have passed in total.
    scene.ik->SetDefaultDummyPosition();
    scene.rig.rt.StepWith(0.1f);
    EXPECT_FLOAT_EQ(scene.ik->IKWeight(), 1.0f);
    scene.rig.rt.StepWith(0.1f, 2);
    EXPECT_FLOAT_EQ(scene.ik->IKWeight(), 0.0f);
    EXPECT_TRUE(m::Approximately(hand->GetTransform().LocalPosition(), start));
}

// A held weapon's blade runs along its local +x, out of the hand. The weapon grip aims the hand in the pose plane,
// so the blade must follow the grip: pointing it forward, up or back turns the blade there, in both hands.
// (Across the plane, a blade would only pass beside the fighters it runs at.)
TEST_F(DollHandles, AHeldWeaponPointsWhereItsGripPoints) {
    auto* set = scene.Load<Configs::WeaponSet>("Fighters/WeaponSets/Nails_Long_Pair");
    ASSERT_TRUE(set);
    Fighters::PersonMesh* mesh = scene.model->GetComponent<Fighters::PersonMesh>();
    ASSERT_TRUE(mesh);
    ASSERT_TRUE(scene.rig.PlaceAndWait(*mesh, *set));
    const std::vector<BaseHandItem*> items = mesh->PersonHandItems();
    ASSERT_EQ(items.size(), 2u);
    // The pairing relies on the order of PersonHandItems: the right hand's item comes first, then
    // the left hand's.
    const std::pair<const char*, BaseHandItem*> grips[] = {{"RightWeapon", items[0]}, {"LeftWeapon", items[1]}};
    // The aims are unit vectors, the last one because 0.36 + 0.64 = 1, so the dot product below is
    // a plain cosine. With the doll facing +x, the last aim points up and back.
    for (const Vec3 aim : {Vec3(1.0f, 0.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f), Vec3(-0.6f, 0.8f, 0.0f)}) {
        for (const auto& [name, item] : grips) {
            auto* grip = scene.HandleNamed<AvatarIKDummy>(name);
            ASSERT_TRUE(grip);
            grip->GetTransform().SetPosition(grip->Position() + aim * 0.2f);
        }
        // Pose state is left on here, unlike in the tests that switch smoothing off, so the grips
        // get 30 frames to settle.
        Step(30);
        for (const auto& [name, item] : grips) {
            const Vec3 blade = item->GetTransform().Rotation() * Vec3(1.0f, 0.0f, 0.0f);
            // A cosine above 0.9 allows the blade to stray up to about 26 degrees from the aim.
            EXPECT_GT(m::Dot(blade, aim), 0.9f) << name << " aimed at (" << aim.x << ", " << aim.y << ")";
        }
    }
}

}  // namespace
}  // namespace pose_test

/*
 * Drives a fighter's runs, jumps, turns, winner's finish and pose-weight changes on a simulated
 * clock, and checks where it ends up, when, and which callbacks and animator triggers result. The
 * fixture owns the rig and fixes the frame length; its helper places a fighter and then hands it
 * an end point through Init. Speeds, angles and jump values go into the rig's shared person
 * configuration before the action that uses them. Nothing moves until a test steps the rig, so
 * results are read after stepping, with tolerances for the length of a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FightersTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "fighters/pose/IKController.h"

namespace fighters_test {
namespace {

using engine::Vec3;

class MovementTest : public ::testing::Test {
protected:
    // Twenty frames make a second, so Step(10) is half a second. The time tolerances in the tests
    // below rest on this value.
    MovementTest() { rig.rt.SetFrameDelta(0.05f); }

    /// A fighter at `at` whose end point stands at `end`.
    TestFighter* Fighter(const Vec3& at, const Vec3& end, PersonMesh* mesh = nullptr) {
        TestFighter* fighter = rig.FighterFor(mesh);
        // The fighter is placed before Init, so that Init finds it at its starting place.
        fighter->GetTransform().SetPosition(at);
        engine::SceneObject* endPoint = rig.rt.Create("End");
        endPoint->GetTransform().SetPosition(end);
        fighter->Init(endPoint);
        return fighter;
    }

    FightersRig rig;
};

// arrival is the end point plus oxOffset on x, plus offsetOy on y if there are move points.
// seconds ignores the shift: from 0 to -2 at speed 1 takes 2 seconds, although a shift of -1 makes
// the fighter arrive at -3.
struct RunCase {
    const char* name;
    Vec3 start;
    Vec3 end;
    float oxOffset;
    std::vector<Vec3> movePoints;
    float offsetOy;
    float speed;
    Vec3 arrival;
    float seconds;  ///< |end x - start x| / speed
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class RunTest : public MovementTest, public ::testing::WithParamInterface<RunCase> {};

// The run reaches the end point (shifted along x, raised only after move points) after |dx| / speed seconds,
// calling back on every update and once at the end.
TEST_P(RunTest, ArrivesOnTimeAtItsEndPoint) {
    const RunCase& c = GetParam();
    rig.personConfig.SetForwardRawSpeed(c.speed);
    TestFighter* fighter = Fighter(c.start, c.end);
    fighter->Movement()->SetEndMoveOxOffset(c.oxOffset);
    int updates = 0;
    int completes = 0;
    // Negative until the run completes, so it cannot be mistaken for an arrival after 0 seconds.
    float completedAt = -1.0f;
    const double t0 = rig.rt.Time().Time();
    fighter->StartMove([&] { ++updates; },
                       [&] {
                           ++completes;
                           completedAt = static_cast<float>(rig.rt.Time().Time() - t0);
                       },
                       c.offsetOy, c.movePoints);
    // Holds even for the row that takes no time: the run is still under way when StartMove
    // returns, and its completion comes in a later step.
    ASSERT_TRUE(fighter->Movement()->IsMoving());
    // 400 frames are 20 seconds, ten times the longest run of the table, so a run that never
    // completes fails here and does not hang.
    ASSERT_TRUE(rig.rt.StepUntil([&] { return completes > 0; }, 400));
    // A completion is noticed only on a frame, so it may be up to one frame of 0.05 off; the extra
    // 0.001 absorbs rounding.
    EXPECT_NEAR(completedAt, c.seconds, 0.051f);
    // The further steps would bring out a second completion, and they let the finished run be
    // cleared before IsMoving is read.
    rig.rt.Step(3);
    EXPECT_EQ(completes, 1);
    EXPECT_GE(updates, static_cast<int>(c.seconds / 0.05f));
    EXPECT_FALSE(fighter->Movement()->IsMoving()) << "the finished run is cleared";
    const Vec3 at = fighter->GetTransform().Position();
    EXPECT_NEAR(at.x, c.arrival.x, 1e-4f);
    EXPECT_NEAR(at.y, c.arrival.y, 1e-4f);
    EXPECT_NEAR(at.z, c.arrival.z, 1e-4f);
}

// The second row arrives at 4 + 0.5 = 4.5 and stays at y 0, since its raise of 1 has no move
// points to go with. The third covers 6 units of x at speed 3, so 2 seconds, and ends raised at
// 0.5; the detour through its points costs no extra time.
INSTANTIATE_TEST_SUITE_P(
    Runs, RunTest,
    ::testing::Values(
        RunCase{"StraightToTheEnd", {0, 0, 0}, {4, 0, 2}, 0.0f, {}, 0.0f, 2.0f, {4, 0, 2}, 2.0f},
        RunCase{"NoMovePointsIgnoresTheRaise", {0, 0, 0}, {4, 0, 0}, 0.5f, {}, 1.0f, 2.0f, {4.5f, 0, 0}, 2.0f},
        RunCase{"MovePointsThenTheRaisedEnd", {-3, 0, 0}, {3, 0, 0}, 0.0f, {{-1, 1, 0}, {1, 1, 0}}, 0.5f, 3.0f,
                {3, 0.5f, 0}, 2.0f},
        RunCase{"TheShiftIsNotTimed", {0, 0, 0}, {-2, 0, 0}, -1.0f, {}, 0.0f, 1.0f, {-3, 0, 0}, 2.0f},
        RunCase{"AlreadyAtTheEndsXTakesNoTime", {2, 0, 0}, {2, 0, 5}, 0.0f, {}, 0.0f, 2.0f, {2, 0, 5}, 0.0f}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

TEST_F(MovementTest, ARunWithoutSpeedArrivesAtOnceWithAWarning) {
    rig.personConfig.SetForwardRawSpeed(0.0f);
    TestFighter* fighter = Fighter({0, 0, 0}, {5, 0, 0});
    bool done = false;
    // Time is distance over speed, which has no value at speed 0; the run is finished in a single
    // step instead. The update callback may be null.
    fighter->StartMove(nullptr, [&] { done = true; }, 0.0f, {});
    rig.rt.Step();
    EXPECT_TRUE(done);
    EXPECT_EQ(fighter->GetTransform().Position(), Vec3(5, 0, 0));
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Warning, "the run speed is 0.000000; the run arrives at once"));
}

TEST_F(MovementTest, StoppingLeavesTheFighterWhereItIsWithoutTheCompletion) {
    TestFighter* fighter = Fighter({0, 0, 0}, {4, 0, 0});
    bool done = false;
    fighter->StartMove(nullptr, [&] { done = true; }, 0.0f, {});
    rig.rt.Step(10);
    fighter->Movement()->StopMoving();
    const Vec3 at = fighter->GetTransform().Position();
    rig.rt.Step(60);
    EXPECT_FALSE(done);
    EXPECT_EQ(fighter->GetTransform().Position(), at);
    // Proves that the run had really begun before it was stopped; a fighter that never left 0
    // would pass the other checks.
    EXPECT_GT(at.x, 0.5f);
}

TEST_F(MovementTest, AFighterThatCannotMoveNeverRunsNorJumpsNorCallsBack) {
    TestFighter* fighter = Fighter({0, 0, 0}, {4, 0, 0});
    // The flag gates both StartMove and Jump. A refused action also drops its callback, so a
    // caller must not wait for a completion from such a fighter.
    fighter->m_isMove = false;
    bool called = false;
    fighter->StartMove(nullptr, [&] { called = true; }, 0.0f, {});
    fighter->ResetJumpPoint(Vec3(0.0f));
    fighter->Jump(false, false, 0.0f, [&] { called = true; });
    rig.rt.Step(60);
    EXPECT_FALSE(called);
    EXPECT_FALSE(fighter->IsLanding());
    EXPECT_EQ(fighter->GetTransform().Position(), Vec3(0, 0, 0));
}

TEST_F(MovementTest, AZeroJumpPointIsTheFightersOwnPlaceMirroredInX) {
    TestFighter* fighter = Fighter({2, 0, 5}, {0, 0, 0});
    // The zero vector stands for no point given, so (2, 0, 5) becomes (-2, 0, 5). The origin
    // itself therefore cannot be set as a jump point this way.
    fighter->ResetJumpPoint(Vec3(0.0f));
    EXPECT_EQ(fighter->JumpPoint(), Vec3(-2, 0, 5));
    fighter->ResetJumpPoint(Vec3(1, 2, 3));
    EXPECT_EQ(fighter->JumpPoint(), Vec3(1, 2, 3));
}

// The jump lands on the jump point shifted outwards by (offset - the fighter's own x shift), high in the middle.
TEST_F(MovementTest, TheJumpLandsBesideTheJumpPointAndCallsBackAfterLanding) {
    rig.personConfig.m_jumpForce = 1.5f;
    rig.personConfig.m_jumpDuration = 1.0f;
    TestFighter* fighter = Fighter({2, 0, 5}, {0, 0, 0});
    fighter->Movement()->SetEndMoveOxOffset(0.5f);
    fighter->ResetJumpPoint(Vec3(0.0f));
    bool landed = false;
    fighter->Jump(false, false, 1.0f, [&] {
        landed = true;
        // The order matters to a caller that starts its next action from the callback and asks
        // there whether the fighter is still landing.
        EXPECT_FALSE(fighter->IsLanding()) << "landed before the callback";
    });
    EXPECT_TRUE(fighter->IsLanding());
    // Half of the jump's duration of 1 second, where the height reaches the jump force of 1.5. The
    // next 0.6 seconds carry it past the landing.
    rig.rt.StepSeconds(0.5);
    EXPECT_NEAR(fighter->GetTransform().Position().y, 1.5f, 0.05f);
    rig.rt.StepSeconds(0.6);
    EXPECT_TRUE(landed);
    const Vec3 at = fighter->GetTransform().Position();
    EXPECT_NEAR(at.x, -2.5f, 1e-4f);  // -2 + sign(-2) * (1 - 0.5)
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
    EXPECT_NEAR(at.z, 5.0f, 1e-4f);
}

TEST_F(MovementTest, ASecondTurnWhileOneRunsIsIgnored) {
    TestFighter* fighter = Fighter({0, 0, 0}, {0, 0, 0});
    fighter->GetTransform().SetEulerAngles(Vec3(0, 90, 0));  // facing +x
    fighter->Movement()->Rotate(90.0f, 0.5f, engine::Ease::Linear);
    // Ignored and not queued: 90 + 90 gives 180, while a second turn carried out later would end
    // at 270.
    fighter->Movement()->Rotate(90.0f, 0.5f, engine::Ease::Linear);
    rig.rt.StepSeconds(1.0);
    EXPECT_FALSE(fighter->Movement()->IsRotating());
    EXPECT_NEAR(fighter->GetTransform().EulerAngles().y, 180.0f, 1e-2f);
    fighter->GetTransform().SetEulerAngles(Vec3(0, 270, 0));  // facing -x: the turn goes the other way
    // From 270 the same call turns by -90, so both facings end at 180.
    fighter->Movement()->Rotate(90.0f, 0.5f, engine::Ease::Linear);
    rig.rt.StepSeconds(1.0);
    EXPECT_NEAR(fighter->GetTransform().EulerAngles().y, 180.0f, 1e-2f);
}

// ---- the winner's finish ----

/// A model whose play animator knows the person triggers and whose rig starts fully posed.
PersonMesh* AnimatedPerson(FightersRig& rig) {
    PersonMesh* mesh = rig.BuildPerson({});
    // The parts are added while the object is inactive, so they first become active with the
    // animator's controller and the model's fields already set.
    mesh->Object().SetActive(false);
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const char* t : {"pose", "run", "dance", "jump", "sit", "idle_actions"})
        controller->parameters.push_back(engine::AnimatorParameter::Trigger(t));
    // A single state without transitions: nothing consumes a trigger, so a test can still read it
    // with GetBool after it was set.
    controller->AddLayer("Base Layer").AddState("idle");
    auto* animator = mesh->Object().AddComponent<engine::Animator>();
    animator->SetController(controller);
    mesh->m_playModelAnimator = animator;
    mesh->m_controller = mesh->Object().AddComponent<Fighters::IKController>();
    mesh->Object().SetActive(true);
    return mesh;
}

// dances needs a flat platform and the request; jumps needs a tilted one and a fighter that can
// move. Only the dance brings a turn, of 90 degrees.
struct WinnerCase {
    const char* name;
    float platformAngle;
    bool isPlayDance;
    bool canMove;
    bool dances;
    bool jumps;
    float turn;  ///< degrees of yaw after the finish
};
void PrintTo(const WinnerCase& c, std::ostream* os) { *os << c.name; }

class WinnerTest : public MovementTest, public ::testing::WithParamInterface<WinnerCase> {};

TEST_P(WinnerTest, TheWinnerDancesOnAFlatLevelWhenAskedAndJumpsOnATiltedOne) {
    const WinnerCase& c = GetParam();
    rig.personConfig.SetAngle(c.platformAngle);
    PersonMesh* mesh = AnimatedPerson(rig);
    TestFighter* fighter = Fighter({0, 0, 0}, {0, 0, 0}, mesh);
    fighter->m_isMove = c.canMove;
    // Must succeed, or the loops over the hand items would run over nothing and prove nothing.
    ASSERT_TRUE(rig.PlaceAndWait(*mesh, *rig.Set({kClaw, kClaw})));
    // Set to triggers beforehand, so the check for solid colliders after the finish shows a change
    // made by it.
    for (BaseHandItem* item : mesh->PersonHandItems()) item->Colliders()[0]->SetIsTrigger(true);
    engine::Animator* animator = mesh->PlayModelAnimator();

    fighter->SwitchToWinnerState(c.isPlayDance);
    EXPECT_EQ(fighter->PersonState(), PersonBase::EPersonState::winner);
    EXPECT_EQ(animator->GetBool("dance"), c.dances);
    EXPECT_EQ(animator->GetBool("jump"), c.jumps);
    for (BaseHandItem* item : mesh->PersonHandItems()) EXPECT_FALSE(item->Colliders()[0]->IsTrigger()) << "solid";

    // The pose weight holds through the finish camera's delay, then drops to 0 over the finish time.
    rig.rt.StepSeconds(0.9);
    EXPECT_FLOAT_EQ(mesh->Controller()->IKWeight(), 1.0f);
    // The weight is still full at 0.9 seconds and must be 0 at 1.3, so the delay and the drop
    // together have to fit in between.
    rig.rt.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(mesh->Controller()->IKWeight(), 0.0f);
    EXPECT_NEAR(fighter->GetTransform().EulerAngles().y, c.turn, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Finishes, WinnerTest,
    ::testing::Values(WinnerCase{"FlatWithDance", 0.0f, true, true, true, false, 90.0f},
                      WinnerCase{"FlatWithoutDance", 0.0f, false, true, false, false, 0.0f},
                      WinnerCase{"TiltedNeverDances", 15.0f, true, true, false, true, 0.0f},
                      WinnerCase{"TiltedStandingStill", 15.0f, true, false, false, false, 0.0f}),
    [](const ::testing::TestParamInfo<WinnerCase>& info) { return std::string(info.param.name); });

TEST_F(MovementTest, TheRunAnimationsSetTheirTriggersAndATiltedStopTurnsBack) {
    rig.personConfig.SetAngle(10.0f);
    PersonMesh* mesh = AnimatedPerson(rig);
    TestFighter* fighter = Fighter({0, 0, 0}, {3, 0, 0}, mesh);
    engine::Animator* animator = mesh->PlayModelAnimator();
    // Set by hand, so that the check below shows the start of the run clearing it.
    animator->SetTrigger("pose");
    fighter->StartMoveAnimation();
    EXPECT_FALSE(animator->GetBool("pose"));
    EXPECT_TRUE(animator->GetBool("run"));
    // Init saw a yaw of 0, so after this turn to 30 the stop has something to undo, within 0.3
    // seconds.
    fighter->GetTransform().SetEulerAngles(Vec3(0, 30, 0));
    fighter->StopMoveAnimation();
    EXPECT_TRUE(animator->GetBool("pose"));
    rig.rt.StepSeconds(0.3);
    EXPECT_NEAR(fighter->GetTransform().EulerAngles().y, 0.0f, 1e-2f) << "back to the rotation at Init";
    fighter->PlayLandingAnimation();
    fighter->PlaySitAnimation();
    EXPECT_TRUE(animator->GetBool("jump"));
    EXPECT_TRUE(animator->GetBool("sit"));
}

// A new pose-weight change first completes the running one (its callback runs), then starts from the weight
// the rig has at the call.
TEST_F(MovementTest, AWeightChangeCompletesTheRunningOneAndStartsFromTheWeightAtTheCall) {
    PersonMesh* mesh = AnimatedPerson(rig);
    TestFighter* fighter = Fighter({0, 0, 0}, {0, 0, 0}, mesh);
    Fighters::IKController* ik = mesh->Controller();
    int first = 0;
    fighter->ChangeIKWeight(0.0f, 0.0f, 1.0f, engine::Ease::Linear, [&] { ++first; });
    rig.rt.StepSeconds(0.5);
    EXPECT_NEAR(ik->IKWeight(), 0.5f, 0.06f);
    int second = 0;
    fighter->ChangeIKWeight(1.0f, 0.5f, 0.5f, engine::Ease::Linear, [&] { ++second; });
    EXPECT_EQ(first, 1);
    EXPECT_FLOAT_EQ(ik->IKWeight(), 0.0f) << "the first change was completed";
    rig.rt.StepSeconds(0.75);
    // Of the 0.75 seconds, 0.5 is delay and 0.25 is half of the tween of 0.5 seconds, hence a
    // weight of 0.5. The change ends at 1 second, before the last check at 1.25.
    EXPECT_NEAR(ik->IKWeight(), 0.5f, 0.06f);
    rig.rt.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(ik->IKWeight(), 1.0f);
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace fighters_test

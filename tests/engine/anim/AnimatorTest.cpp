/*
 * Exercises the animator's state machine: triggers and other parameters, transition conditions,
 * exit times, cross-fades, any-state transitions, behaviour callbacks, and what survives
 * disabling, copying or a change of controller. Tests build a small controller, attach it to an
 * object and advance it either with Update(dt), which steps that one animator, or with rt.Step(),
 * which runs the whole runtime. They then look at the current state and, where the order of
 * callbacks matters, at the Journal that Recorder behaviours write to. The rule behind many
 * expectations is that a step can enter the entry state and take one transition, even when its
 * length is zero. The Journal is shared by the whole process, so tests that read it rely on the
 * fixture to empty it.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

using anim_test::AddRecorder;
using anim_test::ConstantClip;
using anim_test::Journal;
using anim_test::MakeAnimator;
using anim_test::Recorder;
using Lines = std::vector<std::string>;
using Mode = AnimatorConditionMode;

// Owns a fresh runtime for each test, so scene objects and log entries do not carry over from one
// test to the next.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeOf<Recorder>();
        // Exact comparisons with the Journal would fail on lines left by an earlier test. TearDown
        // runs before the member rt is destroyed, so anything written while the runtime shuts down
        // could only be removed here.
        Journal().clear();
    }
    void TearDown() override { Journal().clear(); }

    TestRuntime rt;
};

// idle --If(arm)--> armed --If(go)--> fired
std::shared_ptr<AnimatorController> ArmAndFire() {
    // No durations and no exit times, so a transition is a cut that depends on its trigger alone.
    // The two triggers allow one to be set while the current state has no use for it.
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {AnimatorParameter::Trigger("arm"), AnimatorParameter::Trigger("go")};
    AnimatorLayer& l = c->AddLayer("Base");
    l.AddState("idle").AddTransition("armed").When(Mode::If, "arm");
    l.AddState("armed").AddTransition("fired").When(Mode::If, "go");
    l.AddState("fired");
    return c;
}

// A trigger stays set until a transition that tests it is taken, however many steps that needs.
// Setting "arm" five steps after "go" therefore leads to "armed" on the next step and to "fired"
// on the one after it, without setting "go" again.
TEST_F(AnimatorTest, TriggerLatchesUntilATransitionThatTestsItIsTaken) {
    Animator* a = MakeAnimator(rt.Create("anim"), ArmAndFire());
    rt.Step();
    a->SetTrigger("go");  // nothing listens to it in "idle"
    rt.Step(5);
    EXPECT_TRUE(a->IsInState(0, "idle"));
    EXPECT_TRUE(a->GetBool("go"));

    a->SetTrigger("arm");
    rt.Step();
    EXPECT_TRUE(a->IsInState(0, "armed"));  // one transition per step, even though "go" is already set
    EXPECT_FALSE(a->GetBool("arm"));        // consumed by the transition that tested it
    EXPECT_TRUE(a->GetBool("go"));          // not tested by it: still latched

    rt.Step();
    EXPECT_TRUE(a->IsInState(0, "fired"));
    EXPECT_FALSE(a->GetBool("go"));
}

// The hash depends on the text alone: a string put together at run time gives the same value as
// the literal, so callers may compute it once and keep it. Setting and then resetting "go" by hash
// must leave the animator in "armed", and a hash that matches no parameter only logs a warning.
TEST_F(AnimatorTest, TriggersCanBeSetByTheHashOfTheirName) {
    Animator* a = MakeAnimator(rt.Create("anim"), ArmAndFire());
    static const int kArm = Animator::StringToHash("arm");
    EXPECT_EQ(kArm, Animator::StringToHash(std::string("ar") + "m"));
    EXPECT_NE(kArm, Animator::StringToHash("go"));
    a->SetTrigger(kArm);
    a->Update(0.0f);
    EXPECT_TRUE(a->IsInState(0, "armed"));
    a->SetTrigger(Animator::StringToHash("go"));
    a->ResetTrigger(Animator::StringToHash("go"));
    a->SetTrigger(Animator::StringToHash("OnNext"));
    a->Update(0.0f);
    EXPECT_TRUE(a->IsInState(0, "armed"));
    EXPECT_TRUE(rt.Log().Contains(log::Level::Warning, "no parameter has that hash; ignored."));
}

TEST_F(AnimatorTest, ResetTriggerClearsALatchedTrigger) {
    Animator* a = MakeAnimator(rt.Create("anim"), ArmAndFire());
    // Parameters can be set and reset before the first step, while the animator has no current
    // state yet.
    a->SetTrigger("arm");
    a->ResetTrigger("arm");
    rt.Step(3);
    EXPECT_TRUE(a->IsInState(0, "idle"));
    EXPECT_FALSE(a->GetBool("arm"));
}

// A wrong name or type never stops the test's animator: the setters warn and change nothing, and
// reading a trigger as an integer gives 0. SetBool on "arm" has to be refused, since otherwise the
// steps below would move on to "armed".
TEST_F(AnimatorTest, UnknownOrMistypedParameterWarnsAndChangesNothing) {
    Animator* a = MakeAnimator(rt.Create("anim"), ArmAndFire());
    a->SetTrigger("OnNext");
    a->SetBool("arm", true);
    EXPECT_EQ(a->GetInteger("arm"), 0);
    EXPECT_TRUE(rt.Log().Contains(log::Level::Warning, "SetTrigger('OnNext'): no such parameter"));
    EXPECT_TRUE(rt.Log().Contains(log::Level::Warning, "SetBool('arm'): the parameter has another type"));
    rt.Step(2);
    EXPECT_TRUE(a->IsInState(0, "idle"));
}

// The instant-show pattern: an animator held at speed 0 is stepped by zero time after a trigger.
TEST_F(AnimatorTest, ZeroTimeStepAtSpeedZeroTakesTheTransitionAndSamplesTheNewStateAtItsStart) {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {AnimatorParameter::Trigger("play_show")};
    AnimatorLayer& l = c->AddLayer("Base");
    l.AddState("hidden", ConstantClip("hide", "position.x", -3.0f))
        .AddTransition("shown")
        .When(Mode::If, "play_show");
    auto show = std::make_shared<AnimationClip>("show", 1.0f);
    show->AddCurve("", "position.x", AnimationCurve::Linear(0.0f, 5.0f, 1.0f, 10.0f));
    l.AddState("shown", show);

    SceneObject* obj = rt.Create("anim");
    Animator* a = MakeAnimator(obj, c);
    // Set before the first step, so that no time passes in the clips at any point in this test.
    a->SetSpeed(0.0f);
    EXPECT_EQ(a->GetCurrentStateName(0), "");

    a->Update(0.0f);  // a fresh animator reaches its entry state on a zero-time step
    EXPECT_EQ(a->GetCurrentStateName(0), "hidden");
    EXPECT_FLOAT_EQ(obj->GetTransform().LocalPosition().x, -3.0f);

    a->SetTrigger("play_show");
    a->Update(0.0f);
    EXPECT_EQ(a->GetCurrentStateName(0), "shown");
    EXPECT_FLOAT_EQ(a->GetCurrentStateInfo(0).normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(obj->GetTransform().LocalPosition().x, 5.0f);

    // If time did advance, x would rise from 5 towards 10 during these steps.
    rt.Step(10);  // speed 0 holds the pose
    EXPECT_FLOAT_EQ(obj->GetTransform().LocalPosition().x, 5.0f);
}

// The trigger is set before the step begins, so it counts for the transition that follows the
// entry in the same step. A trigger set by a behaviour during the step has to wait for the next
// one.
TEST_F(AnimatorTest, EntryAndFirstTransitionInOneZeroTimeStep) {
    Animator* a = MakeAnimator(rt.Create("anim"), ArmAndFire());
    a->SetTrigger("arm");
    a->Update(0.0f);
    EXPECT_EQ(a->GetCurrentStateName(0), "armed");
}

// ---- conditions ----

struct ConditionCase {
    const char* name;
    AnimatorParameter parameter;
    Mode mode;
    // Compared with int and float parameters; the If and IfNot cases pass 0 for it.
    float threshold;
    bool expectTaken;
    bool setTrigger = false;  // triggers have no default: set it through the animator
};

void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }

// Derives from the fixture and from WithParamInterface, because TestWithParam brings its own Test
// base and would be a second one next to AnimatorTest.
class ConditionTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

// The parameter's default value decides the outcome, so one zero-time step is enough: it enters
// "from", tests the condition and, if it holds, ends in "to".
TEST_P(ConditionTest, TransitionTakenOnlyWhenTheConditionHolds) {
    const ConditionCase& tc = GetParam();
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {tc.parameter};
    AnimatorLayer& l = c->AddLayer("Base");
    l.AddState("from").AddTransition("to").When(tc.mode, tc.parameter.name, tc.threshold);
    l.AddState("to");
    Animator* a = MakeAnimator(rt.Create("anim"), c);
    if (tc.setTrigger) a->SetTrigger(tc.parameter.name);
    a->Update(0.0f);
    EXPECT_EQ(a->IsInState(0, "to"), tc.expectTaken);
}

// Greater and Less are strict: 2 against a threshold of 2 holds for neither. Each integer mode has
// one case that holds and one that does not, and zero against zero is listed to show that a
// parameter at its default still matches Equals.
INSTANTIATE_TEST_SUITE_P(
    Animator, ConditionTest,
    ::testing::Values(ConditionCase{"BoolTrueIf", AnimatorParameter::Bool("b", true), Mode::If, 0, true},
                      ConditionCase{"BoolFalseIf", AnimatorParameter::Bool("b", false), Mode::If, 0, false},
                      ConditionCase{"BoolFalseIfNot", AnimatorParameter::Bool("b", false), Mode::IfNot, 0, true},
                      ConditionCase{"BoolTrueIfNot", AnimatorParameter::Bool("b", true), Mode::IfNot, 0, false},
                      ConditionCase{"SetTriggerIf", AnimatorParameter::Trigger("t"), Mode::If, 0, true, true},
                      ConditionCase{"SetTriggerIfNot", AnimatorParameter::Trigger("t"), Mode::IfNot, 0, false, true},
                      ConditionCase{"UnsetTriggerIf", AnimatorParameter::Trigger("t"), Mode::If, 0, false},
                      ConditionCase{"UnsetTriggerIfNot", AnimatorParameter::Trigger("t"), Mode::IfNot, 0, true},
                      ConditionCase{"IntGreaterAbove", AnimatorParameter::Int("i", 3), Mode::Greater, 2, true},
                      ConditionCase{"IntGreaterEqual", AnimatorParameter::Int("i", 2), Mode::Greater, 2, false},
                      ConditionCase{"IntLessBelow", AnimatorParameter::Int("i", 1), Mode::Less, 2, true},
                      ConditionCase{"IntLessEqual", AnimatorParameter::Int("i", 2), Mode::Less, 2, false},
                      ConditionCase{"IntEqualsSame", AnimatorParameter::Int("i", 2), Mode::Equals, 2, true},
                      ConditionCase{"IntEqualsOther", AnimatorParameter::Int("i", 3), Mode::Equals, 2, false},
                      ConditionCase{"IntNotEqualOther", AnimatorParameter::Int("i", 3), Mode::NotEqual, 2, true},
                      ConditionCase{"IntNotEqualSame", AnimatorParameter::Int("i", 2), Mode::NotEqual, 2, false},
                      ConditionCase{"IntZeroEqualsZero", AnimatorParameter::Int("i", 0), Mode::Equals, 0, true},
                      ConditionCase{"FloatGreaterAbove", AnimatorParameter::Float("f", 0.6f), Mode::Greater, 0.5f, true},
                      ConditionCase{"FloatGreaterBelow", AnimatorParameter::Float("f", 0.4f), Mode::Greater, 0.5f, false},
                      ConditionCase{"FloatLessBelow", AnimatorParameter::Float("f", 0.4f), Mode::Less, 0.5f, true},
                      ConditionCase{"FloatLessAbove", AnimatorParameter::Float("f", 0.6f), Mode::Less, 0.5f, false}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return std::string(info.param.name); });

// A trigger plus an int, as the event graph uses them: OnNext with sublevels > 0 goes on, with 0 completes.
TEST_F(AnimatorTest, EveryConditionMustHoldAndAFailedTransitionLeavesTheTriggerSet) {
    // For the second animator the transition to "map" is tried first: OnNext is set, but 0 > 0
    // fails. The trigger must survive that attempt, because the transition to "complete" tests it
    // again in the same step. Using it up while still testing conditions would leave the animator
    // stuck in "level".
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {AnimatorParameter::Trigger("OnNext"), AnimatorParameter::Int("sublevels", 0)};
    AnimatorLayer& l = c->AddLayer("Base");
    AnimatorState& level = l.AddState("level");
    level.AddTransition("map").When(Mode::If, "OnNext").When(Mode::Greater, "sublevels", 0);
    level.AddTransition("complete").When(Mode::If, "OnNext").When(Mode::Equals, "sublevels", 0);
    l.AddState("map");
    l.AddState("complete");

    Animator* a = MakeAnimator(rt.Create("anim"), c);
    a->SetInteger("sublevels", 2);
    a->Update(0.0f);
    EXPECT_TRUE(a->IsInState(0, "level"));  // no trigger yet
    a->SetTrigger("OnNext");
    a->Update(0.0f);
    EXPECT_TRUE(a->IsInState(0, "map"));
    EXPECT_FALSE(a->GetBool("OnNext"));

    // Shares the controller with the first animator but not its parameters; the 2 set on the first
    // one does not show up here.
    Animator* b = MakeAnimator(rt.Create("other"), c);
    b->SetInteger("sublevels", 0);
    b->SetTrigger("OnNext");
    b->Update(0.0f);
    EXPECT_TRUE(b->IsInState(0, "complete"));
}

// ---- exit time ----

struct ExitTimeCase {
    const char* name;
    bool loop;
    float exitTime;
    int stepsBeforeLeaving;  // 0.25 s steps over a 1 s clip taken while still in the first state
};

void PrintTo(const ExitTimeCase& c, std::ostream* os) { *os << c.name; }

class ExitTimeTest : public AnimatorTest, public ::testing::WithParamInterface<ExitTimeCase> {};

// Counts the steps that end while the animator is still in "play"; the step that leaves breaks out
// before the counter goes up. With a looping clip and exit time 1.5 the time after five steps is
// 1.25, and the sixth reaches 1.5 and leaves, hence 5.
TEST_P(ExitTimeTest, LeavesOnceTheNormalisedTimeReachesTheExitTime) {
    const ExitTimeCase& tc = GetParam();
    auto c = std::make_shared<AnimatorController>();
    AnimatorLayer& l = c->AddLayer("Base");
    l.AddState("play", std::make_shared<AnimationClip>("play", 1.0f, tc.loop)).AddTransition("done").ExitTime(tc.exitTime);
    l.AddState("done");
    Animator* a = MakeAnimator(rt.Create("anim"), c);
    int steps = 0;
    // The limit ends the loop if the transition is never taken, so the test fails on its count
    // instead of hanging.
    while (steps < 20) {
        a->Update(0.25f);
        if (!a->IsInState(0, "play")) break;
        ++steps;
    }
    EXPECT_EQ(steps, tc.stepsBeforeLeaving);
    EXPECT_TRUE(a->IsInState(0, "done"));
}

// The step whose advance reaches the exit time leaves: with exit time 1 the fourth 0.25 s step (time 1.0) leaves.
INSTANTIATE_TEST_SUITE_P(Animator, ExitTimeTest,
                         ::testing::Values(ExitTimeCase{"EndOfClip", false, 1.0f, 3},
                                           ExitTimeCase{"Halfway", false, 0.5f, 1},
                                           ExitTimeCase{"AtStart", false, 0.0f, 0},
                                           ExitTimeCase{"LoopingHalfway", true, 0.5f, 1},
                                           ExitTimeCase{"LoopingSecondLoop", true, 1.5f, 5}),
                         [](const ::testing::TestParamInfo<ExitTimeCase>& info) { return std::string(info.param.name); });

struct CarryCase {
    const char* name;
    bool loop;
    float exitTime;
    float duration;     // of the transition's cross-fade
    float step;         // every step's dt; the clip is 1 s long
    int steps;          // steps taken
    const char* state;  // current state after them
    // Belongs to the state named in `state`. While a fade is running that is still the old state,
    // so "FadeStartsAtTheExitPoint" gives the time of "play" on its 1 s clip.
    float stateTime;    // its normalised time (the new state's clip is 2 s long)
    bool fading;
};

void PrintTo(const CarryCase& c, std::ostream* os) { *os << c.name; }

class ExitTimeCarryTest : public AnimatorTest, public ::testing::WithParamInterface<CarryCase> {};

// play (1 s) --exit time--> done (2 s): the part of the step after the exit point is played in "done".
TEST_P(ExitTimeCarryTest, TheRestOfTheStepGoesToTheNextState) {
    const CarryCase& tc = GetParam();
    auto c = std::make_shared<AnimatorController>();
    AnimatorLayer& l = c->AddLayer("Base");
    AddRecorder(l.AddState("play", std::make_shared<AnimationClip>("play", 1.0f, tc.loop)));
    // AddRecorder returns nothing, so the state just added is fetched again as the last one. This
    // has to happen before "done" is added.
    l.states.back().AddTransition("done").ExitTime(tc.exitTime).Duration(tc.duration);
    AddRecorder(l.AddState("done", std::make_shared<AnimationClip>("done", 2.0f)));
    Animator* a = MakeAnimator(rt.Create("anim"), c);
    for (int i = 0; i < tc.steps; ++i) a->Update(tc.step);
    EXPECT_EQ(a->GetCurrentStateName(0), tc.state);
    EXPECT_EQ(a->IsInTransition(0), tc.fading);
    // Compared with a tolerance, since 0.3 and 0.4 have no exact float value and their sums carry
    // a small error.
    EXPECT_NEAR(a->GetCurrentStateInfo(0).normalizedTime, tc.stateTime, 1e-5f);
    if (tc.fading) {
        EXPECT_NEAR(a->GetNextStateInfo(0).normalizedTime, 0.05f, 1e-5f);  // 0.1 s into "done"
    }
}

// In "FadeShorterThanTheRest" the step ends at 0.6, which leaves 0.1 s after the exit point at
// 0.5. The fade needs only 0.05 s of that, so "done" is already the current state, while its own
// time counts the full 0.1 s: 0.1 / 2 = 0.05.
INSTANTIATE_TEST_SUITE_P(
    Animator, ExitTimeCarryTest,
    ::testing::Values(
        // 0.3 s steps: the fourth reaches 1.2, 0.2 s past the exit point.
        CarryCase{"CutAtTheEnd", false, 1.0f, 0.0f, 0.3f, 4, "done", 0.1f, false},
        CarryCase{"CutHalfway", false, 0.5f, 0.0f, 0.3f, 2, "done", 0.05f, false},
        // 0.4 s steps on a loop: the fourth (1.2 .. 1.6) passes 1.5, in the second loop.
        CarryCase{"CutInTheSecondLoopOfALoop", true, 1.5f, 0.0f, 0.4f, 4, "done", 0.05f, false},
        // A cross-fade starts at the exit point: 0.1 s of it and of "done" are played in the step, while
        // "play" plays the whole step.
        CarryCase{"FadeStartsAtTheExitPoint", false, 0.5f, 0.5f, 0.3f, 2, "play", 0.6f, true},
        // The fade's rest covers its whole duration: it ends in the same step.
        CarryCase{"FadeShorterThanTheRest", false, 0.5f, 0.05f, 0.3f, 2, "done", 0.05f, false}),
    [](const ::testing::TestParamInfo<CarryCase>& info) { return std::string(info.param.name); });

// Both recorders also log updates, so the absence of update lines is part of the check: the step
// that leaves "play" does not update it any more, and the step that enters "done" does not update
// it yet.
TEST_F(AnimatorTest, AnExitTimeCutExitsAndEntersInTheStepThatReachesIt) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorLayer& l = c->AddLayer("Base");
    AnimatorState& play = l.AddState("play", std::make_shared<AnimationClip>("play", 1.0f));
    AddRecorder(play, {}, true);
    play.AddTransition("done").ExitTime(1.0f);
    AddRecorder(l.AddState("done"), {}, true);
    Animator* a = MakeAnimator(rt.Create("anim"), c);
    a->Update(0.5f);
    a->Update(0.5f);
    EXPECT_EQ(Journal(), (Lines{"anim enter play", "anim exit play", "anim enter done"}));
}

// On a loop, an exit time below 1 is a point that comes round in each loop, not a moment after
// which the way stays open. At 1.25 the total time is long past 0.5, yet the animator must wait
// until 1.5. An exit time above 1, as in "LoopingSecondLoop", is compared with the total time
// instead.
TEST_F(AnimatorTest, ExitTimeBelowOneOnALoopWaitsForThatPointOfTheLoop) {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {AnimatorParameter::Bool("ready")};
    AnimatorLayer& l = c->AddLayer("Base");
    l.AddState("loop", std::make_shared<AnimationClip>("loop", 1.0f, true))
        .AddTransition("next")
        .ExitTime(0.5f)
        .When(Mode::If, "ready");
    l.AddState("next");
    Animator* a = MakeAnimator(rt.Create("anim"), c);
    a->Update(0.25f);
    a->Update(0.25f);
    a->Update(0.5f);  // passes 0.5 while "ready" is false; time 1.0, the second loop starts
    // Set only after the first loop's exit point has gone by, so the transition can be taken at
    // the second loop's point at the earliest.
    a->SetBool("ready", true);
    a->Update(0.25f);  // 1.25: loop progress 0.25, too early
    EXPECT_TRUE(a->IsInState(0, "loop"));
    a->Update(0.25f);  // reaches 1.5: progress 0.5
    EXPECT_TRUE(a->IsInState(0, "next"));
}

// ---- any state ----

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstInOrderAndSkipTheCurrentStateUnlessAllowed) {
    // Three transitions compete for "t": the one from "idle" to "c" and two any-state ones. The
    // first set of "t" goes to "a", since any-state transitions are tried before the state's own.
    // On the second, the one to "a" is skipped because "a" is current, so the next in order leads
    // to "b".
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {AnimatorParameter::Trigger("t"), AnimatorParameter::Trigger("again")};
    AnimatorLayer& l = c->AddLayer("Base");
    l.AddState("idle").AddTransition("c").When(Mode::If, "t");
    AddRecorder(l.AddState("a"));
    l.AddState("b");
    l.AddState("c");
    l.AddAnyStateTransition("a").When(Mode::If, "t");
    l.AddAnyStateTransition("b").When(Mode::If, "t");
    // When returns a reference to the stored transition, and the flag below is set through that
    // reference. Binding it to a copy would leave the layer's transition unchanged.
    AnimatorTransition& self = l.AddAnyStateTransition("a").When(Mode::If, "again");
    self.canTransitionToSelf = true;

    Animator* a = MakeAnimator(rt.Create("anim"), c);
    a->SetTrigger("t");
    a->Update(0.0f);
    EXPECT_TRUE(a->IsInState(0, "a"));  // the first any-state transition beats the state's own

    a->SetTrigger("t");
    a->Update(0.0f);
    EXPECT_TRUE(a->IsInState(0, "b"));  // "a" may not restart itself through the first one

    // Goes from "b" back to "a", so that the second "again" starts from "a" itself. The Journal is
    // cleared in between, which leaves only the exit and enter of the restart to compare.
    a->SetTrigger("again");
    a->Update(0.0f);
    Journal().clear();
    a->SetTrigger("again");
    a->Update(0.0f);
    EXPECT_TRUE(a->IsInState(0, "a"));
    EXPECT_EQ(Journal(), (Lines{"anim exit a", "anim enter a"}));
}

// ---- behaviours ----

// idle --If(go), duration--> next, each with a recorder.
std::shared_ptr<AnimatorController> IdleToNext(float duration) {
    // A duration of 0 makes the transition a cut; anything above it gives a cross-fade of that
    // many seconds. Both kinds can thus be compared on the same two states.
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {AnimatorParameter::Trigger("go")};
    AnimatorLayer& l = c->AddLayer("Base");
    AnimatorState& idle = l.AddState("idle");
    idle.AddTransition("next").When(Mode::If, "go").Duration(duration);
    AddRecorder(idle);
    AddRecorder(l.AddState("next"));
    return c;
}

// Attaching the animator and its controller must not run any behaviour. Callbacks begin with the
// first step, which leaves the caller time to set parameters and speed first.
TEST_F(AnimatorTest, EntryStateIsEnteredOnTheFirstStepNotOnWake) {
    Animator* a = MakeAnimator(rt.Create("anim"), IdleToNext(0.0f));
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(a->GetCurrentStateName(0), "");
    rt.Step();
    EXPECT_EQ(Journal(), (Lines{"anim enter idle"}));
}

// For a cut, the exit of the old state comes first, so its behaviour can clean up before the new
// state's behaviour starts.
TEST_F(AnimatorTest, WithoutDurationTheOldStateExitsBeforeTheNewOneEnters) {
    Animator* a = MakeAnimator(rt.Create("anim"), IdleToNext(0.0f));
    a->Update(0.0f);
    a->SetTrigger("go");
    a->Update(0.0f);
    EXPECT_EQ(Journal(), (Lines{"anim enter idle", "anim exit idle", "anim enter next"}));
    EXPECT_FALSE(a->IsInTransition(0));
}

// During the fade both states are active, and "idle" remains the current one while "next" is
// reported separately. The first 0.25 s is half of the fade, the second completes it, and only
// then does "idle" exit.
TEST_F(AnimatorTest, WithDurationTheNewStateEntersAtTheStartAndTheOldExitsAtTheEnd) {
    Animator* a = MakeAnimator(rt.Create("anim"), IdleToNext(0.5f));
    a->Update(0.0f);
    a->SetTrigger("go");
    a->Update(0.25f);
    EXPECT_EQ(Journal(), (Lines{"anim enter idle", "anim enter next"}));
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_EQ(a->GetCurrentStateName(0), "idle");
    EXPECT_EQ(a->GetNextStateInfo(0).name, "next");

    a->Update(0.25f);
    EXPECT_EQ(Journal(), (Lines{"anim enter idle", "anim enter next", "anim exit idle"}));
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(a->GetCurrentStateName(0), "next");
    // "next" has played 0.25 s in each of the two steps. It has no clip, and its 0.5 s show up as
    // 0.5, so a state without a clip counts time as if it were one second long.
    EXPECT_FLOAT_EQ(a->GetCurrentStateInfo(0).normalizedTime, 0.5f);  // the new state ran during the fade
}

TEST_F(AnimatorTest, UpdateRunsEachStepWhileInTheStateButNotOnTheStepThatEntersIt) {
    auto c = std::make_shared<AnimatorController>();
    // The states have no way out, and updates are logged, so three steps must give one enter line
    // followed by two update lines.
    AddRecorder(c->AddLayer("Base").AddState("only"), {}, true);
    MakeAnimator(rt.Create("anim"), c);
    rt.Step(3);
    EXPECT_EQ(Journal(), (Lines{"anim enter only", "anim update only", "anim update only"}));
}

// Each state's behaviour sets "next" on enter: the chain moves one state per step, never two.
TEST_F(AnimatorTest, TriggerSetOnEnterIsTakenOnTheNextStepSoAChainMovesOneStatePerFrame) {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {AnimatorParameter::Trigger("next")};
    AnimatorLayer& l = c->AddLayer("Base");
    const char* names[] = {"s0", "s1", "s2", "s3"};
    for (int i = 0; i < 4; ++i) {
        AnimatorState& s = l.AddState(names[i]);
        AddRecorder(s, "next");
        // The last state has nowhere to go; the trigger it sets stays latched without effect.
        if (i < 3) s.AddTransition(names[i + 1]).When(Mode::If, "next");
    }
    Animator* a = MakeAnimator(rt.Create("anim"), c);
    for (int frame = 0; frame < 4; ++frame) {
        rt.Step();
        EXPECT_EQ(a->GetCurrentStateName(0), names[frame]) << "frame " << frame;
    }
    EXPECT_EQ(Journal(), (Lines{"anim enter s0", "anim exit s0", "anim enter s1", "anim exit s1", "anim enter s2",
                                "anim exit s2", "anim enter s3"}));
}

// "a" sets t on enter; t is not seen in that step, so IfNot(t) holds, but it must not use t up.
TEST_F(AnimatorTest, IfNotOnATriggerLeavesTheTriggerSet) {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {AnimatorParameter::Trigger("t")};
    AnimatorLayer& l = c->AddLayer("Base");
    AnimatorState& first = l.AddState("a");
    AddRecorder(first, "t");
    first.AddTransition("b").When(Mode::IfNot, "t");
    l.AddState("b").AddTransition("c").When(Mode::If, "t");
    l.AddState("c");
    Animator* a = MakeAnimator(rt.Create("anim"), c);
    a->Update(0.0f);
    EXPECT_TRUE(a->IsInState(0, "b"));
    EXPECT_TRUE(a->GetBool("t"));
    a->Update(0.0f);
    EXPECT_TRUE(a->IsInState(0, "c"));
}

// The controller is shared and holds only prototypes. Each animator has its own two recorders, one
// for each state, and they are available before the first step. If the pointers were shared, data
// kept in a behaviour would leak from one animator to the other.
TEST_F(AnimatorTest, EachAnimatorGetsItsOwnBehaviourObjects) {
    auto c = IdleToNext(0.0f);
    Animator* a = MakeAnimator(rt.Create("a"), c);
    Animator* b = MakeAnimator(rt.Create("b"), c);
    const auto mine = a->GetBehaviours<Recorder>();
    const auto theirs = b->GetBehaviours<Recorder>();
    ASSERT_EQ(mine.size(), 2u);
    ASSERT_EQ(theirs.size(), 2u);
    // Compares addresses, since two separate recorders with equal fields would otherwise look the
    // same.
    for (Recorder* r : mine) EXPECT_EQ(std::count(theirs.begin(), theirs.end(), r), 0);
}

// ---- enable, disable, order ----

struct KeepCase {
    const char* name;
    bool keep;
    const char* stateAfter;
    bool flagAfter;
};

void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

class KeepStateTest : public AnimatorTest, public ::testing::WithParamInterface<KeepCase> {};

// Disabling writes no exit line in either case: with the state kept the Journal stays empty, and
// after a reset it holds only the new entry into "idle".
TEST_P(KeepStateTest, DisableAndReEnable) {
    const KeepCase& tc = GetParam();
    auto c = IdleToNext(0.0f);
    c->parameters.push_back(AnimatorParameter::Bool("flag"));
    Animator* a = MakeAnimator(rt.Create("anim"), c);
    a->SetKeepAnimatorStateOnDisable(tc.keep);
    rt.Step();
    a->SetTrigger("go");
    a->SetBool("flag", true);
    rt.Step(3);
    ASSERT_TRUE(a->IsInState(0, "next"));
    const float timeBefore = a->GetCurrentStateInfo(0).normalizedTime;
    // Drops the lines from the way to "next", so that what follows shows only the effects of
    // disabling and enabling.
    Journal().clear();

    a->SetEnabled(false);
    rt.Step(5);
    a->Update(0.5f);  // a disabled animator ignores manual steps too
    a->SetEnabled(true);
    // Checked before the next step, so the parameter must already have its final value once the
    // animator is enabled again.
    EXPECT_EQ(a->GetBool("flag"), tc.flagAfter);
    rt.Step();
    EXPECT_EQ(a->GetCurrentStateName(0), tc.stateAfter);
    if (tc.keep) {
        EXPECT_TRUE(Journal().empty());
        EXPECT_GT(a->GetCurrentStateInfo(0).normalizedTime, timeBefore);  // carried on from where it was
    } else {
        EXPECT_EQ(Journal(), (Lines{"anim enter idle"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Animator, KeepStateTest,
                         ::testing::Values(KeepCase{"ResetsToEntry", false, "idle", false},
                                           KeepCase{"KeepsState", true, "next", true}),
                         [](const ::testing::TestParamInfo<KeepCase>& info) { return std::string(info.param.name); });

// The first object is inactive when it gets its animator, so its animator wakes last. If the order
// followed waking up, "second" would be logged first, and scene activation would change the order
// in which animators run.
TEST_F(AnimatorTest, SystemTicksAnimatorsInCreationOrder) {
    auto c = std::make_shared<AnimatorController>();
    AddRecorder(c->AddLayer("Base").AddState("only"));
    SceneObject* first = rt.Create("first");
    first->SetActive(false);
    SceneObject* second = rt.Create("second");
    MakeAnimator(first, c);
    MakeAnimator(second, c);
    // Both animators must be awake before the step, or only one of them would take part in it.
    first->SetActive(true);  // wakes after "second" but was made before it
    rt.Step();
    EXPECT_EQ(Journal(), (Lines{"first enter only", "second enter only"}));
    EXPECT_EQ(rt.Rt().Get<AnimatorSystem>().Count(), 2u);
}

// The copy points to the very same controller object and takes over the speed. The trigger is set
// on the source after copying and must not reach the copy, which enters "idle" on the same step.
TEST_F(AnimatorTest, InstantiatedCopyPlaysTheSameControllerWithItsOwnState) {
    auto c = ArmAndFire();
    SceneObject* source = rt.Create("source");
    Animator* a = MakeAnimator(source, c);
    a->SetSpeed(0.5f);
    SceneObject* copy = rt.World().Instantiate(*source);
    Animator* b = copy->GetComponent<Animator>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Controller(), a->Controller());
    EXPECT_FLOAT_EQ(b->Speed(), 0.5f);
    a->SetTrigger("arm");
    rt.Step();
    EXPECT_TRUE(a->IsInState(0, "armed"));
    EXPECT_TRUE(b->IsInState(0, "idle"));
}

// A new controller drops the current state at once but enters its own entry state only on the next
// step. With a null controller the animator has no state, and setting a trigger is reported and
// ignored instead of failing.
TEST_F(AnimatorTest, ControllerReplacedBetweenStepsStartsOverAndNullStopsAnimating) {
    auto other = std::make_shared<AnimatorController>();
    AddRecorder(other->AddLayer("Base").AddState("elsewhere"));
    Animator* a = MakeAnimator(rt.Create("anim"), ArmAndFire());
    a->SetTrigger("arm");
    rt.Step();
    a->SetController(other);
    rt.Step();
    EXPECT_EQ(a->GetCurrentStateName(0), "elsewhere");
    EXPECT_EQ(Journal(), (Lines{"anim enter elsewhere"}));
    a->SetController(nullptr);
    rt.Step();
    EXPECT_EQ(a->GetCurrentStateName(0), "");
    a->SetTrigger("arm");
    EXPECT_TRUE(rt.Log().Contains(log::Level::Warning, "has no controller; SetTrigger('arm') ignored"));
}

// Swaps the animator's controller from inside OnStateEnter.
class Swapper : public StateMachineBehaviour {
public:
    // Static because the behaviour is added by type alone and each animator works with its own
    // object, which leaves no instance for the test to configure. It must be set before the step
    // that enters the state.
    static inline std::shared_ptr<const AnimatorController> s_next;
    void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override { a.SetController(s_next); }
    static void Describe(TypeBuilder<Swapper>& t) {
        t.Name("Engine.Tests.Anim.Swapper").Base<StateMachineBehaviour>();
    }
};

// The animator has to cope with its controller being exchanged while it is still running that
// controller's behaviours. It stops calling the remaining ones, so the recorder behind the swapper
// stays silent, and ends the step without entering a state of the new controller.
TEST_F(AnimatorTest, ControllerReplacedByABehaviourEndsThatStepAndTheNewOneStartsOnTheNext) {
    auto first = std::make_shared<AnimatorController>();
    AnimatorState& start = first->AddLayer("Base").AddState("start");
    // The order of these two calls matters: behaviours run in the order in which they were added,
    // and a recorder in front of the swapper would write its line before the swap.
    start.AddBehaviour<Swapper>();
    AddRecorder(start);  // after the swapper: never reached
    auto second = std::make_shared<AnimatorController>();
    AddRecorder(second->AddLayer("Base").AddState("elsewhere"));
    Swapper::s_next = second;

    Animator* a = MakeAnimator(rt.Create("anim"), first);
    rt.Step();
    EXPECT_TRUE(Journal().empty());
    // The exchange itself takes effect at once; only the start of the new controller waits for the
    // next step.
    EXPECT_EQ(a->Controller(), second);
    rt.Step();
    EXPECT_EQ(Journal(), (Lines{"anim enter elsewhere"}));
    // The static pointer would otherwise keep the controller alive beyond this test, until the
    // process ends.
    Swapper::s_next.reset();
}

}  // namespace
}  // namespace engine

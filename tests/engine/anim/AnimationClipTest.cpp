/*
 * Plays small clips through a real animator and checks what they do to the scene: which values the
 * curves write, how two states or two layers mix, and which event methods get called and when. A
 * typical test builds a clip, wraps it in a controller, creates objects in its own TestRuntime,
 * attaches an animator and then moves time by hand with Update(dt). Objects that a clip addresses
 * by path have to exist before the first Update, because the animator looks up its targets once,
 * on that step. Expected numbers are worked out by hand from the keys, so a change to a key, a
 * length or a step size means working them out again. Event tests read the result from the list of
 * calls kept by the receiving component, while binding problems are checked through the runtime's
 * log.
 */
#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/AnimPropertyRegistry.h"
#include "engine/anim/AnimationEventMethods.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

using anim_test::ConstantClip;
using anim_test::MakeAnimator;
using Mode = AnimatorConditionMode;

// A controller with one state playing `clip`.
std::shared_ptr<AnimatorController> Playing(std::shared_ptr<const AnimationClip> clip) {
    // The single state is also the one the layer starts in, so the clip plays from the first
    // Update without any trigger. The controller has no parameters and no transitions, which
    // leaves the state in place for the whole test.
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base").AddState("play", std::move(clip));
    return c;
}

// ---- sampling ----

struct SampleCase {
    // Absolute clip time in seconds. The test turns it into a step by subtracting the previous
    // row's time, so rows must be in ascending order.
    float time;
    float positionX;  // Hermite keys (0, 0, out 1) and (2, 4, in 1)
    float eulerZ;     // linear 0 -> 180 over 2 s
    float scaleY;     // linear 1 -> 3 over 2 s
    bool childActive; // on until 1 s, then a step to off
};

// One animator is walked through all the rows, so each row also depends on the steps before it
// having added up correctly. The clip mixes curves on the animator's own object (empty path) with
// curves on a grandchild, which shows that a path is resolved level by level below the animator.
TEST(AnimationClipSampling, PositionEulerScaleAndActiveFollowTheirCurves) {
    const float inf = std::numeric_limits<float>::infinity();
    auto clip = std::make_shared<AnimationClip>("pose", 2.0f);
    // Each key is time, value, in tangent, out tangent. At 0.5 s a quarter of the 2 s segment has
    // passed: the start slope adds 0.140625 * 2 = 0.28125, the end value 0.15625 * 4 = 0.625 and
    // the end slope -0.046875 * 2 = -0.09375, which gives the 0.8125 in the table. A straight line
    // would give 1.0, so the row tells the two apart.
    clip->AddCurve("", "position.x", AnimationCurve({{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 4.0f, 1.0f, 0.0f}}));
    clip->AddCurve("", "localEulerAngles.z", AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 180.0f));
    clip->AddCurve("Body/Hand", "scale.y", AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 3.0f));
    // The infinite out tangent makes the segment a step: the value stays at 1 up to the second key
    // instead of sloping down to 0. At exactly 1.0 s the second key already applies, so the object
    // is off in that row.
    clip->AddCurve("Body/Hand", "active", AnimationCurve({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 0.0f, 0.0f, 0.0f}}));

    TestRuntime rt;
    SceneObject* root = rt.Create("root");
    // The names have to match the parts of the path "Body/Hand", and the hierarchy must be
    // complete before the first Update binds the curves.
    SceneObject* body = rt.Create("Body", &root->GetTransform());
    SceneObject* hand = rt.Create("Hand", &body->GetTransform());
    Animator* a = MakeAnimator(root, Playing(clip));

    const SampleCase cases[] = {{0.0f, 0.0f, 0.0f, 1.0f, true},
                                {0.5f, 0.8125f, 45.0f, 1.5f, true},
                                {1.0f, 2.0f, 90.0f, 2.0f, false},
                                {1.5f, 3.1875f, 135.0f, 2.5f, false},
                                {2.0f, 4.0f, 180.0f, 3.0f, false},
                                {3.0f, 4.0f, 180.0f, 3.0f, false}};  // a non-looping clip holds its end
    float at = 0.0f;
    for (const SampleCase& c : cases) {
        // The first row gives a step of zero, which still enters the state and writes the pose at
        // time 0. The last row steps from 2 s to 3 s, past the end of the clip.
        a->Update(c.time - at);
        at = c.time;
        const Transform& t = root->GetTransform();
        EXPECT_NEAR(t.LocalPosition().x, c.positionX, 1e-4f) << "t = " << c.time;
        // Compares rotations rather than angles, since one rotation can be written as several
        // Euler triples.
        EXPECT_TRUE(math::ApproxEqual(t.LocalRotation(), math::Euler(0.0f, 0.0f, c.eulerZ))) << "t = " << c.time;
        EXPECT_NEAR(hand->GetTransform().LocalScale().y, c.scaleY, 1e-4f) << "t = " << c.time;
        EXPECT_EQ(hand->ActiveSelf(), c.childActive) << "t = " << c.time;
    }
}

// Angles that read back as another triple (x = 100 reads as (80, 180, 180)) survive animating another axis.
TEST(AnimationClipSampling, EulerAxesAnimatedSeparatelyKeepTheAuthoredAngles) {
    // x is held at 100 by a single key while y turns by 40 degrees in one second, which is 10
    // degrees per 0.25 s step. If the animator read the current angles back from the rotation on
    // each step to fill in the axis it is not writing, x could come back as 80 with y and z
    // flipped, and the result would drift away from Euler(100, 10 * i, 0).
    auto clip = std::make_shared<AnimationClip>("turn", 1.0f);
    clip->AddCurve("", "localEulerAngles.x", AnimationCurve({{0.0f, 100.0f, 0.0f, 0.0f}}));
    clip->AddCurve("", "localEulerAngles.y", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 40.0f));
    TestRuntime rt;
    SceneObject* obj = rt.Create("obj");
    Animator* a = MakeAnimator(obj, Playing(clip));
    for (int i = 0; i <= 4; ++i) {
        a->Update(i == 0 ? 0.0f : 0.25f);
        const Quat expected = math::Euler(100.0f, 10.0f * static_cast<float>(i), 0.0f);
        EXPECT_TRUE(math::ApproxEqual(obj->GetTransform().LocalRotation(), expected)) << "step " << i;
    }
}

// from (x 0, Child on) --If(go), 1 s--> to (x 10, y 4, Child off)
std::shared_ptr<AnimatorController> FadeFromTo() {
    // Only "to" has a curve for y. That leaves the fade without a value for y on the "from" side,
    // and the test checks what is used in its place.
    auto from = ConstantClip("from", "position.x", 0.0f);
    from->AddCurve("Child", "active", AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}}));
    auto to = ConstantClip("to", "position.x", 10.0f);
    to->AddCurve("Child", "active", AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}}));
    to->AddCurve("", "position.y", AnimationCurve({{0.0f, 4.0f, 0.0f, 0.0f}}));
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {AnimatorParameter::Trigger("go")};
    AnimatorLayer& l = c->AddLayer("Base");
    // The target is given by name before the state "to" has been added, so transitions can be
    // declared in any order relative to their targets.
    l.AddState("from", from).AddTransition("to").When(Mode::If, "go").Duration(1.0f);
    l.AddState("to", to);
    return c;
}

// Both cases expect the same numbers: a reset before the fade must not change the value that y
// starts from.
struct FadeCase {
    const char* name;
    bool resetFirst;  // disable and re-enable (state reset) before the fade
};

// GoogleTest finds this overload by argument-dependent lookup and uses it when it prints a
// parameter. Without it the struct would be shown as raw bytes.
void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

class CrossFadeTest : public ::testing::TestWithParam<FadeCase> {};

// Numbers blend in proportion to the fade's progress, but an on/off value has nothing in between,
// so it takes the new state's value on the first step of the fade. That is why the child is
// expected to be off in every step, including the first at 25 percent.
TEST_P(CrossFadeTest, BlendsNumbersByProgressAndSwitchesActiveAtTheStart) {
    TestRuntime rt;
    SceneObject* obj = rt.Create("obj");
    SceneObject* child = rt.Create("Child", &obj->GetTransform());
    obj->GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});  // y is animated only by "to"
    Animator* a = MakeAnimator(obj, FadeFromTo());
    // Enters "from" and applies its pose, so that the fade starts from a known state. The reset
    // case needs the same zero step again after re-enabling, since it starts over at the entry
    // state.
    a->Update(0.0f);
    if (GetParam().resetFirst) {
        a->SetEnabled(false);
        a->SetEnabled(true);
        a->Update(0.0f);
    }
    a->SetTrigger("go");

    // The step that takes the trigger also plays its own 0.25 s of the 1 s fade, so the first
    // sample is at progress 0.25 and not at 0: x = 10 * 0.25 = 2.5.
    const float expectedX[] = {2.5f, 5.0f, 7.5f, 10.0f};
    // y goes from 2 to 4, so the first step gives 2 + 0.25 * 2 = 2.5. Starting from 0 would give
    // 1.0 instead.
    const float expectedY[] = {2.5f, 3.0f, 3.5f, 4.0f};  // from the value it had when the fade began
    for (int i = 0; i < 4; ++i) {
        a->Update(0.25f);
        EXPECT_NEAR(obj->GetTransform().LocalPosition().x, expectedX[i], 1e-4f) << "step " << i;
        EXPECT_NEAR(obj->GetTransform().LocalPosition().y, expectedY[i], 1e-4f) << "step " << i;
        EXPECT_FALSE(child->ActiveSelf()) << "step " << i;
        // The fourth step brings the elapsed time to exactly 1 s, and a fade that has reached its
        // duration is already over when Update returns.
        EXPECT_EQ(a->IsInTransition(0), i < 3) << "step " << i;
    }
}

// The lambda uses the case name as the suffix of the test name, so names must be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AnimationClipSampling, CrossFadeTest,
                         ::testing::Values(FadeCase{"Fresh", false}, FadeCase{"AfterAReset", true}),
                         [](const ::testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

// The upper layer first sits in a state without a clip and leaves the base pose alone, although
// its weight is already 0.5. Once it plays "waving", x becomes 0 + 0.5 * (10 - 0) = 5. The base
// layer stays in "idle", as it has no transition that tests the trigger.
TEST(AnimationClipSampling, UpperLayerBlendsOverTheBaseByItsWeightAndRunsItsOwnStates) {
    auto base = ConstantClip("idle", "position.x", 0.0f);
    base->AddCurve("", "position.y", AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}}));
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {AnimatorParameter::Trigger("wave")};
    c->AddLayer("Base").AddState("idle", base);
    AnimatorLayer& upper = c->AddLayer("Upper");
    upper.weight = 0.5f;
    upper.AddState("rest").AddTransition("waving").When(Mode::If, "wave");
    upper.AddState("waving", ConstantClip("waving", "position.x", 10.0f));

    TestRuntime rt;
    SceneObject* obj = rt.Create("obj");
    Animator* a = MakeAnimator(obj, c);
    a->Update(0.0f);
    EXPECT_EQ(a->LayerCount(), 2);
    EXPECT_FLOAT_EQ(obj->GetTransform().LocalPosition().x, 0.0f);
    a->SetTrigger("wave");
    a->Update(0.0f);
    EXPECT_TRUE(a->IsInState(0, "idle"));
    EXPECT_TRUE(a->IsInState(1, "waving"));
    EXPECT_FLOAT_EQ(obj->GetTransform().LocalPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(obj->GetTransform().LocalPosition().y, 1.0f);  // not animated by the upper layer
}

// The first Update looks for "Late", fails and warns. Adding the object afterwards has no effect
// until Rebind, which also drops the current state; the name is therefore empty until the next
// step enters the entry state again at time 0.
TEST(AnimationClipSampling, RebindPicksUpObjectsAddedLaterAndStartsOver) {
    TestRuntime rt;
    SceneObject* obj = rt.Create("obj");
    Animator* a = MakeAnimator(obj, Playing(ConstantClip("late", "position.x", 7.0f, 1.0f, "Late")));
    a->Update(0.5f);
    EXPECT_TRUE(rt.Log().Contains(log::Level::Warning, "animates 'Late', which is not below the animator"));
    SceneObject* late = rt.Create("Late", &obj->GetTransform());
    a->Update(0.0f);
    EXPECT_FLOAT_EQ(late->GetTransform().LocalPosition().x, 0.0f);  // bound once, on the first step
    a->Rebind();
    EXPECT_EQ(a->GetCurrentStateName(0), "");
    a->Update(0.0f);
    EXPECT_FLOAT_EQ(late->GetTransform().LocalPosition().x, 7.0f);
    EXPECT_FLOAT_EQ(a->GetCurrentStateInfo(0).normalizedTime, 0.0f);
}

// A curve that cannot be bound is skipped on its own: the other curve of the same clip still
// writes x = 3.
TEST(AnimationClipSampling, MissingObjectAndUnknownPropertyWarnAndTheRestStillPlays) {
    auto clip = ConstantClip("c", "position.x", 3.0f);
    clip->AddCurve("Nowhere", "position.y", AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}}));
    clip->AddCurve("", "Glow.intensity", AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}}));
    TestRuntime rt;
    SceneObject* obj = rt.Create("obj");
    MakeAnimator(obj, Playing(clip))->Update(0.0f);
    EXPECT_FLOAT_EQ(obj->GetTransform().LocalPosition().x, 3.0f);
    EXPECT_TRUE(rt.Log().Contains(log::Level::Warning, "animates 'Nowhere', which is not below the animator"));
    EXPECT_TRUE(rt.Log().Contains(log::Level::Warning, "unknown property 'Glow.intensity'"));
}

// A component field becomes animatable by registering a factory under a name. The factory runs for
// a target object and returns get and set functions, or an empty binding when the object cannot
// take the property, and that second outcome is what produces the warning for "Bare".
TEST(AnimationClipSampling, PropertiesRegisteredByOtherLibrariesAreBoundByName) {
    struct Dial : Component {
        float value = 0.0f;
    };
    TestRuntime rt;
    rt.Rt().Get<AnimPropertyRegistry>().Register("Dial.value", [](SceneObject& target, AnimBindContext&) {
        AnimPropertyBinding b;
        // The accessors capture a handle rather than a raw pointer and look the component up on
        // each call, so a missing component reads as 0 and a write to it is dropped.
        Handle<Dial> dial(target.GetComponent<Dial>());
        if (!dial.Get()) return b;
        b.get = [dial] { return dial.Get() ? dial.Get()->value : 0.0f; };
        b.set = [dial](float v) {
            if (Dial* d = dial.Get()) d->value = v;
        };
        return b;
    });
    SceneObject* obj = rt.Create("obj");
    SceneObject* bare = rt.Create("Bare", &obj->GetTransform());
    Dial* dial = obj->AddComponent<Dial>();
    auto clip = std::make_shared<AnimationClip>("dial", 1.0f);
    clip->AddCurve("", "Dial.value", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f));
    clip->AddCurve("Bare", "Dial.value", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f));
    Animator* a = MakeAnimator(obj, Playing(clip));
    // Half of the one-second line from 0 to 2, hence 1.0 in the check below.
    a->Update(0.5f);
    EXPECT_FLOAT_EQ(dial->value, 1.0f);
    EXPECT_TRUE(rt.Log().Contains(log::Level::Warning, "object 'Bare' cannot take 'Dial.value'"));
    (void)bare;
    // The property belongs to the runtime it was registered with.
    TestRuntime other;
    EXPECT_FALSE(other.Rt().Get<AnimPropertyRegistry>().Contains("Dial.value"));
    EXPECT_TRUE(other.Rt().Get<AnimPropertyRegistry>().Contains("position.x"));
}

// ---- events ----

// Receives animation events; the journal lists "<method>(<argument>)".
class Receiver : public Component {
public:
    std::vector<std::string> calls;

    void OnPlain() { calls.push_back("OnPlain()"); }
    // std::to_string prints six decimals, "2.500000" for 2.5, and the first three characters give
    // "2.5". This only reads well for values with one digit before the point.
    void OnFloat(float v) { calls.push_back("OnFloat(" + std::to_string(v).substr(0, 3) + ")"); }
    void OnInt(int v) { calls.push_back("OnInt(" + std::to_string(v) + ")"); }
    void OnString(const std::string& s) { calls.push_back("OnString(" + s + ")"); }
    void OnEvent(const AnimationEvent& e) { calls.push_back("OnEvent(" + e.functionName + ")"); }
    virtual void OnShared() { calls.push_back("Receiver.OnShared()"); }

    // Each method is registered under the name that clips use in functionName. The methods have
    // different parameter types, and the type decides which field of the event is passed on.
    static void Describe(TypeBuilder<Receiver>& t) {
        t.Name("Engine.Tests.Anim.Receiver").Base<Component>();
        AnimationEventMethods::Add(t, "OnPlain", &Receiver::OnPlain);
        AnimationEventMethods::Add(t, "OnFloat", &Receiver::OnFloat);
        AnimationEventMethods::Add(t, "OnInt", &Receiver::OnInt);
        AnimationEventMethods::Add(t, "OnString", &Receiver::OnString);
        AnimationEventMethods::Add(t, "OnEvent", &Receiver::OnEvent);
        AnimationEventMethods::Add(t, "OnShared", &Receiver::OnShared);
    }
};

// Inherits the base's table; its own registration of "OnShared" hides the base's.
class DerivedReceiver final : public Receiver {
public:
    void OnShared() override { calls.push_back("Derived.OnShared()"); }
    static void Describe(TypeBuilder<DerivedReceiver>& t) {
        t.Name("Engine.Tests.Anim.DerivedReceiver").Base<Receiver>();
        AnimationEventMethods::Add(t, "OnShared", &DerivedReceiver::OnShared);
    }
};

// Leaves the float, int and string parameters at their defaults; tests that need one set it on the
// returned copy.
AnimationEvent Event(float time, std::string fn) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(fn);
    return e;
}

// The events are added out of time order on purpose, yet must fire in time order. The two at 0.5 s
// share a time and are expected in the order in which they were added. An event fires when a step
// reaches or passes its time: the one at 0.5 belongs to the step that ends at 0.5, not to the one
// that begins there.
TEST(AnimationEvents, EachEventReachesItsMethodWithTheMatchingArgument) {
    auto clip = std::make_shared<AnimationClip>("events", 1.0f);
    clip->AddEvent(Event(1.0f, "OnEvent"));
    clip->AddEvent(Event(0.0f, "OnPlain"));
    AnimationEvent f = Event(0.5f, "OnFloat");
    f.floatParameter = 2.5f;
    clip->AddEvent(f);
    AnimationEvent i = Event(0.5f, "OnInt");
    i.intParameter = 7;
    clip->AddEvent(i);
    AnimationEvent s = Event(0.75f, "OnString");
    s.stringParameter = "hi";
    clip->AddEvent(s);

    TestRuntime rt;
    SceneObject* obj = rt.Create("obj");
    auto* r = obj->AddComponent<Receiver>();
    Animator* a = MakeAnimator(obj, Playing(clip));
    const std::vector<std::vector<std::string>> perStep = {
        {"OnPlain()"},                     // 0 -> 0.25: the state's first advance includes its start
        {"OnFloat(2.5)", "OnInt(7)"},      // 0.25 -> 0.5
        {"OnString(hi)"},                  // 0.5 -> 0.75
        {"OnEvent(OnEvent)"},              // 0.75 -> 1.0: the end of the clip
        {}};                               // past the end of a non-looping clip: nothing more
    for (std::size_t k = 0; k < perStep.size(); ++k) {
        // Clearing before each step makes every comparison exact for that step, so a late or
        // repeated call shows up as well as a missing one.
        r->calls.clear();
        a->Update(0.25f);
        EXPECT_EQ(r->calls, perStep[k]) << "step " << k;
    }
}

struct WrapCase {
    const char* name;
    float eventTime;
    // Step lengths in seconds for a clip that is 1 s long, so their running sum can be read
    // directly as loops played.
    std::vector<float> steps;
    int expectedCalls;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class LoopWrapTest : public ::testing::TestWithParam<WrapCase> {};

// Only the total number of calls is checked, which catches both an event lost at the wrap and one
// fired twice there. For "LateEventEachLoop" the time runs 0.6, 1.2, 1.8, 2.1: the second step
// passes 0.9 and the fourth passes 1.9. For "SeveralLoopsInOneStep" a single step to 3.2 has to
// deliver 0.5, 1.5 and 2.5.
TEST_P(LoopWrapTest, EventsFireOncePerLoopAcrossTheWrap) {
    const WrapCase& tc = GetParam();
    auto clip = std::make_shared<AnimationClip>("loop", 1.0f, true);
    clip->AddEvent(Event(tc.eventTime, "OnPlain"));
    TestRuntime rt;
    SceneObject* obj = rt.Create("obj");
    auto* r = obj->AddComponent<Receiver>();
    Animator* a = MakeAnimator(obj, Playing(clip));
    for (float dt : tc.steps) a->Update(dt);
    EXPECT_EQ(static_cast<int>(r->calls.size()), tc.expectedCalls);
}

INSTANTIATE_TEST_SUITE_P(
    AnimationEvents, LoopWrapTest,
    ::testing::Values(WrapCase{"LateEventEachLoop", 0.9f, {0.6f, 0.6f, 0.6f, 0.3f}, 2},  // crosses 0.9 and 1.9
                      WrapCase{"EarlyEventJustAfterTheWrap", 0.1f, {0.95f, 0.2f}, 2},   // 0.1, then 1.1
                      WrapCase{"EventAtZeroOnEachRestart", 0.0f, {0.5f, 0.5f, 0.5f, 0.5f}, 3},  // 0, 1, 2
                      WrapCase{"SeveralLoopsInOneStep", 0.5f, {3.2f}, 3}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// OnPlain is registered only by the base and is still found on the derived component. Comparing
// the whole list also shows that OnShared is called once, not once for each of the two
// registrations. Both events lie at time 0 and fire on a step of zero length, because the state's
// first advance includes its start.
TEST(AnimationEvents, DerivedClassesInheritReceiversAndTheirOwnRegistrationWins) {
    auto clip = std::make_shared<AnimationClip>("e", 1.0f);
    clip->AddEvent(Event(0.0f, "OnPlain"));
    clip->AddEvent(Event(0.0f, "OnShared"));
    TestRuntime rt;
    SceneObject* obj = rt.Create("obj");
    auto* r = obj->AddComponent<DerivedReceiver>();
    MakeAnimator(obj, Playing(clip))->Update(0.0f);
    EXPECT_EQ(r->calls, (std::vector<std::string>{"OnPlain()", "Derived.OnShared()"}));
}

TEST(AnimationEvents, EventWithoutAReceiverWarnsOncePerClipAndName) {
    auto clip = std::make_shared<AnimationClip>("lonely", 1.0f, true);
    clip->AddEvent(Event(0.5f, "OnNobody"));
    TestRuntime rt;
    SceneObject* obj = rt.Create("obj");
    Animator* a = MakeAnimator(obj, Playing(clip));
    // Eight half-second steps are four loops, so the event is missed at 0.5, 1.5, 2.5 and 3.5 s,
    // but may be reported only once.
    for (int i = 0; i < 8; ++i) a->Update(0.5f);
    int warnings = 0;
    for (const auto& e : rt.Log().Entries())
        if (e.level == log::Level::Warning && e.text.find("'OnNobody'") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(rt.Log().Contains("clip 'lonely' calls 'OnNobody', which no component of the object receives"));
}

}  // namespace
}  // namespace engine

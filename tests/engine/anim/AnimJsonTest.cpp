/*
 * Reads animator controllers and clips from JSON and checks both what is kept and what is
 * reported. The pattern is the same throughout: parse a document, hand it to FromJson with a
 * problem list, then compare the problem texts and the surviving parts. The first two tests also
 * play the result on animators, to show that events, behaviours and transitions work after
 * loading. Tests that use Recorder share one Journal, so they clear it to keep their lines out of
 * other tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AnimTestSupport.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEventMethods.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/ContentProblems.h"
#include "engine/data/JsonFields.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

using anim_test::Journal;
using anim_test::MakeAnimator;
using anim_test::Recorder;
using json = nlohmann::json;
using Lines = std::vector<std::string>;

// POSEFIGHT_TEST_DATA is a macro that has to be defined for this build as the path of the test
// data folder.
std::string DataFile(const char* name) { return std::string(POSEFIGHT_TEST_DATA) + "/anim/" + name; }

// Counts how often the clip's end event arrives. The method is registered under a text name in
// Describe, because the clip's event refers to it by name.
class CurtainPanel : public Component {
public:
    int closedEvents = 0;
    void OnAnimatorCloseAnimationFinished() { ++closedEvents; }
    static void Describe(TypeBuilder<CurtainPanel>& t) {
        t.Name("Engine.Tests.Anim.CurtainPanel").Base<Component>();
        AnimationEventMethods::Add(t, "OnAnimatorCloseAnimationFinished", &CurtainPanel::OnAnimatorCloseAnimationFinished);
    }
};

TEST(AnimJson, ControllerFileLoadsAndPlaysWithItsOneBadTransitionNamedAndDropped) {
    TypeOf<Recorder>();  // behaviours are found by name among registered classes
    Journal().clear();
    std::string error;
    const json doc = data::ParseJsonFile(DataFile("Curtain.controller.json"), &error);
    // Stops here on a missing or malformed file, so later failures concern the controller and not
    // the parsing.
    ASSERT_TRUE(error.empty()) << error;

    TestRuntime rt;
    data::ContentProblems problems;
    std::shared_ptr<AnimatorController> c = AnimatorController::FromJson(doc, &problems);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(problems.Texts(), (Lines{"layers[0].states[2].transitions[1].conditions[0]: unknown parameter 'OnNext'; "
                               "transition dropped"}));
    // The same problem also goes to the log, there prefixed with the controller's name.
    EXPECT_TRUE(rt.Log().Contains(log::Level::Warning, "AnimatorController 'Curtain': layers[0].states[2]"));

    ASSERT_EQ(c->layers.size(), 1u);
    const AnimatorLayer& layer = c->layers[0];
    ASSERT_EQ(layer.states.size(), 3u);
    EXPECT_EQ(c->parameters.size(), 4u);
    EXPECT_FLOAT_EQ(c->parameters[3].defaultFloat, 2.0f);
    EXPECT_EQ(layer.states[2].clipRef, "CurtainClosed");
    // The reported transition had index 1, so one valid transition is left: dropping a bad one
    // keeps its neighbours.
    EXPECT_EQ(layer.states[2].transitions.size(), 1u);
    EXPECT_EQ(layer.states[1].speedParameter, "fadeSpeed");
    ASSERT_NE(layer.states[1].clip, nullptr);
    EXPECT_EQ(layer.states[1].clip->Events().size(), 1u);

    // Play it: close (not instant) runs the 1 s clip at speed 2, its end event, then the exit-time transition.
    SceneObject* curtain = rt.Create("curtain");
    // The clips played below switch this child on and off and move it.
    SceneObject* cloth = rt.Create("Cloth", &curtain->GetTransform());
    auto* panel = curtain->AddComponent<CurtainPanel>();
    Animator* a = MakeAnimator(curtain, c);
    // A zero-length update is enough to enter the default state and apply its clip, which hides
    // the cloth.
    a->Update(0.0f);
    EXPECT_TRUE(a->IsInState(0, "opened"));
    EXPECT_FALSE(cloth->ActiveSelf());

    a->SetTrigger("Close");
    a->Update(0.25f);  // half of the clip at speed 2
    EXPECT_TRUE(a->IsInState(0, "closing"));
    EXPECT_TRUE(cloth->ActiveSelf());
    // 0.25 s at speed 2 is 0.5 s into the 1 s clip, where the height is 5.
    EXPECT_NEAR(cloth->GetTransform().LocalPosition().y, 5.0f, 1e-4f);
    // Another 0.25 s at speed 2 brings the clip to 1.0 s, its end, where the event fires exactly
    // once.
    a->Update(0.25f);
    EXPECT_EQ(panel->closedEvents, 1);
    // No time passes here; the update only lets the exit-time transition be seen as taken.
    a->Update(0.0f);
    EXPECT_TRUE(a->IsInState(0, "closed"));
    // The old state's exit is recorded before the new state's enter. No line mentions opened,
    // although the animator started there.
    EXPECT_EQ(Journal(), (Lines{"curtain enter closing", "curtain exit closing", "curtain enter closed"}));

    a->SetTrigger("Open");
    a->Update(0.0f);
    EXPECT_TRUE(a->IsInState(0, "opened"));
    // Empties the shared journal so the enter and exit lines do not leak into later tests.
    Journal().clear();
}

TEST(AnimJson, BehaviourFieldsFromContentReachEveryInstance) {
    TypeOf<Recorder>();
    const json doc = json::parse(R"({
        "parameters": [ { "name": "next", "type": "trigger" } ],
        "layers": [ { "states": [
            { "name": "a", "behaviours": [ { "$type": "Engine.Tests.Anim.Recorder", "m_trigger": "next" } ],
              "transitions": [ { "to": "b", "conditions": [ { "parameter": "next", "mode": "If" } ] } ] },
            { "name": "b" } ] } ] })");
    data::ContentProblems problems;
    auto c = AnimatorController::FromJson(doc, &problems);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(problems.Empty());
    TestRuntime rt;
    // Two animators are made from one controller; both must carry the behaviour with its field
    // value, not just the first.
    for (const char* name : {"one", "two"}) {
        Animator* a = MakeAnimator(rt.Create(name), c);
        ASSERT_EQ(a->GetBehaviours<Recorder>().size(), 1u);
        EXPECT_EQ(a->GetBehaviours<Recorder>()[0]->m_trigger, "next");
        // Enters state a, whose behaviour sets the trigger named by m_trigger. Had the field been
        // lost on the way, the next update could not reach b.
        a->Update(0.0f);
        a->Update(0.0f);  // the trigger the behaviour set on enter is taken now
        EXPECT_TRUE(a->IsInState(0, "b")) << name;
    }
    Journal().clear();
}

// One faulty document for the parameterised test below. The name becomes part of the test's name,
// so it must be unique and made of letters, digits or underscores.
struct BadCase {
    const char* name;
    const char* text;
    const char* problem;  // the start of the expected problem
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class ControllerProblemTest : public ::testing::TestWithParam<BadCase> {};

// Each document must still give a controller, with exactly one problem in the list and one warning
// in the log. A case whose text trips a second check therefore fails, so a new case should contain
// a single fault.
TEST_P(ControllerProblemTest, ProblemNamesItsPlace) {
    const BadCase& tc = GetParam();
    TypeOf<Animator>();  // registered classes are found by name once described
    // Has to exist before FromJson runs, so that it sees the warnings of the reading.
    log::Capture capture;
    data::ContentProblems problems;
    auto c = AnimatorController::FromJson(json::parse(tc.text), &problems);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(problems.Count(), 1u) << (problems.Empty() ? std::string("none") : problems.All()[0].message);
    // rfind with position 0 can only match at the start, so this tests for a prefix and the rest
    // of the message is free.
    EXPECT_EQ(problems.All()[0].message.rfind(tc.problem, 0), 0u) << problems.All()[0].message;
    EXPECT_TRUE(capture.Contains(log::Level::Warning, tc.problem));
    c->Compiled();  // what survived the reading resolves without further problems
    // Counted after Compiled(), so a warning raised while resolving would make it two.
    EXPECT_EQ(capture.Count(log::Level::Warning), 1u);
}

// Two plain states for cases whose fault lies elsewhere. It is a macro because adjacent string
// literals are joined at compile time, which lets it sit between two raw strings; the surrounding
// text supplies the commas and braces.
#define STATES_AB R"("states": [ { "name": "a" }, { "name": "b" } ])"

// The cases cover transitions, conditions, parameters, states, behaviours and inline clips. The
// wrong-class case depends on the test body having registered Animator: otherwise the name would
// be reported as unregistered instead. The lambda at the end turns each case's name into the
// test's suffix.
INSTANTIATE_TEST_SUITE_P(
    AnimJson, ControllerProblemTest,
    ::testing::Values(
        BadCase{"UnknownDestination",
                R"({ "layers": [ { "states": [ { "name": "a", "transitions": [ { "to": "zz", "hasExitTime": true } ] } ] } ] })",
                "layers[0].states[0].transitions[0]: unknown destination state 'zz'"},
        BadCase{"ModeDoesNotFitType",
                R"({ "parameters": [ { "name": "b", "type": "bool" } ],
                     "layers": [ { "states": [ { "name": "a", "transitions": [
                       { "to": "a", "conditions": [ { "parameter": "b", "mode": "Greater" } ] } ] } ] } ] })",
                "layers[0].states[0].transitions[0].conditions[0]: Greater does not apply to bool parameter 'b'"},
        BadCase{"EqualsOnAFloat",
                R"({ "parameters": [ { "name": "f", "type": "float" } ],
                     "layers": [ { "anyStateTransitions": [
                       { "to": "b", "conditions": [ { "parameter": "f", "mode": "Equals" } ] } ], )" STATES_AB R"( } ] })",
                "layers[0].anyStateTransitions[0].conditions[0]: Equals does not apply to float parameter 'f'"},
        BadCase{"UnknownMode",
                R"({ "parameters": [ { "name": "t", "type": "trigger" } ],
                     "layers": [ { "states": [ { "name": "a", "transitions": [
                       { "to": "a", "conditions": [ { "parameter": "t", "mode": "When" } ] } ] } ] } ] })",
                "layers[0].states[0].transitions[0].conditions[0].mode: expected one of If"},
        BadCase{"AnyStateWithoutConditions",
                R"({ "layers": [ { "anyStateTransitions": [ { "to": "a" } ], )" STATES_AB R"( } ] })",
                "layers[0].anyStateTransitions[0]: an any-state transition needs a condition or an exit time"},
        BadCase{"UnknownParameterType",
                R"({ "parameters": [ { "name": "x", "type": "vector" } ], "layers": [ { )" STATES_AB R"( } ] })",
                "parameters[0].type: expected one of float, int, bool, trigger"},
        BadCase{"DuplicateState",
                R"({ "layers": [ { "states": [ { "name": "a" }, { "name": "a" } ] } ] })",
                "layers[0].states[1].name: state 'a' is declared twice"},
        BadCase{"UnknownDefaultState",
                R"({ "layers": [ { "defaultState": "c", )" STATES_AB R"( } ] })",
                "layers[0].defaultState: unknown state 'c'"},
        BadCase{"UnregisteredBehaviour",
                R"({ "layers": [ { "states": [ { "name": "a", "behaviours": [ "Game.NoSuchBehaviour" ] } ] } ] })",
                "layers[0].states[0].behaviours[0]: 'Game.NoSuchBehaviour' is not a registered class"},
        BadCase{"BehaviourOfTheWrongClass",
                R"({ "layers": [ { "states": [ { "name": "a", "behaviours": [ "Engine.Animator" ] } ] } ] })",
                "layers[0].states[0].behaviours[0]: 'Engine.Animator' is not a StateMachineBehaviour"},
        BadCase{"SpeedParameterNotAFloat",
                R"({ "parameters": [ { "name": "i", "type": "int" } ],
                     "layers": [ { "states": [ { "name": "a", "speedParameter": "i" } ] } ] })",
                "layers[0].states[0].speedParameter: 'i' is not a float parameter"},
        BadCase{"UnknownMember",
                R"({ "layers": [ { "states": [ { "name": "a", "sped": 2 } ] } ] })",
                "layers[0].states[0].sped: unknown member"},
        BadCase{"BadInlineClipKey",
                R"({ "layers": [ { "states": [ { "name": "a", "clip": { "curves": [
                     { "property": "position.x", "keys": [ [0, 1], [1] ] } ] } } ] } ] })",
                "layers[0].states[0].clip.curves[0].keys[1]: expected [time, value]"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// An array, a string and a number stand in for the expected object. The first two calls add to the
// list and the third has none, so the list holds 2 problems while the log holds 3 warnings.
TEST(AnimJson, NonObjectDocumentsGiveNull) {
    log::Capture capture;
    data::ContentProblems problems;
    EXPECT_EQ(AnimatorController::FromJson(json::array(), &problems), nullptr);
    EXPECT_EQ(AnimationClip::FromJson(json("clip"), &problems), nullptr);
    EXPECT_EQ(problems.Count(), 2u);
    EXPECT_EQ(AnimatorController::FromJson(json(3), nullptr), nullptr);  // no list: still logged
    EXPECT_EQ(capture.Count(log::Level::Warning), 3u);
}

TEST(AnimJson, ClipReadsKeysInBothFormsEventsAndDefaultLength) {
    // The first key uses the array form, whose fourth number is the out tangent; the others use
    // the object form. No length is given, and the events are listed out of time order on purpose
    // for the checks below.
    const json doc = json::parse(R"({
        "name": "Bounce", "loop": true,
        "curves": [ { "path": "Ball", "property": "position.y",
                      "keys": [ [0, 0, 0, 4], { "time": 0.5, "value": 1 }, { "time": 1, "value": 1, "inTangent": "inf" } ] } ],
        "events": [ { "time": 0.75, "function": "Late" }, { "time": 0.25, "function": "Early", "int": 3, "string": "s" } ] })");
    data::ContentProblems problems;
    auto clip = AnimationClip::FromJson(doc, &problems);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(problems.Empty()) << problems.All().front().message;
    EXPECT_EQ(clip->Name(), "Bounce");
    EXPECT_TRUE(clip->IsLooping());
    // The keys lie at 0, 0.5 and 1, so the length becomes 1.
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);  // the latest key
    ASSERT_EQ(clip->Curves().size(), 1u);
    const AnimationCurve& curve = clip->Curves()[0].curve;
    EXPECT_EQ(clip->Curves()[0].path, "Ball");
    EXPECT_FLOAT_EQ(curve.Keys()[0].outTangent, 4.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 1.0f);  // the stepped last segment holds the left key
    ASSERT_EQ(clip->Events().size(), 2u);
    // Early at 0.25 comes before Late at 0.75, although the document lists Late first.
    EXPECT_EQ(clip->Events()[0].functionName, "Early");  // kept in time order
    EXPECT_EQ(clip->Events()[0].intParameter, 3);
    EXPECT_EQ(clip->Events()[0].stringParameter, "s");
}

// Three separate faults in one clip: a negative length, a curve without keys and an event without
// a function. Each is reported, and the clip is still returned with its one good curve.
TEST(AnimJson, ClipProblemsDropOnlyTheBadParts) {
    const json doc = json::parse(R"({
        "length": -1,
        "curves": [ { "property": "position.x", "keys": [] },
                    { "property": "position.y", "keys": [ [0, 2] ] } ],
        "events": [ { "time": 0.5 } ] })");
    log::Capture capture;
    data::ContentProblems problems;
    auto clip = AnimationClip::FromJson(doc, &problems);
    ASSERT_NE(clip, nullptr);
    // The texts are compared in the order reported: curves, events, then length, even though the
    // length stands first in the document.
    EXPECT_EQ(problems.Texts(), (Lines{"curves[0].keys: no usable keys; curve dropped",
                               "events[0].function: an event needs a function name; event dropped",
                               "length: must not be negative; using 0.000000"}));
    EXPECT_EQ(clip->Curves().size(), 1u);
    EXPECT_TRUE(clip->Events().empty());
    // The negative length gives way to 0, which is also the time of the only key left, [0, 2]. The
    // dropped event at 0.5 does not stretch the clip.
    EXPECT_FLOAT_EQ(clip->Length(), 0.0f);
}

}  // namespace
}  // namespace engine

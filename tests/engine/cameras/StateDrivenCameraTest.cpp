// The state-driven selector headless: an animator's states choose the live child camera, the brain blends with
// the selector's blends between its children, and a state without a camera keeps the live one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/StateDrivenCamera.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/data/ContentProblems.h"
#include "engine/data/JsonFields.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

using namespace math;

// "menu" first; "user_pose" and "result" on their triggers; "wardrobe" (no camera of its own) from any state.
std::shared_ptr<const AnimatorController> SelectorGraph() {
    // Only the step from "user_pose" to "result" has a duration, so a test can catch the animator
    // in the middle of it; the other transitions are over within the step that takes them. State
    // names are lower case here, while the camera objects in the fixture have names of their own.
    const auto j = nlohmann::json::parse(R"({
      "parameters": [{"name": "user_pose", "type": "trigger"}, {"name": "result", "type": "trigger"},
                     {"name": "wardrobe", "type": "trigger"}],
      "layers": [{"name": "Base Layer", "defaultState": "menu", "states": [
        {"name": "menu",
         "transitions": [{"to": "user_pose", "conditions": [{"parameter": "user_pose", "mode": "If"}]}]},
        {"name": "user_pose", "transitions": [{"to": "result", "conditions": [{"parameter": "result", "mode": "If"}],
                                               "duration": 0.5}]},
        {"name": "result"},
        {"name": "wardrobe"}],
        "anyStateTransitions": [{"to": "wardrobe", "conditions": [{"parameter": "wardrobe", "mode": "If"}]}]}]})");
    data::ContentProblems problems;
    auto graph = AnimatorController::FromJson(j, &problems);
    // The message is evaluated only when the check fails, which is when the list has a first entry
    // to read.
    EXPECT_TRUE(problems.Empty()) << problems.All().front().message;
    return graph;
}

// Builds one game camera with a brain, one rig whose animator and selector share an object, and
// three child cameras, one for each state with a camera. Each test gets a fresh fixture and starts
// with one frame already run.
class Selector : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* game = rt.Create("Game Camera");
        camera = game->AddComponent<Camera>();
        brain = game->AddComponent<CameraBrain>();
        SceneObject* rig = rt.Create("Rig");
        animator = rig->AddComponent<Animator>();
        animator->SetController(SelectorGraph());
        selector = rig->AddComponent<StateDrivenCamera>();
        // Linear over 1 s makes the shown position a direct measure of the blend's progress.
        selector->DefaultBlend() = {CameraBlendStyle::Linear, 1.0f};
        // Blend entries go by the names of the camera objects, "UserPose" and "Result", not by the
        // animator's state names.
        selector->CustomBlends().push_back({"UserPose", "Result", {CameraBlendStyle::Cut, 0.0f}});
        const char* names[] = {"Menu", "UserPose", "Result"};
        const char* states[] = {"menu", "user_pose", "result"};
        for (int i = 0; i < 3; ++i) {
            SceneObject* o = rt.Create(names[i], &rig->GetTransform());
            // The cameras stand at x = 0, 10 and 20, so the output camera's x tells which one is
            // shown or how far a blend has come.
            o->GetTransform().SetPosition(Vec3(static_cast<float>(i) * 10.0f, 0, 0));
            shots[i] = o->AddComponent<VirtualCamera>();
            shots[i]->SetPriority(100 - i);  // children never compete with each other or with top-level cameras
            selector->Instructions().push_back({states[i], Handle<VirtualCamera>(shots[i])});
        }
        // A top-level camera of lower priority than the selector.
        SceneObject* other = rt.Create("Other");
        other->GetTransform().SetPosition(Vec3(0, 50, 0));
        // The selector keeps its default priority, which has to be above this 5 for the tests to
        // hold.
        other->AddComponent<VirtualCamera>()->SetPriority(5);
        // Enters the default state and makes Menu live, so the tests begin from a settled picture
        // and Menu's own start lies before any listener they add.
        rt.Step();
    }
    float ShownX() const { return camera->Object().GetTransform().Position().x; }

    // Owns the world; the pointers below only borrow objects and components made through it.
    TestRuntime rt;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    Animator* animator = nullptr;
    StateDrivenCamera* selector = nullptr;
    VirtualCamera* shots[3] = {};
};

TEST_F(Selector, TheEntryStatesCameraIsLiveFirst) {
    EXPECT_EQ(selector->LiveCamera(), shots[0]);
    // The brain reports the child camera itself, not the selector that chose it.
    EXPECT_EQ(brain->ActiveVirtualCamera(), shots[0]);
    EXPECT_NEAR(camera->Object().GetTransform().Position().y, 0.0f, 1e-5f) << "the selector outranks 'Other'";
}

TEST_F(Selector, ATriggerMakesItsStatesCameraLiveInTheSameFrameAndBlendsWithTheSelectorsBlend) {
    std::vector<std::string> live;
    // Added after the fixture's first step, so the list holds only cameras that go live from here
    // on.
    for (VirtualCamera* shot : shots)
        shot->EventBecameLive().AddListener([&live, shot](VirtualCamera*) { live.push_back(shot->Object().Name()); });
    animator->SetTrigger("user_pose");
    rt.Step();
    EXPECT_TRUE(animator->IsInState(0, "user_pose"));
    EXPECT_EQ(brain->ActiveVirtualCamera(), shots[1]);
    EXPECT_EQ(live, std::vector<std::string>{"UserPose"});
    EXPECT_TRUE(brain->IsBlending());
    // The step that took the trigger adds no blend time. Thirty more at 60 a second make 0.5 s of
    // 1 s, so x is halfway from 0 to 10.
    rt.Step(30);
    EXPECT_NEAR(ShownX(), 5.0f, 1e-3f) << "the selector's default: linear over 1 s";
    rt.Step(30);
    EXPECT_FALSE(brain->IsBlending());

    // The state's cross-fade has begun: its destination's camera is live, cut by the pair's own blend.
    animator->SetTrigger("result");
    rt.Step();
    // The transition lasts 0.5 s and only one step has passed, yet the camera of its destination
    // is already the live one.
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(brain->ActiveVirtualCamera(), shots[2]);
    // The UserPose to Result entry wins over the 1 s default, so the picture is at Result's x = 20
    // at once.
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(ShownX(), 20.0f, 1e-4f);
    EXPECT_EQ(live, (std::vector<std::string>{"UserPose", "Result"}));
}

TEST_F(Selector, AStateWithoutACameraKeepsTheLiveOneAndSaysSoOnce) {
    animator->SetTrigger("wardrobe");
    // Three steps, so that a message written every frame would be counted three times below.
    rt.Step(3);
    EXPECT_TRUE(animator->IsInState(0, "wardrobe"));
    EXPECT_EQ(brain->ActiveVirtualCamera(), shots[0]);
    EXPECT_TRUE(rt.Log().Contains("StateDrivenCamera 'Rig': state 'wardrobe' has no camera; the live camera stays"));
    int said = 0;
    // Each comparison adds 1 for an entry with the text and 0 for one without.
    for (const auto& e : rt.Log().Entries()) said += e.text.find("has no camera") != std::string::npos;
    EXPECT_EQ(said, 1);

}

TEST_F(Selector, SwitchingTheSelectorOffHandsTheGameCameraToTheNextTopLevelCamera) {
    // The children stay enabled with priorities 98 to 100, well above the 5 of "Other". They still
    // must not step in as top-level cameras once their selector is off.
    selector->SetEnabled(false);
    rt.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera()->Object().Name(), "Other");
}

}  // namespace
}  // namespace engine

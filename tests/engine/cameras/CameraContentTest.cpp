// Camera rigs from content: a template with a brain, a selector and its child cameras, and a target group,
// read through the field tables (settings structs, enum names, references inside the copy), and run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/StateDrivenCamera.h"
#include "engine/cameras/TargetGroup.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/data/ContentProblems.h"
#include "engine/data/JsonFields.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/UiSystem.h"

// The assets tests' temporary content folder.
#include "engine/assets/AssetTestTypes.h"

namespace engine {
namespace {

// Numbers under "ref" point at the "id" of another node or component in the same template: 1, 2
// and 3 are the objects A, B and Group, while 11 and 13 are the VirtualCamera components of Near
// and Far. B's entry in the group leaves out "radius" on purpose, and the test below expects the
// default there. The positions, weights, blend times and lens values all feed expected numbers in
// the test, so change both together.
const char* kRig = R"({"guid": "00000000000000000000000000000c01", "name": "Rig", "type": "template",
  "root": {"name": "Rig", "children": [
    {"name": "Game Camera", "components": [
      {"class": "Engine.Camera"},
      {"class": "Engine.Cameras.CameraBrain", "fields": {
        "m_defaultBlend": {"style": "Linear", "time": 0.5},
        "m_customBlends": [{"from": "*", "to": "Far", "blend": {"style": "Cut"}}]}}]},
    {"name": "A", "id": 1, "position": [-2, 0, 10]},
    {"name": "B", "id": 2, "position": [2, 0, 10]},
    {"name": "Group", "id": 3, "components": [{"class": "Engine.Cameras.TargetGroup", "fields": {
      "m_targets": [{"target": {"ref": 1}, "weight": 1, "radius": 0.5}, {"target": {"ref": 2}, "weight": 0.5}]}}]},
    {"name": "Selector", "components": [
      {"class": "Engine.Animator"},
      {"class": "Engine.Cameras.StateDrivenCamera", "fields": {
        "m_priority": 20,
        "m_instructions": [{"state": "near", "camera": {"ref": 11}}, {"state": "far", "camera": {"ref": 13}}],
        "m_defaultBlend": {"style": "EaseInOut", "time": 1.5}}}],
     "children": [
      {"name": "Near", "components": [{"class": "Engine.Cameras.VirtualCamera", "id": 11, "fields": {
        "m_follow": {"ref": 1}, "m_lookAt": {"ref": 1},
        "m_lens": {"fieldOfView": 40, "nearClipPlane": 0.5, "farClipPlane": 80},
        "m_body": {"type": "Transposer", "bindingMode": "LockToTarget", "followOffset": [0, 2, -4],
                   "damping": [0, 0, 0]},
        "m_aim": {"type": "Composer", "trackedObjectOffset": [0, 1, 0], "deadZone": [0, 0], "damping": [0, 0]}}}]},
      {"name": "Far", "components": [{"class": "Engine.Cameras.VirtualCamera", "id": 13, "fields": {
        "m_lookAt": {"ref": 3}, "m_lens": {"orthographic": true, "orthographicSize": 3},
        "m_aim": {"type": "GroupComposer", "adjustmentMode": "DollyThenZoom", "groupFramingSize": 0.6,
                  "maxDollyIn": 2.5, "framingDamping": 0}}}]}]}]}})";

TEST(CameraContent, ARigFromATemplateIsReadAndRuns) {
    // Registration comes before anything is loaded, because the template names its components by
    // class strings such as "Engine.Cameras.CameraBrain".
    RegisterEngineTypes();
    assets_test::TempContent content;
    content.Write("Rig.template.json", kRig);
    TestRuntime rt;
    rt.Rt().Get<UiSystem>().SetScreenSize(Vec2(800.0f, 800.0f));  // a square picture: framing by height
    auto& catalogue = rt.Rt().Get<AssetCatalogue>();
    // An ASSERT, so that a failed index ends the test before the result of Find is dereferenced on
    // the next line.
    ASSERT_TRUE(catalogue.Index(content.Path().string()));
    // The guid is the one at the top of kRig. The cast gives null if the asset is not a template,
    // which the next check catches.
    auto* rig = dynamic_cast<TemplateAsset*>(catalogue.LoadNow(*catalogue.Find("00000000000000000000000000000c01")));
    ASSERT_NE(rig, nullptr);
    SceneObject* root = Instantiate(*rig, nullptr);
    ASSERT_NE(root, nullptr);
    Transform& r = root->GetTransform();

    // Paths start below the root's transform, with a slash between levels, as in "Selector/Near".
    // Everything from here to the controller is checked before the first step, so it shows what
    // was read and not what a frame computed.
    auto* brain = r.Find("Game Camera")->Object().GetComponent<CameraBrain>();
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->DefaultBlend().style, CameraBlendStyle::Linear);
    EXPECT_FLOAT_EQ(brain->DefaultBlend().time, 0.5f);
    ASSERT_EQ(brain->CustomBlends().size(), 1u);
    // The entry gives a style but no time; the style alone has to make it a cut.
    EXPECT_TRUE(brain->CustomBlends()[0].blend.IsCut());

    auto* group = r.Find("Group")->Object().GetComponent<TargetGroup>();
    ASSERT_EQ(group->Targets().size(), 2u);
    // FindMember gives the index in the target list; B is the second entry, hence 1.
    EXPECT_EQ(group->FindMember(r.Find("B")->Object().GetTransform()), 1);
    EXPECT_FLOAT_EQ(group->Targets()[1].weight, 0.5f);
    EXPECT_FLOAT_EQ(group->Targets()[1].radius, 0.0f) << "a missing field keeps its default";

    auto* selector = r.Find("Selector")->Object().GetComponent<StateDrivenCamera>();
    auto* nearShot = r.Find("Selector/Near")->Object().GetComponent<VirtualCamera>();
    auto* farShot = r.Find("Selector/Far")->Object().GetComponent<VirtualCamera>();
    EXPECT_EQ(selector->Priority(), 20);
    ASSERT_EQ(selector->Instructions().size(), 2u);
    // The references must lead to the components of this instantiated copy, so they are compared
    // by pointer with the cameras found by path.
    EXPECT_EQ(selector->Instructions()[0].camera.Get(), nearShot);
    EXPECT_EQ(selector->Instructions()[1].camera.Get(), farShot);
    // "m_follow" refers to an object id, not a component id, so the comparison is with the
    // SceneObject.
    EXPECT_EQ(nearShot->Follow(), &r.Find("A")->Object());
    EXPECT_EQ(nearShot->Body().type, CameraBodyType::Transposer);
    EXPECT_EQ(nearShot->Body().bindingMode, CameraBindingMode::LockToTarget);
    EXPECT_EQ(nearShot->Body().followOffset, Vec3(0, 2, -4));
    EXPECT_FLOAT_EQ(nearShot->Lens().nearClipPlane, 0.5f);
    EXPECT_EQ(farShot->LookAt(), &r.Find("Group")->Object());
    EXPECT_EQ(farShot->Aim().adjustmentMode, GroupFramingMode::DollyThenZoom);
    EXPECT_TRUE(farShot->Lens().orthographic);
    // No field in kRig names the selector; Near merely sits below the selector's object.
    EXPECT_EQ(nearShot->ParentSelector(), selector);

    // The Animator in the template has no fields, so its controller is built here. The state names
    // must match the "state" strings in m_instructions. No default state is given, and the first
    // one listed, "near", is expected to be the entry state.
    const auto graph = nlohmann::json::parse(R"({"parameters": [{"name": "far", "type": "trigger"}],
      "layers": [{"name": "Base Layer", "states": [
        {"name": "near", "transitions": [{"to": "far", "conditions": [{"parameter": "far", "mode": "If"}]}]},
        {"name": "far"}]}]})");
    data::ContentProblems problems;
    auto* animator = r.Find("Selector")->Object().GetComponent<Animator>();
    animator->SetController(AnimatorController::FromJson(graph, &problems));
    EXPECT_TRUE(problems.Empty());
    // One step is enough for Near to be live with its lens on the output camera. With no damping
    // the body is already in place: A's height 0 plus the follow offset's 2 gives y = 2.
    rt.Step();
    Camera* camera = brain->OutputCamera();
    EXPECT_EQ(brain->ActiveVirtualCamera(), nearShot);
    EXPECT_NEAR(camera->FieldOfView(), 40.0f, 1e-4f);
    EXPECT_NEAR(camera->FarClipPlane(), 80.0f, 1e-4f);
    EXPECT_NEAR(camera->Object().GetTransform().Position().y, 2.0f, 1e-4f);

    animator->SetTrigger("far");
    rt.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), farShot);
    // The brain's own list has a cut from anything to "Far", so this would be false if the brain's
    // blends were used. The selector's default, EaseInOut over 1.5 s, is what runs.
    EXPECT_TRUE(brain->IsBlending()) << "between a selector's children its own blend counts, not the brain's";
    // At 60 steps a second, 90 steps are the 1.5 s of the selector's blend.
    rt.Step(90);
    EXPECT_FALSE(brain->IsBlending());
    // Far's lens asks for size 3, but the group composer sizes the picture to the group. The
    // bounds run from -2.5 to 2/3 on x, a radius of about 1.583, and 1.583 / 0.6 gives about 2.64.
    EXPECT_TRUE(camera->Orthographic());
    // The group's weighted bounds: A's half-unit sphere, and B drawn halfway in to x = 2/3 with no radius.
    EXPECT_NEAR(camera->OrthographicSize(), (2.0f / 3.0f + 2.5f) * 0.5f / 0.6f, 1e-3f);
}

}  // namespace
}  // namespace engine

// The shipped camera rigs of the level kinds: the entry shot under the menu, each trigger to its shot, one state
// component on each virtual camera, every one of them listed for Init.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CameraTestSupport.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/StateDrivenCamera.h"
#include "engine/render/Camera.h"
#include "framework/FrameworkTypes.h"
#include "levels/base/CameraStatesManager.h"

namespace levels_test {
namespace {

using Mono::CameraStates::BaseCameraState;
using Mono::CameraStates::CameraStatesManager;

// The test takes a shipped camera rig from content to a running shot. It indexes the level
// content, instantiates the rig under a test level, checks how the rig is wired, then adds a
// camera with a brain and calls Init. From there triggers go in through the CameraStatesManager
// and results are read from the brain's active virtual camera. The triggers of one row run on the
// same rig without a reset, so each starts from the shot the one before it left.
struct RigCase {
    const char* name;
    const char* address;
    const char* entry;                                       // the shot under the menu
    std::vector<std::pair<const char*, const char*>> shots;  // trigger -> shot, in a level's order
    std::size_t states;                                      // state components listed for Init
};
// GoogleTest picks this up for the parameter in failure output; without it the struct would be
// printed as raw bytes.
void PrintTo(const RigCase& c, std::ostream* os) { *os << c.name; }
class ShippedRig : public ::testing::TestWithParam<RigCase> {};

TEST_P(ShippedRig, ShowsItsEntryShotAndEachTriggersShot) {
    const RigCase& c = GetParam();
    CameraRig rig;
    Korvo::Core::RegisterFrameworkTypes();
    auto& catalogue = rig.rt.Rt().Get<engine::AssetCatalogue>();
    // Indexing has to come before Find, which looks the address up in this catalogue.
    ASSERT_TRUE(catalogue.Index(POSEFIGHT_TEST_DATA "/../../content/levels"));
    const engine::AssetLocation* location = catalogue.Find(c.address);
    ASSERT_NE(location, nullptr);
    auto* asset = dynamic_cast<engine::TemplateAsset*>(catalogue.LoadNow(*location));
    ASSERT_NE(asset, nullptr);
    auto* level = rig.MakeLevel<TestFightLevel>(3);
    engine::SceneObject* root = engine::Instantiate(*asset, &level->GetTransform(), &rig.Container());
    ASSERT_NE(root, nullptr);
    auto* manager = root->GetComponent<CameraStatesManager>();
    ASSERT_NE(manager, nullptr);
    auto* selector = root->GetComponent<engine::StateDrivenCamera>();
    ASSERT_NE(selector, nullptr);
    // Triggers set through the manager must land on the target the selector follows, otherwise
    // they would not change the shot.
    EXPECT_EQ(manager->CameraStatesAnimator(), selector->AnimatedTarget());

    // One state per virtual camera, each on its camera, all listed.
    std::size_t cameras = 0;
    for (engine::VirtualCamera* camera : root->GetComponentsInChildren<engine::VirtualCamera>(true)) {
        ++cameras;
        const std::vector<BaseCameraState*> states = camera->Object().GetComponents<BaseCameraState>();
        // The exact count also guards the states[0] access on the next line.
        ASSERT_EQ(states.size(), 1u) << camera->Object().Name();
        EXPECT_EQ(states[0]->VirtualCamera(), camera);
    }
    EXPECT_EQ(cameras, c.states);
    // This number can exceed the shots a row visits: Fight names MenuCamera and five triggered
    // shots, six in all, yet expects 7 cameras and 7 listed states.
    ASSERT_EQ(manager->CameraStates().size(), c.states);
    for (const auto& state : manager->CameraStates()) EXPECT_NE(state.Get(), nullptr);

    engine::SceneObject* game = rig.rt.Create("Game Camera");
    game->AddComponent<engine::Camera>();
    auto* brain = game->AddComponent<engine::CameraBrain>();
    manager->Init(level);
    rig.rt.Step(2);
    ASSERT_NE(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(brain->ActiveVirtualCamera()->Object().Name(), c.entry);
    // A wrong shot is only an EXPECT, so the remaining triggers still run and the message names
    // the one that failed; a null camera ends the test because the next line dereferences it.
    for (const auto& [trigger, shot] : c.shots) {
        manager->SetAnimatorTrigger(trigger);
        rig.rt.Step(2);
        ASSERT_NE(brain->ActiveVirtualCamera(), nullptr);
        EXPECT_EQ(brain->ActiveVirtualCamera()->Object().Name(), shot) << trigger;
    }
}

// The lambda turns the row's name into the test's suffix, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ShippedRig,
    ::testing::Values(
        RigCase{"Fight", "Levels/Cameras/FightCameraRig", "MenuCamera",
                {{"enemy_pose", "EnemyPoseCamera"}, {"user_pose", "UserPoseCamera"}, {"run_animation", "RunAnimationCamera"},
                 {"run_pose", "RunPoseCamera"}, {"result", "ResultCamera"}},
                7},
        RigCase{"Wardrobe", "Levels/Cameras/WardrobeCameraRig", "MenuCamera",
                {{"enemy_pose", "EnemyPoseCamera"}, {"user_pose", "UserPoseCamera"}, {"run_animation", "RunAnimationCamera"},
                 {"run_pose", "RunPoseCamera"}, {"result", "ResultCamera"}, {"wardrobe", "WardrobeCamera"}},
                8},
        RigCase{"Bonus", "Levels/Cameras/BonusCameraRig", "BonusMenuCamera",
                {{"bonus_start", "BonusStartCamera"}, {"user_pose", "BonusPoseCamera"},
                 {"run_animation", "RunAnimationCamera"}, {"run_pose", "RunPoseCamera"}, {"result", "ResultCamera"}},
                7},
        RigCase{"ChoosePerson", "Levels/Cameras/ChoosePersonCameraRig", "ChooseCamera",
                {{"assessment", "AssessmentCamera"}}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace levels_test

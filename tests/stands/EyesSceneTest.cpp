// The eyes test scene from its content: the rig on the doll's own eye bones follows the target that the stand
// moves, so the eyes turn from one side to the other.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineTypes.h"
#include "engine/LayerSettings.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "techart/TechArtTypes.h"
#include "techart/eyes/EyesHandler.h"
#include "stands/StandTypes.h"

namespace StandsTests {
namespace {

using Korvo::TechArt::Tools::Models::Eyes::Handler::EyesHandler;

TEST(EyesStand, TheDollsEyesFollowTheMovingTarget) {
    engine::RegisterEngineTypes();
    Korvo::TechArt::RegisterTechArtTypes();
    Stands::RegisterStandTypes();
    engine::TestRuntime rt;
    ASSERT_TRUE(rt.Rt().Get<engine::AssetCatalogue>().Index(std::string(POSEFIGHT_TEST_DATA) + "/techart"));
    engine::LayerSettings::Apply(rt.Rt());
    auto load = rt.Rt().Get<engine::SceneManager>().LoadSceneAsync("EyesStand");
    ASSERT_TRUE(rt.StepUntil([&] { return load->IsDone(); }, 10));
    ASSERT_TRUE(load->Succeeded());
    EyesHandler* handler = rt.World().FindObjectOfType<EyesHandler>();
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(handler->m_left.Get(), nullptr);
    EXPECT_EQ(handler->m_left.Get()->Name(), "LeftEye") << "the doll's own eye bone";
    EXPECT_EQ(handler->Transform()->Object().Name(), "Head");
    engine::SceneObject* target = rt.World().Find("Target");
    ASSERT_NE(target, nullptr);

    // A quarter of the figure: the target far out to the doll's left (world +x).
    rt.StepSeconds(1.0);
    const engine::Vec3 onOneSide = handler->m_left.Get()->GetTransform().Forward();
    EXPECT_LT(engine::math::Angle(onOneSide, handler->LeftDir()), 1.0f) << "the eye looks where the rig says";
    EXPECT_LT(glm::distance(handler->FocusPos(), target->GetTransform().Position()), 0.1f);
    EXPECT_GT(onOneSide.x, 0.15f);
    // Half a figure later it is out to the other side, and so is the gaze.
    rt.StepSeconds(2.0);
    const engine::Vec3 onTheOther = handler->m_left.Get()->GetTransform().Forward();
    EXPECT_LT(onTheOther.x, -0.15f);
    EXPECT_LE(engine::math::Angle(onTheOther, handler->Transform()->Forward()), 25.0f + 0.5f) << "inside the cone";
}

}  // namespace
}  // namespace StandsTests

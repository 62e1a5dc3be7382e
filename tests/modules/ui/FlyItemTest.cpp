/*
 * Checks how an amount is split into the shares that flying items carry, and how one FlyItemToUI
 * goes through its appearance and its flight. The split is a static call driven by a table of
 * cases. The item tests share a fixture and step its runtime by hand, so the checks between steps
 * catch the item waiting, under way and landed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/HandleField.h"
#include "engine/testing/TestRuntime.h"
#include "modules/ModulesTypes.h"
#include "modules/ui/fly/FlyItemAnimatorKeys.h"
#include "modules/ui/fly/FlyItemToUI.h"
#include "modules/ui/fly/FlyMultipleItemLogic.h"

namespace {

using Modules::Core::Modules::Scripts::UI::Fly::FlyItemAnimatorKeys;
using Modules::Core::Modules::Scripts::UI::Fly::FlyItemToUI;
using Modules::Core::Modules::Scripts::UI::Fly::FlyMultipleItemLogic;

struct SharesCase {
    // Becomes the suffix of the generated test's name, so it must be unique in the table and hold
    // only letters, digits or underscores.
    const char* name;
    double amount;
    int maxItems;
    std::vector<double> shares;
};
void PrintTo(const SharesCase& c, std::ostream* os) { *os << c.name; }

class FlyShares : public ::testing::TestWithParam<SharesCase> {};

TEST_P(FlyShares, CountAndSharesAddUpToTheAmount) {
    const SharesCase& c = GetParam();
    const std::vector<double> shares = FlyMultipleItemLogic::Shares(c.amount, c.maxItems);

    // Stops the test on a wrong count, because the loop indexes the expected shares by the actual
    // size and could read past their end.
    ASSERT_EQ(shares.size(), c.shares.size());
    double sum = 0.0;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        EXPECT_NEAR(shares[i], c.shares[i], 1e-9) << "share " << i;
        sum += shares[i];
    }
    EXPECT_NEAR(sum, c.amount, 1e-9);
}

// The amount cut to whole coins gives the count, held between one and the limit. Every share but
// the last is rounded to two decimals: 3.7 makes 3 coins, 3.7 / 3 gives 1.23 twice, and the last
// takes 3.7 - 2.46 = 1.24. With 2.25 the half in 1.125 goes up to 1.13, which leaves 1.12.
INSTANTIATE_TEST_SUITE_P(
    FlyMultipleItemLogic, FlyShares,
    ::testing::Values(SharesCase{"CutToWholeCoins", 3.7, 10, {1.23, 1.23, 1.24}},
                      SharesCase{"AtLeastOneCoin", 0.5, 10, {0.5}},
                      SharesCase{"AtMostTheLimit", 250.0, 10, std::vector<double>(10, 25.0)},
                      SharesCase{"TheLastTakesTheRemainder", 3.5, 10, {1.17, 1.17, 1.16}},
                      SharesCase{"HalvesRoundAwayFromZero", 2.25, 10, {1.13, 1.12}},
                      SharesCase{"ALimitBelowOneStillFliesOne", 7.0, 0, {7.0}}),
    [](const auto& info) { return std::string(info.param.name); });

class FlyItemToUITest : public ::testing::Test {
protected:
    FlyItemToUITest() {
        Modules::Core::RegisterModulesTypes();
        m_item = m_rt.Create("Gift");
        m_fly = m_item->AddComponent<FlyItemToUI>();
        m_camera = m_rt.Create("Camera");
    }

    engine::TestRuntime m_rt;
    engine::SceneObject* m_item = nullptr;
    FlyItemToUI* m_fly = nullptr;
    engine::SceneObject* m_camera = nullptr;
};

TEST_F(FlyItemToUITest, FliesAfterItsDelayAlongACurveAndLandsExactlyThenCallsBackOnce) {
    const engine::Vec3 finish(4.0f, 2.0f, 0.0f);
    int calls = 0;
    FlyItemToUI* finished = nullptr;

    // A delay of 0.25 s and a flight of 0.5 s put the movement between 0.25 s and 0.75 s. The
    // steps below therefore look at 0.2 s (waiting), 0.5 s (midway) and 1.0 s (landed).
    m_fly->ShowFlyAnimation(m_camera, finish, engine::Vec4(1.0f, 1.0f, 1.0f, 1.0f), 0.25f, 0.5f,
                            [&](FlyItemToUI& item) {
                                ++calls;
                                finished = &item;
                            });

    EXPECT_EQ(m_fly->StartPosition(), engine::Vec3(0.0f));
    EXPECT_EQ(m_fly->FinishPosition(), finish);
    m_rt.StepSeconds(0.2);
    EXPECT_EQ(m_item->GetTransform().Position(), engine::Vec3(0.0f)) << "still waiting";
    m_rt.StepSeconds(0.3);
    const engine::Vec3 midway = m_item->GetTransform().Position();
    EXPECT_GT(midway.x, 0.0f);
    EXPECT_LT(midway.x, finish.x);
    m_rt.StepSeconds(0.5);

    EXPECT_EQ(m_item->GetTransform().Position(), finish);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(finished, m_fly);
    // Further frames after the landing show that the callback is not repeated.
    m_rt.Step(5);
    EXPECT_EQ(calls, 1);
}

// The item is destroyed while its one-second delay is still running, so the callback has to come
// from the item's end and not from a landing.
TEST_F(FlyItemToUITest, ADestroyedItemStillCallsItsPendingFlightBackOnce) {
    int calls = 0;
    m_fly->ShowFlyAnimation(m_camera, engine::Vec3(1.0f), engine::Vec4(0.0f), 1.0f, 1.0f,
                            [&](FlyItemToUI&) { ++calls; });

    m_rt.World().Destroy(m_item);
    m_rt.Step(2);

    EXPECT_EQ(calls, 1);
}

TEST_F(FlyItemToUITest, TheAppearanceLastsTheAskedDurationAndFiresItsTrigger) {
    auto controller = std::make_shared<engine::AnimatorController>();
    // The duration parameter says the appearance takes 2 s at speed 1. Asking for 0.5 s must
    // therefore set the speed to 2 / 0.5 = 4.
    controller->parameters = {engine::AnimatorParameter::Float(FlyItemAnimatorKeys::AppearanceAnimDuration, 2.0f),
                              engine::AnimatorParameter::Float(FlyItemAnimatorKeys::AppearanceAnimSpeed, 1.0f),
                              engine::AnimatorParameter::Trigger(FlyItemAnimatorKeys::ShowItem)};
    controller->AddLayer("Base Layer").AddState("Idle");
    m_item->SetActive(false);
    auto* animator = m_item->AddComponent<engine::Animator>();
    const engine::FieldInfo* field = engine::TypeOf<FlyItemToUI>().FindField("m_Animator");
    // Writes the reference through the registered field. The cast is unchecked, so m_Animator must
    // stay registered as an object reference.
    static_cast<const engine::ObjectRefFieldType&>(field->Type()).SetTarget(field->Address(m_fly->TypedSelf()), animator);
    m_item->SetActive(true);
    animator->SetController(controller);

    m_fly->ShowAppearanceAnimation(0.1f, 0.5f);
    EXPECT_FALSE(animator->GetBool(FlyItemAnimatorKeys::ShowItem));
    m_rt.StepSeconds(0.2);

    EXPECT_FLOAT_EQ(animator->GetFloat(FlyItemAnimatorKeys::AppearanceAnimSpeed), 4.0f);
    // Idle is the controller's single state and has no transition that could consume the trigger,
    // so it still reads as set after the 0.1 s delay.
    EXPECT_TRUE(animator->GetBool(FlyItemAnimatorKeys::ShowItem));
}

}  // namespace

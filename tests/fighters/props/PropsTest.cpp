// The scene props: the animator state behaviours (delayed idle trigger, random dance index), the turner, the
// bonus-item marker, the string table that grows by a row, and the emoji that shows once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/ContentProblems.h"
#include "engine/data/JsonFields.h"
#include "engine/render/ParticleSystem.h"
#include "fighters/FightersTestSupport.h"
#include "fighters/enemy/Enemy.h"
#include "fighters/props/EmojiController.h"
#include "fighters/props/IncreasingArray.h"
#include "fighters/props/InteractionWithBonusItem.h"
#include "fighters/props/RandomAnimation.h"
#include "fighters/props/RotationLogic.h"
#include "fighters/props/TriggerSchedule.h"
#include "framework/catalogue/AssetReferenceExtension.h"

namespace fighters_test {
namespace {

using ProjectAssets::Scripts::Mono::EmojiController;
using ProjectAssets::Scripts::Mono::IncreasingArray;
using ProjectAssets::Scripts::Mono::StringDoubleArray;

/// An animator on a new object playing a controller of one state "wait" carrying `behaviour` (as content
/// names it), with the person models' "idle_action" trigger and "dance_index" int.
engine::Animator* AnimatorWith(engine::TestRuntime& rt, const nlohmann::json& behaviour) {
    // A behaviour may be given as a plain type name, which leaves its fields at their defaults, or
    // as an object with "$type" and field values. Either form ends up as the single entry of the
    // state's list.
    const nlohmann::json j = {
        {"name", "Props"},
        {"parameters", {{{"name", "idle_action"}, {"type", "trigger"}}, {{"name", "dance_index"}, {"type", "int"}}}},
        {"layers", {{{"name", "Base Layer"},
                     {"defaultState", "wait"},
                     {"states", {{{"name", "wait"}, {"behaviours", {behaviour}}}}}}}}};
    engine::data::ContentProblems problems;
    auto controller = engine::AnimatorController::FromJson(j, &problems);
    // EXPECT rather than ASSERT: a fatal assertion returns void, which a function that returns a
    // pointer can't do.
    EXPECT_TRUE(problems.Empty());
    auto* animator = rt.Create("Animated")->AddComponent<engine::Animator>();
    // Callers step the runtime once after this, so that the state is entered before they rely on
    // its behaviour.
    animator->SetController(controller);
    return animator;
}

class PropsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no objects, random state or frame delta
    // carry over between tests.
    FightersRig rig;
};

// The trigger comes 5..10 s after the state is entered, once: not again while the state lasts.
TEST_F(PropsTest, TriggerScheduleFiresOnceBetweenItsDelayEnds) {
    for (int seed : {1, 2, 3, 4, 5}) {
        // Seeded before the animator exists, so the delay drawn in this pass is repeatable and a
        // failure can be replayed from the seed it prints.
        rig.rt.Rt().Rng().InitState(seed);
        engine::Animator* animator = AnimatorWith(rig.rt, "Mono.TriggerSchedule");
        rig.rt.Step();  // enters "wait"
        ASSERT_EQ(animator->GetBehaviours<Mono::TriggerSchedule>().size(), 1u);
        double elapsed = 0.0;
        // The 12 s cap ends the loop if the trigger never comes. It lies beyond the longest delay,
        // so that case then fails the upper bound below.
        while (!animator->GetBool("idle_action") && elapsed < 12.0) {
            rig.rt.Step();
            elapsed += rig.rt.FrameDelta();
        }
        EXPECT_GE(elapsed, 5.0 - 1e-3) << "seed " << seed;
        // The trigger is only seen after whole frames, so a delay close to 10 s can read slightly
        // more. Two frames of slack cover that.
        EXPECT_LE(elapsed, 10.0 + 2.0 * rig.rt.FrameDelta()) << "seed " << seed;
        // The controller has no transition to consume the trigger, so it is cleared by hand.
        // Otherwise the first firing would be mistaken for a second one after the 30 s, three
        // times the longest delay.
        animator->ResetTrigger("idle_action");
        rig.rt.StepSeconds(30.0);
        EXPECT_FALSE(animator->GetBool("idle_action")) << "seed " << seed;
        engine::Destroy(&animator->Object());
    }
}

TEST_F(PropsTest, TriggerScheduleTakesItsTriggerAndRangeFromContent) {
    // Equal range ends fix the delay at 1 s, so no seed is needed: 0.9 s is still too early, and
    // 0.9 + 0.2 = 1.1 s is past it.
    engine::Animator* animator = AnimatorWith(
        rig.rt, {{"$type", "Mono.TriggerSchedule"}, {"m_triggerName", "idle_action"}, {"m_delayRange", {1.0, 1.0}}});
    rig.rt.Step();
    rig.rt.StepSeconds(0.9);
    EXPECT_FALSE(animator->GetBool("idle_action"));
    rig.rt.StepSeconds(0.2);
    EXPECT_TRUE(animator->GetBool("idle_action"));
}

TEST_F(PropsTest, RandomAnimationDrawsEveryIndexBelowItsCountAndNothingElse) {
    engine::Animator* animator = AnimatorWith(rig.rt, "Mono.RandomAnimation");
    rig.rt.Step();
    auto behaviours = animator->GetBehaviours<Mono::RandomAnimation>();
    ASSERT_EQ(behaviours.size(), 1u);
    // Content gave only the type name, so these are the defaults; a count of 4 means indices 0 to
    // 3.
    EXPECT_EQ(behaviours[0]->m_animationIndexName, "dance_index");
    EXPECT_EQ(behaviours[0]->m_animationsCount, 4);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        // Entered by hand, since a controller with one state and no transitions offers no way to
        // re-enter it. With even odds, the chance of 200 draws missing a given index is 0.75^200,
        // about 1e-25.
        behaviours[0]->OnStateEnter(*animator, animator->GetCurrentStateInfo(0), 0);
        seen.insert(animator->GetInteger("dance_index"));
    }
    // Comparing whole sets works both ways: an index that never came fails, and so does a stray 4
    // or -1.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(PropsTest, RotationLogicTurnsAboutTheWorldAxesOnlyWhileAllowed) {
    engine::SceneObject* object = rig.rt.Create("Deco");
    object->GetTransform().SetEulerAngles(engine::Vec3(90.0f, 0.0f, 0.0f));  // local axes differ from the world's
    auto* turner = object->AddComponent<Mono::RotationLogic>();
    turner->m_rotationSpeed = engine::Vec3(0.0f, 90.0f, 0.0f);
    const engine::Vec3 forward = object->GetTransform().Forward();
    rig.rt.StepSeconds(1.0);
    EXPECT_NEAR(glm::length(object->GetTransform().Forward() - forward), 0.0f, 1e-5f);

    turner->SetRotationAllowed(true);
    // Up shows which axes are used. After the tilt about x it lies along the world's z, so a turn
    // about the object's own y would leave it alone, while one about the world's y swings it onto
    // the x axis.
    const engine::Vec3 up = object->GetTransform().Up();
    // 0.25 is exact in binary, so four steps at 90 degrees a second add up to 90 degrees without
    // drift from the frame time.
    rig.rt.SetFrameDelta(0.25f);
    rig.rt.Step(4);  // 1 s: a quarter turn about the world's y
    const engine::Vec3 expected = engine::Quat(glm::angleAxis(glm::radians(90.0f), engine::Vec3(0, 1, 0))) * up;
    EXPECT_NEAR(glm::length(object->GetTransform().Up() - expected), 0.0f, 1e-4f);

    turner->SetRotationAllowed(false);
    const engine::Vec3 stopped = object->GetTransform().Up();
    // If the flag were ignored, these four steps would add another quarter turn, far outside the
    // tolerance.
    rig.rt.Step(4);
    EXPECT_NEAR(glm::length(object->GetTransform().Up() - stopped), 0.0f, 1e-5f);
}

TEST_F(PropsTest, BonusItemMarkerFindsTheEnemyAboveItButNotThePlayer) {
    PersonMesh* enemyModel = rig.BuildPerson(PersonSpec{});
    auto* enemy = rig.FighterFor<Mono::Person::Enemy::Enemy>(enemyModel, "Enemy");
    // The marker sits on a child of the model, so it has to look up the hierarchy. No frame runs
    // before the check, which is why the fighter is set up first.
    auto* onEnemy = rig.rt.Create("Body", &enemyModel->GetTransform())->AddComponent<Mono::InteractionWithBonusItem>();
    EXPECT_EQ(onEnemy->Enemy.Get(), enemy);

    PersonMesh* playerModel = rig.BuildPerson(PersonSpec{});
    // A player is a fighter too, so a null result shows that the search goes by the enemy type and
    // not by just any fighter.
    rig.FighterFor<TestPlayer>(playerModel, "Player");
    auto* onPlayer = rig.rt.Create("Body", &playerModel->GetTransform())->AddComponent<Mono::InteractionWithBonusItem>();
    EXPECT_EQ(onPlayer->Enemy.Get(), nullptr);

    // With no parent at all, the search must end in null.
    auto* loose = rig.rt.Create("Loose")->AddComponent<Mono::InteractionWithBonusItem>();
    EXPECT_EQ(loose->Enemy.Get(), nullptr);
}

TEST(IncreasingArray, GrowsAnEmptyTableByOneEmptyRow) {
    // The column count has to survive even without rows, or the added row would have no width.
    const StringDoubleArray grown = IncreasingArray::RewritingStringDoubleArray(StringDoubleArray(0, 3));
    EXPECT_EQ(grown.rows, 1u);
    EXPECT_EQ(grown.columns, 3u);
    for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(grown.At(0, c), "");
}

TEST(IncreasingArray, CopiesEveryCellAndAddsAnEmptyLastRow) {
    StringDoubleArray table(2, 2);
    table.At(0, 0) = "Hat_Cap";
    table.At(0, 1) = "Shirt_Red";
    table.At(1, 0) = "Hat_Top";
    // An empty cell in the old last row is ordinary data: it is copied, and the new row still goes
    // after it.
    table.At(1, 1) = "";
    const StringDoubleArray grown = IncreasingArray::RewritingStringDoubleArray(table);
    // Fatal, because the checks below read row 2 and column 1, which must exist.
    ASSERT_EQ(grown.rows, 3u);
    ASSERT_EQ(grown.columns, 2u);
    EXPECT_EQ(grown.At(0, 0), "Hat_Cap");
    EXPECT_EQ(grown.At(0, 1), "Shirt_Red");
    EXPECT_EQ(grown.At(1, 0), "Hat_Top");
    EXPECT_EQ(grown.At(1, 1), "");
    EXPECT_EQ(grown.At(2, 0), "");
    EXPECT_EQ(grown.At(2, 1), "");
}

// An emoji controller shows one emoji in its life, whatever it is asked later.
TEST_F(PropsTest, EmojiControllerShowsAtMostOneEmoji) {
    // Indexed first so that the asset keys used below can be resolved. The folder is given
    // relative to the test data path, joined on as adjacent string literals.
    rig.rt.Rt().Get<engine::AssetCatalogue>().Index(POSEFIGHT_TEST_DATA "/../../content/fighters/props");
    engine::SceneObject* object = rig.rt.Create("Rated");
    // Kept inactive until the parents, references and injected dependencies are in place, then
    // switched on as the last step.
    object->SetActive(false);
    auto* emoji = object->AddComponent<EmojiController>();
    engine::SceneObject* positive = rig.rt.Create("Positive", &object->GetTransform());
    engine::SceneObject* negative = rig.rt.Create("Negative", &object->GetTransform());
    emoji->m_parentPositiveFx = positive;
    emoji->m_parentNegativeFx = negative;
    emoji->m_posiniveFxAssetReferences.emplace_back("Fighters/Props/EmojiPositive");
    emoji->m_negativeFxAssetReferences.emplace_back("Fighters/Props/EmojiNegative");
    rig.Container().InjectTree(*object);
    object->SetActive(true);

    // All three requests come before a frame has run, so the limit must already hold then, for a
    // repeat as well as for the opposite kind.
    emoji->PlayPositiveEmoji();
    emoji->PlayPositiveEmoji();
    emoji->PlayNegativeEmoji();
    rig.rt.StepSeconds(2.0);
    ASSERT_NE(emoji->ShownEmoji(), nullptr);
    EXPECT_TRUE(emoji->ShownEmoji()->IsPlaying());
    EXPECT_TRUE(emoji->ShownEmoji()->Main().loop);
    // Counted over both parents, so a second emoji is caught whichever side it lands on.
    const std::size_t shown = positive->GetTransform().Children().size() + negative->GetTransform().Children().size();
    EXPECT_EQ(shown, 1u);
    EXPECT_EQ(emoji->ShownEmoji()->GetTransform().LocalPosition(), engine::Vec3(0.0f));

    // The same limit once an emoji is already on show: a late request adds no child to either
    // parent.
    emoji->PlayNegativeEmoji();
    rig.rt.StepSeconds(2.0);
    EXPECT_EQ(positive->GetTransform().Children().size() + negative->GetTransform().Children().size(), 1u);
}

}  // namespace
}  // namespace fighters_test

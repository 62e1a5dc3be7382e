// The choose-person level's rules: the wheel's turn to the person nearest the front, the clothing rows the
// persons wear (saved sets newest first, made-up sets, rows wrapping), and the assessment's result with its
// reactions for a win and a loss, decided only once every piece has arrived.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "framework/catalogue/AssetReferenceExtension.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Random.h"
#include "engine/data/ContentProblems.h"
#include "engine/data/JsonFields.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "fighters/FightersTypes.h"
#include "fighters/choose/PersonController.h"
#include "gamecore/results/widgets/AccuracyWidget.h"
#include "levels/LevelsTypes.h"
#include "levels/choose/AssessmentLevel.h"
#include "levels/choose/ChoosePersonLevelInfo.h"
#include "levels/choose/LevelTasks.h"
#include "modules/model/gamedata/GameData.h"

namespace {

using ProjectAssets::Scripts::Configs::BaseLevelTasks;
using ProjectAssets::Scripts::Mono::LevelTasks;
using ProjectAssets::Scripts::Mono::PersonController;
using ProjectAssets::Scripts::Mono::AssessmentLevel::AssessmentLevel;
using Level = ProjectAssets::Scripts::Mono::CustomLevels::ChoosePersonLevelInfo;
using GameData = ::Modules::Core::Modules::Scripts::Model::GameData::GameData;
using Row = Level::ClothRow;

// One wheel position given as plain forward vectors, so NearestAnchor is tested without scene
// objects. The expected value is an index into forwards, and an empty list also answers 0.
struct AnchorCase {
    const char* name;
    std::vector<engine::Vec3> forwards;  // each anchor's forward
    std::size_t expected;
};
// GoogleTest finds this function by argument-dependent lookup and prints the case's name in a
// failure, where it would otherwise dump the struct's bytes.
void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.name; }

class NearestAnchorTest : public ::testing::TestWithParam<AnchorCase> {};

// The target direction is the default (0, 0, -1).
TEST_P(NearestAnchorTest, PicksTheSmallestUnsignedAngleToTheFront) {
    EXPECT_EQ(Level::NearestAnchor(GetParam().forwards, engine::Vec3(0.0f, 0.0f, -1.0f)), GetParam().expected);
}

// The horizontal directions as seen from a front of -z: kBack is 180 degrees away from it, kRight
// and kLeft both 90, which is what makes the left-right tie below.
const engine::Vec3 kFront{0.0f, 0.0f, -1.0f};
const engine::Vec3 kBack{0.0f, 0.0f, 1.0f};
const engine::Vec3 kRight{1.0f, 0.0f, 0.0f};
const engine::Vec3 kLeft{-1.0f, 0.0f, 0.0f};

// Worked angles: (-0.3, 0, -1) is about 16.7 degrees off the front; (0.2, 0, -1) is about 11.3 and
// beats (-0.5, 0, -1) at about 26.6. In the diagonal tie both are at 45 and the lower index stays.
// In HeightDoesNotCount the second vector is about 79 degrees off in space but 0 once its y is
// dropped, so it wins over 26.6.
INSTANTIATE_TEST_SUITE_P(
    Wheel, NearestAnchorTest,
    ::testing::Values(AnchorCase{"OneFacingTheFront", {kBack, kRight, kFront, kLeft}, 2},
                      AnchorCase{"NearestFromTheLeft", {kBack, {-0.3f, 0.0f, -1.0f}, kLeft}, 1},
                      AnchorCase{"NearestFromTheRight", {kBack, kRight, {0.2f, 0.0f, -1.0f}, {-0.5f, 0.0f, -1.0f}}, 2},
                      AnchorCase{"TieKeepsTheEarlierAnchor", {kBack, {1.0f, 0.0f, -1.0f}, {-1.0f, 0.0f, -1.0f}}, 1},
                      AnchorCase{"TieOfLeftAndRight", {kLeft, kRight}, 0},
                      AnchorCase{"HeightDoesNotCount", {{0.5f, 0.0f, -1.0f}, {0.0f, 5.0f, -1.0f}}, 1},
                      AnchorCase{"TheAnchorFacingAwayIsFarthestNotNearest", {kBack, {0.3f, 0.0f, -1.0f}}, 1},
                      AnchorCase{"SingleAnchorBehind", {kBack}, 0}, AnchorCase{"NoAnchors", {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChoosePersonWheel, TurnsTheWheelTo180MinusTheAnchorsLocalYaw) {
    EXPECT_FLOAT_EQ(Level::WheelAngleFor(0.0f), 180.0f);
    EXPECT_FLOAT_EQ(Level::WheelAngleFor(90.0f), 90.0f);
    // The result is not wrapped into 0 to 360: 180 - 270 stays -90, so a caller has to accept
    // negative angles.
    EXPECT_FLOAT_EQ(Level::WheelAngleFor(270.0f), -90.0f);
}

// ---- clothing rows ----

/// Clothes of a test group, owned by the fixture.
class ClothesTest : public ::testing::Test {
protected:
    // The returned pointer stays valid while more clothes are added, because growing m_store moves
    // the unique_ptrs and not the configs. The group keeps the order of the Add calls, and the
    // tests below rely on that order.
    ClothShopItemConfig* Add(const std::string& id, ClothShopItemConfig::EClothType type, bool isDefault = false) {
        auto& c = m_store.emplace_back(std::make_unique<ClothShopItemConfig>());
        c->SetIdFromName(id);
        c->m_clothType = type;
        c->IsDefault = isDefault;
        group.push_back(c.get());
        return c.get();
    }
    std::vector<ClothShopItemConfig*> group;
    // The fixed seed makes a run repeatable, yet the tests expect just what holds for any draw, so
    // changing the seed must not break them.
    engine::Random random{7};

private:
    std::vector<std::unique_ptr<ClothShopItemConfig>> m_store;
};

TEST_F(ClothesTest, NoSavedSetsGiveThreeMadeUpRows) {
    GameData data;
    int made = 0;
    // A braced list is evaluated from left to right, so the top reads the counter before the hat's
    // postfix increment moves it on, and both pieces of one row carry the same number.
    Level::CheckingAvailabilityClothingSets(data, [&] { return Row{"t" + std::to_string(made), "b", "h" + std::to_string(made++)}; });
    ASSERT_TRUE(data.EquippedSetClothes);
    ASSERT_EQ(data.EquippedSetClothes->size(), 3u);
    EXPECT_EQ((*data.EquippedSetClothes)[0], (Row{"t0", "b", "h0"}));
    // The number in the row equals its index, which shows that made-up sets are appended in the
    // order they were drawn.
    EXPECT_EQ((*data.EquippedSetClothes)[2], (Row{"t2", "b", "h2"}));
    EXPECT_EQ(data.CharacterNumber, 3);
}

TEST_F(ClothesTest, OneSavedSetStaysRowZeroAndTheGrownRowsAreMadeUp) {
    GameData data;
    // One saved set is short of three by two, so the factory's rows must land at indices 1 and 2
    // and leave index 0 untouched.
    data.EquippedSetClothes = std::vector<Row>{{"saved_top", "saved_bottom", "saved_hat"}};
    Level::CheckingAvailabilityClothingSets(data, [] { return Row{"r_top", "r_bottom", "r_hat"}; });
    const auto& rows = *data.EquippedSetClothes;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], "saved_top");
    EXPECT_EQ(rows[1][0], "r_top");
    EXPECT_EQ(rows[2][2], "r_hat");
    // The newest set first: the first plain person wears row 2, the third the saved set.
    EXPECT_EQ(Level::PlainPersonRow(0, rows.size()), 2u);
    // The row is counted back from the end: 3 - 1 - 0 = 2 for the first person and 3 - 1 - 2 = 0
    // for the third.
    EXPECT_EQ(Level::PlainPersonRow(2, rows.size()), 0u);
}

TEST_F(ClothesTest, FiveSavedSetsNeedNoMadeUpSetAndThePersonsWearTheNewestThree) {
    GameData data;
    data.EquippedSetClothes = std::vector<Row>(5, Row{"a", "b", "c"});
    int made = 0;
    // The row returned here does not matter; the counter does, since with three or more rows
    // already saved the factory must not be called.
    Level::CheckingAvailabilityClothingSets(data, [&] {
        ++made;
        return Row{};
    });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(data.EquippedSetClothes->size(), 5u);
    // With five rows the persons 0, 1 and 2 get rows 4, 3 and 2. The older rows 0 and 1 stay saved
    // but are not worn by these three.
    EXPECT_EQ(Level::PlainPersonRow(0, 5), 4u);
    EXPECT_EQ(Level::PlainPersonRow(1, 5), 3u);
    EXPECT_EQ(Level::PlainPersonRow(2, 5), 2u);
}

TEST_F(ClothesTest, MorePlainPersonsThanRowsWrapToTheRowsThereAre) {
    // The person index wraps before it is counted back: 3 % 3 = 0 gives row 2, 4 % 3 = 1 gives row
    // 1, and 5 % 1 = 0 gives row 0.
    EXPECT_EQ(Level::PlainPersonRow(3, 3), 2u);
    EXPECT_EQ(Level::PlainPersonRow(4, 3), 1u);
    EXPECT_EQ(Level::PlainPersonRow(5, 1), 0u);
    // No rows must not lead to a modulo by zero. The answer 0 is then no valid index, so a caller
    // has to check for an empty list itself.
    EXPECT_EQ(Level::PlainPersonRow(0, 0), 0u);
}

TEST_F(ClothesTest, RandomSetDrawsANonDefaultPieceOfTopBottomAndHatInThatOrder) {
    using T = ClothShopItemConfig::EClothType;
    // The hat goes in before the top and the bottom, so the expected top, bottom, hat order can't
    // come from the group. Each default piece precedes its plain one, which would expose a draw
    // that takes the first match.
    Add("hat_default", T::Hat, true);
    Add("hat_cap", T::Hat);
    Add("top_default", T::Top, true);
    Add("top_shirt", T::Top);
    Add("bottom_shorts", T::Bottom);
    // Shoes are not part of a set, so this non-default piece must not turn up in any row.
    Add("shoes_boots", T::Shoes);
    // One draw could miss a default piece by luck; twenty draws in which a single answer is
    // allowed make that practically impossible.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Level::GetRandomSetClothes(group, random), (Row{"top_shirt", "bottom_shorts", "hat_cap"}));
}

TEST_F(ClothesTest, ATypeWithoutANonDefaultPieceIsSkipped) {
    using T = ClothShopItemConfig::EClothType;
    Add("top_a", T::Top);
    Add("top_b", T::Top);
    Add("hat_default", T::Hat, true);
    const Row set = Level::GetRandomSetClothes(group, random);
    // A skipped type leaves no placeholder: with no bottom and just a default hat the row has one
    // cell. A cell's position therefore does not tell its type.
    ASSERT_EQ(set.size(), 1u);
    EXPECT_TRUE(set[0] == "top_a" || set[0] == "top_b");
    EXPECT_TRUE(Level::GetRandomSetClothes({}, random).empty());
}

TEST_F(ClothesTest, ARowListsItsPiecesInGroupOrderAndAPieceMatchingTwoCellsTwice) {
    using T = ClothShopItemConfig::EClothType;
    auto* hat = Add("hat", T::Hat);
    auto* top = Add("top", T::Top);
    Add("bottom", T::Bottom);
    // The row names the top first, but the hat was added first and comes out first. The id
    // "missing" matches no piece and adds nothing, not even a null pointer.
    EXPECT_EQ(Level::ClothesOfRow(group, Row{"top", "missing", "hat"}), (std::vector<ClothShopItemConfig*>{hat, top}));
    // Two cells naming the same piece yield its pointer twice, so the result is not a set of
    // distinct clothes.
    EXPECT_EQ(Level::ClothesOfRow(group, Row{"top", "top", ""}), (std::vector<ClothShopItemConfig*>{top, top}));
    EXPECT_TRUE(Level::ClothesOfRow(group, Row{"", "", ""}).empty());
}

TEST(BaseLevelTasks, TheLastEntryForTheTaskGivesItsTextAndAMissingTaskNone) {
    BaseLevelTasks tasks;
    // The two Office entries have the Party entry between them, so the test tells the last match
    // from the first one and from a mere neighbour.
    tasks.MessageLevelTask = {{LevelTasks::Office, "Dress for the office"},
                              {LevelTasks::Party, "Dress for a party"},
                              {LevelTasks::Office, "Dress for the board meeting"}};
    EXPECT_EQ(tasks.GetTaskMessage(LevelTasks::Office), "Dress for the board meeting");
    EXPECT_EQ(tasks.GetTaskMessage(LevelTasks::Party), "Dress for a party");
    // The result for an absent task tests as false, so a caller can tell it from a text that was
    // found.
    EXPECT_FALSE(tasks.GetTaskMessage(LevelTasks::Restaurant));
}

// ---- the assessment ----

/// An animator that knows the given triggers (a trigger stays set: no state consumes it).
engine::Animator* AnimatorWithTriggers(engine::TestRuntime& rt, const std::string& name,
                                       const std::vector<std::string>& triggers) {
    nlohmann::json parameters = nlohmann::json::array();
    for (const auto& t : triggers) parameters.push_back({{"name", t}, {"type", "trigger"}});
    // The additional braces make layers and states arrays with one object each. The lone idle
    // state has no transitions.
    const nlohmann::json j = {{"name", name},
                              {"parameters", parameters},
                              {"layers", {{{"name", "Base Layer"}, {"defaultState", "idle"}, {"states", {{{"name", "idle"}}}}}}}};
    engine::data::ContentProblems problems;
    auto controller = engine::AnimatorController::FromJson(j, &problems);
    // A mistake in the JSON shows up here and not later as a trigger that seems not to fire.
    // EXPECT is used because ASSERT works just in functions returning void.
    EXPECT_TRUE(problems.Empty());
    auto* animator = rt.Create(name)->AddComponent<engine::Animator>();
    animator->SetController(controller);
    return animator;
}

// One performance, judged against the threshold of 5 that the test passes to Init. personTrigger
// names the trigger that must be set on the person's own animator, not on the audience's.
struct StageCase {
    const char* name;
    int stars;
    LevelTasks task;
    bool win;
    const char* personTrigger;
};
void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }

class AssessmentTest : public ::testing::TestWithParam<StageCase> {
protected:
    AssessmentTest() {
        engine::RegisterEngineTypes();
        Fighters::RegisterFightersTypes();
        Levels::RegisterLevelsTypes();
        stage = rt.Create("Stage")->AddComponent<AssessmentLevel>();
        spawn = rt.Create("SpawnPoint");
        stage->m_personSpawnParent = engine::Handle<engine::SceneObject>(spawn);
        for (int i = 0; i < 2; ++i)
            stage->m_othersPersonAnimator.emplace_back(
                AnimatorWithTriggers(rt, "Audience" + std::to_string(i), {"positive", "negative"}));
        // Triggers are matched by their exact text, so the names here, "criyng" included, must
        // stay the same as in the StageCase values.
        personAnimator = AnimatorWithTriggers(rt, "Person", {"dance", "idle_wardrobe", "look_cloths", "excited", "criyng"});
        person = personAnimator->Object().AddComponent<PersonController>();
        person->animator = engine::Handle<engine::Animator>(personAnimator);
        stage->OnInitUIAssessmentLevel.AddListener([this] { ++initUi; });
        stage->OnPlayConfetti.AddListener([this] { ++confetti; });
        // Keeping each reported value, and not just the last, lets the tests check both the
        // outcome and how often it was sent.
        stage->OnApplyAssessmentLevelResult.AddListener([this](bool w) { results.push_back(w); });
    }

    // The raw pointers below refer to objects in this runtime's scene and own nothing, so a test
    // that destroys one must not use its pointer afterwards.
    engine::TestRuntime rt;
    AssessmentLevel* stage = nullptr;
    engine::SceneObject* spawn = nullptr;
    engine::Animator* personAnimator = nullptr;
    PersonController* person = nullptr;
    int initUi = 0;
    int confetti = 0;
    std::vector<bool> results;
};

TEST_P(AssessmentTest, DecidesByTheThresholdAndPlaysTheReactionsThenReportsThreeSecondsLater) {
    const StageCase& c = GetParam();
    // The star total is set directly and no clothes are loading, so the stage can decide inside
    // Init and IsWin is valid right after it.
    person->SetNumberClothingStars(c.stars);
    stage->Init(person, 5, 10, c.task);
    EXPECT_EQ(&person->GetTransform().Parent()->Object(), spawn) << "the person steps onto the stage";
    EXPECT_TRUE(personAnimator->GetBool("look_cloths"));
    EXPECT_EQ(stage->IsWin(), c.win);

    // The two steps bracket the delay: nothing at 0.4 s, one call by 0.6 s.
    rt.StepSeconds(0.4);
    EXPECT_EQ(initUi, 0);
    rt.StepSeconds(0.2);
    EXPECT_EQ(initUi, 1);
    const auto bar = stage->SetupAccuracyData();
    // The bar ends at the person's own stars and not at the threshold, so a loss with 4 stars
    // stops one short of the 5 needed.
    EXPECT_EQ(bar->EndPointsCount, c.stars);
    EXPECT_EQ(bar->NumberStarsToWin, 5);
    EXPECT_TRUE(bar->IsAnimate);

    // Reactions and confetti are checked with no step in between, so they must happen inside this
    // call. Just the report is delayed: absent after 2.9 s, there after 3.1 s.
    stage->EndAssessmentLevel();
    for (const auto& audience : stage->m_othersPersonAnimator) {
        EXPECT_EQ(audience->GetBool("positive"), c.win);
        EXPECT_EQ(audience->GetBool("negative"), !c.win);
    }
    EXPECT_TRUE(personAnimator->GetBool(c.personTrigger));
    EXPECT_EQ(confetti, c.win ? 1 : 0);
    rt.StepSeconds(2.9);
    EXPECT_TRUE(results.empty());
    rt.StepSeconds(0.2);
    EXPECT_EQ(results, std::vector<bool>{c.win});

    // A repeated call must not queue a second report; 4 s is longer than the 3 s delay, so a
    // queued one would have arrived.
    stage->EndAssessmentLevel();
    rt.StepSeconds(4.0);
    EXPECT_EQ(results.size(), 1u) << "the result goes out once";
    EXPECT_EQ(initUi, 1);
}

// 5 against 5 wins and 4 loses, so the comparison includes the threshold. Dancing belongs to a
// Party win; the Party loss still gives the same trigger as the other loss.
INSTANTIATE_TEST_SUITE_P(
    Stage, AssessmentTest,
    ::testing::Values(StageCase{"ExactlyTheThresholdWinsExcited", 5, LevelTasks::Office, true, "excited"},
                      StageCase{"RestaurantWinIsExcited", 7, LevelTasks::Restaurant, true, "excited"},
                      StageCase{"PartyWinDances", 6, LevelTasks::Party, true, "dance"},
                      StageCase{"OneShortLosesCrying", 4, LevelTasks::Party, false, "criyng"},
                      StageCase{"NoStarsLoses", 0, LevelTasks::Office, false, "criyng"}),
    [](const auto& info) { return std::string(info.param.name); });

// TEST_F runs this parameterized fixture without a case, so GetParam must not be called in this
// test or in the others of its kind below.
TEST_F(AssessmentTest, AnEmptyAudienceIsSkipped) {
    stage->m_othersPersonAnimator.clear();
    person->SetNumberClothingStars(9);
    stage->Init(person, 5, 10, LevelTasks::Office);
    stage->EndAssessmentLevel();
    rt.StepSeconds(3.1);
    EXPECT_EQ(results, std::vector<bool>{true});
}

// A person still waiting for a piece is not judged on the pieces it has so far: the decision, and the star bar
// after it, wait for the last piece.
TEST_F(AssessmentTest, WaitsForEveryPieceBeforeDecidingAndShowingTheBar) {
    rt.Rt().Get<engine::AssetCatalogue>().Index(POSEFIGHT_TEST_DATA "/fighters/choose");
    auto& container = rt.Rt().Get<engine::ProjectContext>().GetContainer();
    // The binding comes before Inject, which fills the person's dependencies from this container.
    container.Bind<DevTools::Common::AssetReferenceExtension::Table>().AsSingle();
    container.Inject(*person);
    // The person receives raw pointers, so this vector has to outlive the stepping in which the
    // pieces arrive.
    std::vector<std::unique_ptr<ClothShopItemConfig>> clothes;
    for (const char* name : {"Cloth_Hat_Cap", "Cloth_Top_Shirt"}) {
        auto& c = clothes.emplace_back(std::make_unique<ClothShopItemConfig>());
        c->SetIdFromName(name);
        // Three stars each make an early decision visible: one piece alone gives 3, a loss against
        // 5, while both give 6, a win.
        c->m_starsRaiting = 3;
        c->TemplateReference = engine::AssetRef<engine::TemplateAsset>(std::string("Tests/Choose/") + name);
    }
    // The expected error lines are announced before the calls that log them. They end in the id
    // without its "Cloth_" prefix.
    rt.ExpectError("---------------新增配件---Hat_Cap");
    rt.ExpectError("---------------新增配件---Top_Shirt");
    person->Init({clothes[0].get(), clothes[1].get()});
    // Both pieces are still on their way when Init returns; without this precondition the waiting
    // checked below would prove nothing.
    ASSERT_EQ(person->PendingClothesCount(), 2);
    stage->Init(person, 5, 10, LevelTasks::Office);
    EXPECT_FALSE(stage->IsDecided());
    // The limit of 120 turns a piece that never arrives into a failed test instead of an endless
    // loop.
    ASSERT_TRUE(rt.StepUntil([&] { return initUi == 1; }, 120));
    EXPECT_TRUE(stage->IsDecided());
    EXPECT_EQ(person->PendingClothesCount(), 0);
    EXPECT_TRUE(stage->IsWin()) << "3 + 3 stars reach the threshold of 5";
    EXPECT_EQ(stage->SetupAccuracyData()->EndPointsCount, 6);
}

TEST_F(AssessmentTest, TheResultStepsDoNotRunOnceTheStageIsGone) {
    person->SetNumberClothingStars(9);
    stage->Init(person, 5, 10, LevelTasks::Office);
    stage->EndAssessmentLevel();
    // The stage goes while its delayed report is pending. The results list belongs to the fixture,
    // so a step that still ran would leave its mark there.
    engine::Destroy(&stage->Object());
    rt.StepSeconds(3.5);
    EXPECT_TRUE(results.empty());
}

// ---- the level ----

/// Counts the game state's completions.
class FakeStateComplete final : public Korvo::GameCore::Gameplay::Interfaces::IStateComplete {
public:
    Korvo::GameCore::Gameplay::GameFlowEvent& OnStateCompleteEvent() override { return m_event; }
    // Counts without invoking m_event, so a completion sets off nothing further in the test.
    void OnStateComplete() override { ++completes; }
    int completes = 0;

private:
    Korvo::GameCore::Gameplay::GameFlowEvent m_event;
};

// A second select (a late video answer, a second tap) neither starts a second assessment nor completes the game
// state again; without rewards tables the persons stay in their own clothes, with an error line.
TEST_F(AssessmentTest, TheLevelActsOnTheFirstSelectionOnly) {
    FakeStateComplete state;
    auto& container = rt.Rt().Get<engine::ProjectContext>().GetContainer();
    container.Bind<Korvo::GameCore::Gameplay::Interfaces::IStateComplete>().FromInstance(&state);
    rt.ExpectError("ChoosePersonLevelInfo: the rewards resources have no clothes group; the persons keep their own clothes.");
    rt.ExpectError("IsRV没勾选1");
    rt.ExpectError("IsRV勾选0");
    auto* level = rt.Create("ChooseLevel")->AddComponent<Level>();
    auto* anchor = rt.Create("Anchor", &level->GetTransform());
    // By WheelAngleFor this local yaw gives 180 - 180 = 0 as the wheel's angle.
    anchor->GetTransform().SetLocalEulerAngles(engine::Vec3(0.0f, 180.0f, 0.0f));
    level->m_personAnchors.emplace_back(anchor);
    level->m_personControllers.emplace_back(person);
    level->m_assessmentLevel = engine::Handle<AssessmentLevel>(stage);
    // Inject follows the binding of the fake state and precedes Initialize, so the level completes
    // the counted fake and not another state.
    container.Inject(*level);
    level->Initialize(nullptr);
    // This makes the person the selected one; the select calls below pass nullptr and rely on that
    // choice.
    level->AutoRotateToPerson();
    EXPECT_EQ(level->SelectedPerson(), person);
    // With no clothes group nothing was put on, so no stars were added.
    EXPECT_EQ(person->NumberClothingStars(), 0);

    level->OnChoosePersonSelected(nullptr);
    level->OnChoosePersonSelected(nullptr);
    rt.StepSeconds(1.1);
    EXPECT_EQ(state.completes, 1);
    EXPECT_EQ(stage->SelectedPerson(), person);
    rt.StepSeconds(1.0);
    EXPECT_EQ(initUi, 1) << "one assessment";
    // This select comes after the assessment has begun, unlike the pair above, which arrived back
    // to back before any step.
    level->OnChoosePersonSelected(nullptr);
    rt.StepSeconds(2.0);
    EXPECT_EQ(state.completes, 1);
    EXPECT_EQ(initUi, 1);
    // The fake state is a local of this test, so the level is shut down while the fake still
    // exists.
    level->DeInitialize();
}

}  // namespace

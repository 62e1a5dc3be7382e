// The choose-person model: pieces go on as their templates arrive, one per cloth type (a second piece of a type
// replaces the first on the model, both stay counted), their stars add up, a piece that cannot load is
// reported without stars, and the wardrobe animation waits for the person's object to be active.
#include "fighters/choose/PersonController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/ContentProblems.h"
#include "engine/data/JsonFields.h"
#include "fighters/FightersTestSupport.h"

namespace fighters_test {
namespace {

using ProjectAssets::Scripts::Mono::PersonController;
using ClothType = ClothShopItemConfig::EClothType;

// The fixture hangs a person below a "Wheel" object, because the messages expected in the tests
// start with the parent's name. Both components and the animator handle are in place before the
// injection, which covers the person's object and what hangs below it. The tests then drive the
// person through its public calls and step the rig to let templates arrive.
class PersonControllerTest : public ::testing::Test {
protected:
    PersonControllerTest() {
        // The controller has one state and no transitions, so nothing in it uses up a trigger once
        // it is set. That is why the tests can read "idle_wardrobe" with GetBool after a step.
        const nlohmann::json j = {
            {"name", "Person"},
            {"parameters", {{{"name", "idle_wardrobe"}, {"type", "trigger"}}, {{"name", "look_cloths"}, {"type", "trigger"}}}},
            {"layers", {{{"name", "Base Layer"}, {"defaultState", "idle"}, {"states", {{{"name", "idle"}}}}}}}};
        engine::data::ContentProblems problems;
        auto controller = engine::AnimatorController::FromJson(j, &problems);
        wheel = rig.rt.Create("Wheel");
        auto* object = rig.rt.Create("Person", &wheel->GetTransform());
        animator = object->AddComponent<engine::Animator>();
        animator->SetController(controller);
        person = object->AddComponent<PersonController>();
        person->animator = engine::Handle<engine::Animator>(animator);
        rig.Container().InjectTree(*object);
    }

    // The fixture owns each config through a unique_ptr, so the returned pointer stays valid when
    // the vector grows with later pieces. The template path follows from the name: "Cloth_Hat_Cap"
    // gives "Tests/Choose/Cloth_Hat_Cap".
    ClothShopItemConfig* Cloth(const std::string& name, ClothType type, int stars) {
        auto& c = m_clothes.emplace_back(std::make_unique<ClothShopItemConfig>());
        c->SetIdFromName(name);
        c->m_clothType = type;
        c->m_starsRaiting = stars;
        c->TemplateReference = engine::AssetRef<engine::TemplateAsset>("Tests/Choose/" + name);
        return c.get();
    }

    FightersRig rig;
    engine::SceneObject* wheel = nullptr;
    engine::Animator* animator = nullptr;
    PersonController* person = nullptr;

private:
    std::vector<std::unique_ptr<ClothShopItemConfig>> m_clothes;
};

TEST_F(PersonControllerTest, ThreePiecesAddTheirStarsOnceTheyHaveArrived) {
    // Each piece put on is announced with the wheel's name.
    for (const char* piece : {"Hat_Cap", "Top_Shirt", "Bottom_Shorts"})
        rig.rt.ExpectError(std::string("Wheel---------------新增配件---") + piece);
    // The three types differ, so no piece replaces another. The expected messages carry the
    // piece's name without its "Cloth_" prefix.
    person->Init({Cloth("Cloth_Hat_Cap", ClothType::Hat, 1), Cloth("Cloth_Top_Shirt", ClothType::Top, 2),
                  Cloth("Cloth_Bottom_Shorts", ClothType::Bottom, 3)});
    EXPECT_EQ(person->PendingClothesCount(), 3);
    EXPECT_EQ(person->NumberClothingStars(), 0) << "nothing counts before its model is there";
    // Loading takes a varying number of steps, up to 60 here. The assertion stops the test if a
    // piece is still pending, since the checks below need all three.
    ASSERT_TRUE(rig.rt.StepUntil([&] { return person->PendingClothesCount() == 0; }, 60));
    // 1 + 2 + 3 stars.
    EXPECT_EQ(person->NumberClothingStars(), 6);
    EXPECT_EQ(person->EquipClothesId.size(), 3u);
    ASSERT_NE(person->WornPiece(ClothType::Top), nullptr);
    EXPECT_EQ(person->WornPiece(ClothType::Top)->GetTransform().Parent(), &person->GetTransform());
    rig.rt.Step();
    EXPECT_TRUE(animator->GetBool("idle_wardrobe"));
}

TEST_F(PersonControllerTest, ASecondPieceOfATypeReplacesTheFirstButBothStayCounted) {
    rig.rt.ExpectError("Wheel---------------新增配件---Hat_Cap");
    rig.rt.ExpectError("Wheel---------------新增配件---Hat_Crown");
    person->Init({Cloth("Cloth_Hat_Cap", ClothType::Hat, 1)});
    ASSERT_TRUE(rig.rt.StepUntil([&] { return person->PendingClothesCount() == 0; }, 60));
    // A handle, unlike a raw pointer, can still be asked about the hat after it is destroyed: it
    // then yields null.
    engine::Handle<engine::SceneObject> first(person->WornPiece(ClothType::Hat));
    // A second Init adds to what the person wears and does not start afresh, as the ids checked
    // below show.
    person->Init({Cloth("Cloth_Hat_Crown", ClothType::Hat, 4)});
    ASSERT_TRUE(rig.rt.StepUntil([&] { return person->PendingClothesCount() == 0; }, 60));
    rig.rt.Step();
    EXPECT_EQ(first.Get(), nullptr) << "the first hat is gone from the model";
    EXPECT_EQ(person->WornPiece(ClothType::Hat)->Name(), "Hat_Crown");
    // 1 + 4: the replaced hat's star still counts, though only the crown is on the model.
    EXPECT_EQ(person->NumberClothingStars(), 5);
    EXPECT_EQ(person->EquipClothesId, (std::vector<std::string>{"Cloth_Hat_Cap", "Cloth_Hat_Crown"}));
}

TEST_F(PersonControllerTest, APieceWithoutAModelIsReportedWithoutStars) {
    rig.rt.ExpectError("PersonController: the model of cloth 'Cloth_Missing' cannot be loaded; the piece is left off.");
    int reported = 0;
    person->EventClothingReported.AddListener([&] { ++reported; });
    // No step follows this call, so the failure must be reported before it returns. The pending
    // count must also be back at 0, or a caller waiting for it as the tests above do would never
    // finish.
    person->EquipClothing(Cloth("Cloth_Missing", ClothType::Top, 3), nullptr);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(person->PendingClothesCount(), 0);
    EXPECT_EQ(person->NumberClothingStars(), 0);
}

TEST_F(PersonControllerTest, TheWardrobeAnimationWaitsForThePersonToBeActive) {
    // Only the parent is switched off. The person's own active flag is untouched, so the wait has
    // to look at the whole hierarchy.
    wheel->SetActive(false);
    person->PlayWardrobeAnimation();
    rig.rt.Step(3);
    EXPECT_FALSE(animator->GetBool("idle_wardrobe"));
    wheel->SetActive(true);
    // The animation is not asked for again: the request made while inactive has to survive and
    // take effect within this one step.
    rig.rt.Step();
    EXPECT_TRUE(animator->GetBool("idle_wardrobe"));
}

}  // namespace
}  // namespace fighters_test

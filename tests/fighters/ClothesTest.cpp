/*
 * Dresses a person model in clothing built in code and checks what is worn, what is recorded and
 * what a save writes. A piece goes from a config through EquipClothing, and a few frames later
 * hangs on the model and, unless it is a default, joins the record. SaveClothesGameData then turns
 * that record into a row of the game data. The worn pieces and the record are separate states: a
 * replaced hat leaves the model but stays in the record. Both fixtures share one rig, rebuilt for
 * each test, so neither record nor saved rows carry over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "FightersTestSupport.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "meta/shop/items/ShopItemConfigs.h"

namespace fighters_test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The id and the model path are independent, so several ids can share one model: the save cases
// record Top_A and Shoes_A with the Hat_A template. The id is what the record and the saved rows
// hold.
ClothShopItemConfig MakeCloth(const std::string& id, ClothShopItemConfig::EClothType type, const std::string& model,
                              bool isDefault = false) {
    ClothShopItemConfig config;
    config.SetIdFromName(id);
    config.m_clothType = type;
    config.TemplateReference = engine::AssetRef<engine::TemplateAsset>(model);
    config.IsDefault = isDefault;
    return config;
}

// ---- putting pieces on ----

class ClothesRig {
public:
    // The members' initialisers have all run before this body, so the rig has registered the
    // engine's types and built its world by the time the person is assembled.
    ClothesRig() {
        mesh = rig.BuildPerson(FightersRig::DefaultSpec());
        // The final model: a body mesh on a skeleton of one bone, and the head mesh hidden by a new piece.
        engine::SceneObject* finalModel = rig.rt.Create("FinalModel", &mesh->GetTransform());
        head = rig.rt.Create("Head", &finalModel->GetTransform());
        engine::SceneObject* body = rig.rt.Create("Body", &finalModel->GetTransform());
        auto* bodyMesh = body->AddComponent<engine::SkinnedMeshRenderer>();
        // The only bone is the head's transform, which a fitted piece must point to afterwards;
        // the rebinding test compares against this exact pointer.
        bodyMesh->SetBones({&head->GetTransform()});
        mesh->m_meshBonesSource = bodyMesh;
        mesh->m_finalModelSkinHead = rig.rt.Create("HeadMesh", &finalModel->GetTransform())->AddComponent<engine::SkinnedMeshRenderer>();
    }

    // Putting on is not immediate: the template loads on a later frame, and three steps let it
    // land so that callers can check straight after. The config must outlive those steps. A
    // temporary passed here does, since it lives until the whole call expression ends.
    void Equip(const ClothShopItemConfig& config) {
        mesh->EquipClothing(config);
        rig.rt.Step(3);
    }

    // Declared first, so it is destroyed last, after the configs that hold asset references.
    FightersRig rig;
    PersonMesh* mesh = nullptr;
    engine::SceneObject* head = nullptr;
    ClothShopItemConfig hatA = MakeCloth("Hat_A", ClothShopItemConfig::EClothType::Hat, "Test/Clothes/Hat_A");
    ClothShopItemConfig hatB = MakeCloth("Hat_B", ClothShopItemConfig::EClothType::Hat, "Test/Clothes/Hat_B");
    ClothShopItemConfig top = MakeCloth("Top_A", ClothShopItemConfig::EClothType::Top, "Test/Clothes/Top_A");
};

class ClothesTest : public ::testing::Test, public ClothesRig {};

// ---- the save of a set ----

struct SaveCase {
    // Also used as the test's name suffix, so it may hold only letters and digits and must be
    // unique in the suite.
    const char* name;
    std::vector<std::string> recorded;
    std::vector<std::string> savedRow;
};
// GoogleTest finds this by argument type and prints the case's name in a failure instead of its
// raw bytes.
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class ClothesSaveTest : public ::testing::TestWithParam<SaveCase>, public ClothesRig {};

// A set keeps its first three pieces in the order they went on; missing columns stay empty (read as no piece).
TEST_P(ClothesSaveTest, ARowHoldsTheFirstThreeRecordedIds) {
    std::vector<ClothShopItemConfig> configs;
    // Without the reserve, emplace_back could reallocate and move configs that earlier calls were
    // given by reference.
    configs.reserve(GetParam().recorded.size());  // held until their loads land
    for (const std::string& id : GetParam().recorded)
        Equip(configs.emplace_back(MakeCloth(id, ClothShopItemConfig::EClothType::Hat, "Test/Clothes/Hat_A")));
    // Checks the full record first, so that a wrong row below points to the save and not to the
    // equipping. With four ids the record holds four, though the row holds three.
    ASSERT_EQ(mesh->EquippedSetClothes(), GetParam().recorded);

    mesh->SaveClothesGameData();
    auto* data = rig.gameData.Data();
    ASSERT_TRUE(data->EquippedSetClothes.has_value());
    EXPECT_EQ(*data->EquippedSetClothes, (Rows{GetParam().savedRow}));
    EXPECT_EQ(data->CharacterNumber, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, ClothesSaveTest,
    ::testing::Values(SaveCase{"None", {}, {"", "", ""}}, SaveCase{"One", {"Hat_A"}, {"Hat_A", "", ""}},
                      SaveCase{"Two", {"Hat_A", "Top_A"}, {"Hat_A", "Top_A", ""}},
                      SaveCase{"Three", {"Hat_A", "Top_A", "Shoes_A"}, {"Hat_A", "Top_A", "Shoes_A"}},
                      SaveCase{"MoreThanThree", {"Hat_A", "Top_A", "Shoes_A", "Hat_B"}, {"Hat_A", "Top_A", "Shoes_A"}}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST_F(ClothesTest, APieceIsReboundToTheFinalBodysBonesAndASecondOfItsTypeReplacesIt) {
    Equip(hatA);
    engine::SceneObject* first = mesh->WornClothing(ClothShopItemConfig::EClothType::Hat);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTransform().Parent(), head->GetTransform().Parent()) << "beside the body mesh";
    auto* renderer = first->GetComponentInChildren<engine::SkinnedMeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->Bones(), (std::vector<engine::Transform*>{&head->GetTransform()}));

    // The raw pointer dangles once the second hat replaces the first; the handle turns empty
    // instead and can be tested.
    const engine::Handle<engine::SceneObject> firstHandle(first);
    Equip(hatB);
    EXPECT_EQ(mesh->WornClothing(ClothShopItemConfig::EClothType::Hat)->Name(), "Hat_B");
    EXPECT_FALSE(firstHandle.Get()) << "the first hat is gone";
    Equip(top);
    EXPECT_NE(mesh->WornClothing(ClothShopItemConfig::EClothType::Top), nullptr);
    // The record follows the order of putting on, not what is worn: Hat_B took the place of Hat_A
    // on the model, yet both ids remain.
    EXPECT_EQ(mesh->EquippedSetClothes(), (std::vector<std::string>{"Hat_A", "Hat_B", "Top_A"}))
        << "the record keeps both hats";
}

TEST_F(ClothesTest, ADefaultPieceIsWornButNotRecordedAndLeavesTheHeadAndTheReactionAlone) {
    Equip(MakeCloth("Hat_Default", ClothShopItemConfig::EClothType::Hat, "Test/Clothes/Hat_A", true));
    EXPECT_NE(mesh->WornClothing(ClothShopItemConfig::EClothType::Hat), nullptr);
    EXPECT_TRUE(mesh->EquippedSetClothes().empty());
    EXPECT_TRUE(mesh->m_finalModelSkinHead->Object().ActiveSelf());
    EXPECT_FALSE(mesh->IsPlayLookClothesAnimation());
}

// Two pieces within a second start one reaction; it is over a second after it started.
TEST_F(ClothesTest, APieceHidesTheHeadAndStartsOneReactionASecond) {
    Equip(hatA);
    EXPECT_FALSE(mesh->m_finalModelSkinHead->Object().ActiveSelf());
    EXPECT_TRUE(mesh->IsPlayLookClothesAnimation());
    // Equip itself runs three frames, so about 0.55 s have passed when the top goes on and about
    // 1.1 s at the last check. A reaction restarted by the top would still be playing then.
    rig.rt.StepSeconds(0.5f);
    Equip(top);
    EXPECT_TRUE(mesh->IsPlayLookClothesAnimation());
    rig.rt.StepSeconds(0.5f);
    EXPECT_FALSE(mesh->IsPlayLookClothesAnimation()) << "one second after the first piece, not the second";
}

TEST_F(ClothesTest, AnInvalidOrUnknownModelPutsNothingOn) {
    // Announced before the pieces go on, because the error comes up while Equip is stepping.
    rig.rt.ExpectError("is not in the content");
    Equip(MakeCloth("Nothing", ClothShopItemConfig::EClothType::Hat, ""));
    Equip(MakeCloth("Missing", ClothShopItemConfig::EClothType::Hat, "Test/Clothes/Missing"));
    EXPECT_EQ(mesh->WornClothing(ClothShopItemConfig::EClothType::Hat), nullptr);
    EXPECT_TRUE(mesh->EquippedSetClothes().empty());
}

// The first save makes one row and counts 1; the second adds a row below it, the first unchanged.
TEST_F(ClothesTest, EverySaveAppendsARowAndCountsIt) {
    Equip(hatA);
    mesh->SaveClothesGameData();
    // Empties the record between the sets. If Hat_A were still in it, the second row would read
    // Hat_A, Top_A, Hat_B.
    mesh->ClearEquippedSetClothes();
    Equip(top);
    Equip(hatB);
    mesh->SaveClothesGameData();
    auto* data = rig.gameData.Data();
    ASSERT_TRUE(data->EquippedSetClothes.has_value());
    EXPECT_EQ(*data->EquippedSetClothes, (Rows{{"Hat_A", "", ""}, {"Top_A", "Hat_B", ""}}));
    EXPECT_EQ(data->CharacterNumber, 2);
}

}  // namespace
}  // namespace fighters_test

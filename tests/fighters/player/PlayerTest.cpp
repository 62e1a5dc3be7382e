// The player's fighter: its model follows the equipped skin (or a fixed one), its weapons the chosen set.
#include "fighters/player/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighters/ShippedFightersRig.h"
#include "fighters/pose/IKController.h"
#include "modules/model/item/shop/PersonSkinItem.h"

namespace fighters_test {
namespace {

using Mono::Person::Player::Player;
namespace Signals = Levels::Signals;

class PlayerTest : public ::testing::Test {
protected:
    PlayerTest() {
        rig.EquipSkin(0);
        engine::SceneObject* o = rig.rt.Create("Player");
        o->SetActive(false);
        player = o->AddComponent<Player>();
        player->m_movement = o->AddComponent<PersonMovement>();
        rig.Container().InjectTree(*o);
        o->SetActive(true);
        player->EventPlayerInited.AddListener([this](Player*) { ++inited; });
    }

    /// Steps until the model is in and a few frames more.
    void Settle() {
        rig.rt.StepUntil([&] { return player->PersonMesh() != nullptr; }, 10);
        rig.rt.Step(2);
    }
    /// Loose pieces of released bodies at the scene root.
    std::size_t LoosePieces() {
        std::size_t n = 0;
        for (const engine::SceneObject* o : rig.rt.World().Roots())
            if (o->Name().ends_with("_generated_mesh")) ++n;
        return n;
    }
    /// The person models under the player: only the current one may be left.
    std::size_t Models() const { return player->Object().GetComponentsInChildren<Fighters::PersonMesh>(true).size(); }
    static bool Wears(const Fighters::PersonMesh* mesh, int skin) {
        return ModelName(mesh).rfind("Person_girl_" + std::to_string(skin), 0) == 0;
    }

    ShippedFightersRig rig;
    Player* player = nullptr;
    int inited = 0;
};

// Two Inits without a DeInit (a level set up again) still load the model once per equip, and whatever is
// equipped (a weapon set too) reloads the equipped skin.
TEST_F(PlayerTest, ReloadsItsModelOncePerEquipAfterTwoInits) {
    player->Init(nullptr);
    player->Init(nullptr);
    Settle();
    ASSERT_TRUE(Wears(player->PersonMesh(), 0)) << ModelName(player->PersonMesh());
    const int afterInits = inited;
    EXPECT_EQ(afterInits, 2) << "each Init puts the equipped skin on anew (its template is loaded already)";
    EXPECT_EQ(Models(), 1u);

    rig.EquipSkin(3);
    Settle();
    EXPECT_EQ(inited, afterInits + 1);
    EXPECT_TRUE(Wears(player->PersonMesh(), 3)) << ModelName(player->PersonMesh());
    EXPECT_EQ(Models(), 1u) << "the old model is destroyed";
    EXPECT_EQ(LoosePieces(), 0u) << "a new skin leaves no pieces of the old model falling";

    auto* sets = rig.Load<WeaponSetShopItemConfig>("Shop/WeaponSets/WeaponSetShopItemConfig_Nails_Long_1");
    ASSERT_TRUE(sets);
    rig.user.EquipItem(sets->GetRewardItem(), false);
    Settle();
    EXPECT_EQ(inited, afterInits + 2);
    EXPECT_TRUE(Wears(player->PersonMesh(), 3));
    EXPECT_EQ(Models(), 1u);

    // Each ready model hands its rig on: weight 0, bound to the player.
    Fighters::IKController* rigOfModel = player->PersonMesh()->Controller();
    ASSERT_TRUE(rigOfModel);
    EXPECT_EQ(player->IKController(), rigOfModel);
    EXPECT_EQ(rigOfModel->IKWeight(), 0.0f);
    EXPECT_TRUE(player->IsInited());

    player->DeInit();
    rig.EquipSkin(1);
    rig.rt.Step(3);
    EXPECT_EQ(inited, afterInits + 2) << "no reload after DeInit";
    EXPECT_FALSE(player->PersonMesh());
}

TEST_F(PlayerTest, AFixedSkinReplacesTheEquippedOne) {
    player->SetupDefaultPersonSkinShopItemConfig(rig.Skin(4));
    player->Init(nullptr);
    Settle();
    EXPECT_TRUE(Wears(player->PersonMesh(), 4)) << ModelName(player->PersonMesh());
    rig.EquipSkin(2);
    Settle();
    EXPECT_TRUE(Wears(player->PersonMesh(), 4)) << "an equip reloads the fixed skin";
}

// "OnSelected" is heard once however often Init ran, and a second choice replaces the first set's items.
TEST_F(PlayerTest, TwoChoicesInARowLeaveTheSecondSetInHand) {
    player->Init(nullptr);
    player->Init(nullptr);
    Settle();
    EXPECT_EQ(rig.Bus().SubscriberCount<Signals::WeaponSetItemPayload>(Signals::kOnSelected), 1u);

    auto* first = rig.Load<WeaponSetShopItemConfig>("Shop/WeaponSets/WeaponSetShopItemConfig_Nails_Long-ShieldBag_1");
    auto* second = rig.Load<WeaponSetShopItemConfig>("Shop/WeaponSets/WeaponSetShopItemConfig_Nails_Axe-Pair");
    ASSERT_TRUE(first && second);
    rig.Bus().Fire(Signals::kOnSelected, rig.WeaponItem(first->Id()));
    rig.rt.Step(3);
    const std::vector<BaseHandItem*> firstItems = player->PersonMesh()->PersonHandItems();
    ASSERT_EQ(firstItems.size(), 2u);
    std::vector<engine::Handle<BaseHandItem>> held(firstItems.begin(), firstItems.end());

    rig.Bus().Fire(Signals::kOnSelected, rig.WeaponItem(first->Id()));
    rig.Bus().Fire(Signals::kOnSelected, rig.WeaponItem(second->Id()));
    rig.rt.Step(4);
    Fighters::PersonMesh* model = player->PersonMesh();
    EXPECT_EQ(model->WeaponSet(), second->WeaponSet());
    const std::vector<BaseHandItem*> items = model->PersonHandItems();
    ASSERT_EQ(items.size(), second->WeaponSet()->HandItemAssetReferences().size());
    for (BaseHandItem* item : items) EXPECT_EQ(item->ParentPerson(), player) << "the items know their owner";
    for (const auto& h : held) EXPECT_FALSE(h.Get()) << "the first set's items are gone";

    player->DeInit();
    EXPECT_EQ(rig.Bus().SubscriberCount<Signals::WeaponSetItemPayload>(Signals::kOnSelected), 0u);
}

// A choice whose id no reward table knows leaves the hands as they are.
TEST_F(PlayerTest, AnUnknownWeaponChoiceIsIgnored) {
    player->Init(nullptr);
    Settle();
    rig.Bus().Fire(Signals::kOnSelected, rig.WeaponItem("WeaponSetShopItemConfig_Nothing"));
    rig.rt.Step(3);
    EXPECT_TRUE(player->PersonMesh()->PersonHandItems().empty());
}

TEST(PlayerWithoutSkin, LogsTheMissingSkinAndStaysWithoutAModel) {
    ShippedFightersRig rig;
    rig.rt.ExpectError("ERROR: Player: TryLoadUserPersonSkin: no person skin is equipped!");
    engine::SceneObject* o = rig.rt.Create("Player");
    o->SetActive(false);
    auto* player = o->AddComponent<Player>();
    rig.Container().InjectTree(*o);
    o->SetActive(true);
    player->Init(nullptr);
    rig.rt.Step(3);
    EXPECT_FALSE(player->PersonMesh());
    EXPECT_EQ(player->Nickname(), "you");
    EXPECT_TRUE(player->IsMe());
    EXPECT_EQ(player->GetCountryCode(), "default");
}

// The debug console's skin change: an unknown id drops the model with a warning; a known one loads it and
// equips it in the profile.
TEST_F(PlayerTest, TheDebugSkinChangeEquipsTheSkin) {
    player->Init(nullptr);
    Settle();
    player->ChangeSkin("PersonSkinShopItemConfig_girl_9");
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Warning, "NAME PersonSkinShopItemConfig_girl_9 NOT FOUND"));
    EXPECT_FALSE(player->PersonMesh());
    player->ChangeSkin(Player::PersonSkinItemId(Player::PlayerSkinType::girl_5));
    Settle();
    EXPECT_TRUE(Wears(player->PersonMesh(), 5));
    EXPECT_EQ(Models(), 1u);
    auto equipped = rig.user.GetEquippedItem<PersonSkinItem>();
    ASSERT_TRUE(equipped);
    EXPECT_EQ(equipped->Id(), std::optional<std::string>("PersonSkinShopItemConfig_girl_5"));
    EXPECT_EQ(Player::WeaponSetItemId(Player::PlayerNailsWeaponType::jedy_nails_pair),
              "WeaponSetShopItemConfig_Nails_Jedy-Pair");
}

}  // namespace
}  // namespace fighters_test

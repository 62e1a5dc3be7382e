/*
 * Checks that applying a reward config to a GetReward component changes the player's items and
 * stores the result. The fixture loads the reward tables, loads the user, and injects the model
 * container into a GetReward placed on a scene object, so that each test only has to call Apply.
 * Results are then read from two sides: the live user model and the saved text under the user key.
 * Coins must pile up in one entry, skins must become worn entries of their own, and a null config
 * must leave the save as it was.
 */
#include "modules/rewards/GetReward.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "modules/ModulesTestSupport.h"
#include "modules/model/item/currency/CoinsCurrency.h"
#include "modules/rewards/CoinsRewardConfig.h"
#include "modules/rewards/RewardsTestSupport.h"

namespace {

using namespace modules_test;
using Modules::Core::Modules::Scripts::Model::Item::Currency::CoinsCurrency;
using Modules::Core::Modules::Scripts::Rewards::CoinsRewardConfig;
using Modules::Core::Modules::Scripts::Rewards::GetReward;
using Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager;

class GetRewardTest : public ::testing::Test {
protected:
    GetRewardTest() {
        m_manager = LoadConfig<RewardsResourcesManager>(IndexRewardFixtures(m_rt.Rt()), kManagerGuid);
        m_models.User().Load();
        engine::SceneObject* sector = m_rt.Create("WheelSector");
        m_getReward = sector->AddComponent<GetReward>();
        // The component is added bare, so its dependencies have to be injected before a test calls
        // Apply.
        m_models.Container().Inject(*m_getReward);
    }

    std::string Stored() { return m_models.Prefs().GetString(kUserKey); }

    engine::TestRuntime m_rt;
    TempFolder m_folder;
    // Built from the runtime and the folder, so it has to stay declared after both; members are
    // constructed in declaration order and destroyed in reverse.
    Models m_models{m_rt.Rt(), m_folder.Path()};
    RewardsResourcesManager* m_manager = nullptr;
    GetReward* m_getReward = nullptr;
};

TEST_F(GetRewardTest, GrantingTheSameCoinsRewardTwiceAddsItTwiceToTheOneEntryAndSavesEachTime) {
    const auto* coins = m_manager->GetGiftConfig<CoinsRewardConfig>("coins_100");
    ASSERT_NE(coins, nullptr);
    UserT& user = m_models.User();
    // Taken before the first grant, so the later comparison proves that the grants grew this very
    // entry instead of replacing it.
    const auto entry = user.GetItem<CoinsCurrency>();

    m_getReward->Apply(coins);
    EXPECT_NE(Stored().find("\"Value\": 100.0"), std::string::npos) << Stored();
    // The second grant names a source, yet it adds up just like the one without: 100 + 100 = 200.
    m_getReward->Apply(coins, "fortune_wheel");

    EXPECT_EQ(user.CoinsCount(), 200.0);
    EXPECT_EQ(user.CoinsCountReactive().Value(), 200.0);
    EXPECT_EQ(user.GetItem<CoinsCurrency>(), entry);
    EXPECT_EQ(user.GetItems<CoinsCurrency>().size(), 1u);
    EXPECT_NE(Stored().find("\"Value\": 200.0"), std::string::npos) << Stored();
}

TEST_F(GetRewardTest, AGrantedSkinIsWornInPlaceOfTheWornOneAndAnOwnedOneGrowsAndIsWornAgain) {
    UserT& user = m_models.User();
    auto* girl1 = m_manager->GetGiftConfig("girl_1");
    auto* girl2 = m_manager->GetGiftConfig("girl_2");
    ASSERT_NE(girl1, nullptr);
    ASSERT_NE(girl2, nullptr);

    m_getReward->Apply(girl1);
    m_getReward->Apply(girl2);
    EXPECT_EQ(user.GetEquippedItem<PersonSkinItem>()->Id(), std::optional<std::string>("girl_2"));
    EXPECT_EQ(user.Data()->EquippedItems().size(), 1u);

    // girl_1 is owned with a value of 1 but is no longer worn. Granting it again makes the value 2
    // and swaps it back in for girl_2, leaving one equipped item.
    m_getReward->Apply(girl1);

    EXPECT_EQ(user.GetItem("girl_1")->Value(), 2.0);
    EXPECT_EQ(user.GetEquippedItem<PersonSkinItem>()->Id(), std::optional<std::string>("girl_1"));
    EXPECT_EQ(user.Data()->EquippedItems().size(), 1u);

    // All of it was saved.
    engine::TestRuntime next;
    // A second set of models over the same folder, with a runtime of its own, can know these items
    // only from what was written there.
    Models reopened(next.Rt(), m_folder.Path());
    reopened.User().Load();
    EXPECT_EQ(reopened.User().GetItem("girl_1")->Value(), 2.0);
    EXPECT_EQ(reopened.User().GetEquippedItem<PersonSkinItem>()->Id(), std::optional<std::string>("girl_1"));
}

// A wheel sector holds its reward in a field, not through a table row: the grant must still carry the asset's
// name, or every such skin would merge into one nameless entry.
TEST_F(GetRewardTest, SkinsHeldInFieldsAreGrantedAsEntriesOfTheirOwn) {
    engine::AssetCatalogue& catalogue = m_rt.Rt().Get<engine::AssetCatalogue>();
    const auto girl1 = RefTo<SkinRewardConfig>(catalogue, kGirl1Guid);
    const auto girl2 = RefTo<SkinRewardConfig>(catalogue, kGirl2Guid);

    m_getReward->Apply(girl1.Get());
    m_getReward->Apply(girl2.Get());

    UserT& user = m_models.User();
    ASSERT_NE(user.GetItem("girl_1"), nullptr);
    ASSERT_NE(user.GetItem("girl_2"), nullptr);
    EXPECT_EQ(user.GetItem("girl_1")->Value(), 1.0);
    EXPECT_EQ(user.GetItems<PersonSkinItem>().size(), 2u);
}

TEST_F(GetRewardTest, ANullConfigGrantsNothing) {
    m_rt.ExpectError("ERROR: GetReward: Apply: config is NULL!");
    const std::string before = Stored();

    m_getReward->Apply(nullptr);

    EXPECT_TRUE(m_rt.Log().Contains(engine::log::Level::Error, "GetReward: Apply: config is NULL!"));
    EXPECT_EQ(Stored(), before);
}

}  // namespace

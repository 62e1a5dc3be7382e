/*
 * Checks how rewards are looked up by id across the reward tables, and how their icons, template
 * addresses and loaded models are derived. The fixture indexes the test assets, then loads the
 * manager, which searches several tables in order, and the main table, which searches only itself.
 * Look-ups by id work straight after loading, while model loads also need an AssetsProvider, which
 * BindProvider hands to both objects. Model loads return handles that may need the runtime to be
 * stepped before their result is there. Two parameterised suites run the icon and address rules
 * over a list of ids, blank ones included.
 */
#include "modules/rewards/RewardsResourcesManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/testing/TestRuntime.h"
#include "framework/catalogue/AssetsProvider.h"
#include "modules/ModulesTestSupport.h"
#include "modules/rewards/CoinsRewardConfig.h"
#include "modules/rewards/RewardsTestSupport.h"

namespace {

using namespace modules_test;
using Modules::Core::Modules::Scripts::Rewards::CoinsRewardConfig;
using Modules::Core::Modules::Scripts::Rewards::ModelTemplateLoad;
using Modules::Core::Modules::Scripts::Rewards::RewardConfig;
using Modules::Core::Modules::Scripts::Rewards::RewardResourcesData;
using Modules::Core::Modules::Scripts::Rewards::RewardsResources;
using Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager;
using Provider = Korvo::Modules::Core::Catalogue::Assets::AssetsProvider;

class RewardsResourcesTest : public ::testing::Test {
protected:
    RewardsResourcesTest() {
        Modules::Core::RegisterModulesTypes();
        // Indexing comes before the loads below, because LoadConfig finds an asset by its GUID in
        // the catalogue and gives null when it is not indexed.
        m_catalogue = &IndexRewardFixtures(m_rt.Rt());
        m_manager = LoadConfig<RewardsResourcesManager>(*m_catalogue, kManagerGuid);
        m_main = LoadConfig<RewardsResources>(*m_catalogue, kMainTableGuid);
    }

    // Gives the manager and the main table the same provider, taken from the project container. It
    // is not part of the constructor because some tests need the state without a provider.
    Provider& BindProvider() {
        auto& container = m_rt.Rt().Get<engine::ProjectContext>().GetContainer();
        container.Bind<Provider>().AsSingle();
        Provider* provider = container.Resolve<Provider>();
        m_manager->Initialize(provider);
        m_main->Initialize(provider);
        return *provider;
    }

    engine::TestRuntime m_rt;
    engine::AssetCatalogue* m_catalogue = nullptr;
    RewardsResourcesManager* m_manager = nullptr;
    RewardsResources* m_main = nullptr;
};

TEST_F(RewardsResourcesTest, TheTableRegisteredFirstWinsForAnIdBothKnow) {
    ASSERT_NE(m_manager, nullptr);
    // Both tables have a sword_1: a skin in the main table and a coins reward of value 1 in the
    // extra one. The type of the result therefore tells which table answered.
    RewardConfig* sword = m_manager->GetGiftConfig("sword_1");

    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->Id(), "sword_1");
    EXPECT_NE(dynamic_cast<SkinRewardConfig*>(sword), nullptr) << "the main table's sword_1 is a skin reward";
    EXPECT_EQ(m_manager->GetGiftConfig("nothing_here"), nullptr);
    EXPECT_EQ(m_manager->GetGiftConfig("Coins_100"), nullptr) << "ids compare case-sensitively";
}

// However a config is reached, its id is its asset's name: through a reference in a field, or a catalogue load.
TEST_F(RewardsResourcesTest, AConfigIsNamedAfterItsAssetHoweverItIsReached) {
    const auto held = RefTo<SkinRewardConfig>(*m_catalogue, kGirl1Guid);
    ASSERT_NE(held.Get(), nullptr);
    EXPECT_EQ(held.Get()->Id(), "girl_1");

    auto load = m_catalogue->LoadAsync<SkinRewardConfig>(kGirl2Guid);
    // The load finishes only while the runtime is stepped, so the result must not be read before
    // this wait succeeds.
    ASSERT_TRUE(m_rt.StepUntil([&] { return load->IsDone(); }, 10));
    ASSERT_NE(load->Result(), nullptr);
    EXPECT_EQ(load->Result()->Id(), "girl_2");
    EXPECT_EQ(load->Result()->GetRewardItem()->Id(), std::optional<std::string>("girl_2"));
}

TEST_F(RewardsResourcesTest, TypedLookUpOfAnotherTypeGivesNull) {
    // The id exists but belongs to a skin reward, so the typed look-up gives null instead of a
    // wrongly cast pointer.
    EXPECT_EQ(m_manager->GetGiftConfig<CoinsRewardConfig>("girl_1"), nullptr);
    auto* coins = m_manager->GetGiftConfig<CoinsRewardConfig>("coins_100");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->Value(), 100.0);
}

TEST_F(RewardsResourcesTest, GiftConfigsOfATypeComeInTableGroupAndRowOrder) {
    std::vector<std::string> skins;
    for (auto* config : m_manager->GetGiftConfigs<SkinRewardConfig>()) skins.push_back(config->Id());
    std::vector<std::string> all;
    for (auto* config : m_manager->GetGiftConfigs<RewardConfig>()) all.push_back(config->Id());

    // The main table gives coins_100, sword_1 and girl_1, then the extra table gives sword_1 and
    // girl_2. Duplicate ids are kept in the full list; the skin list has sword_1 once only because
    // the extra table's sword_1 is a coins reward.
    EXPECT_EQ(skins, (std::vector<std::string>{"sword_1", "girl_1", "girl_2"}));
    EXPECT_EQ(all, (std::vector<std::string>{"coins_100", "sword_1", "girl_1", "sword_1", "girl_2"}));
}

// The fixture's main table has an empty group, an empty row and a row without a config; the manager lists an
// empty table entry. Each is skipped with one warning and the look-ups go on past them.
TEST_F(RewardsResourcesTest, EmptyGroupsRowsAndTableEntriesAreSkippedWithAWarning) {
    // girl_2 is not in the main table, so finding it proves that the search got past that table's
    // empty group and rows.
    EXPECT_NE(m_manager->GetGiftConfig("girl_2"), nullptr);
    EXPECT_EQ(m_manager->GetGiftConfig("missing"), nullptr);
    EXPECT_EQ(m_manager->GetGiftConfig("missing_again"), nullptr);

    EXPECT_TRUE(m_rt.Log().Contains(engine::log::Level::Warning, "group 1 is empty"));
    EXPECT_TRUE(m_rt.Log().Contains(engine::log::Level::Warning, "row 0 of group 2 is empty"));
    EXPECT_TRUE(m_rt.Log().Contains(engine::log::Level::Warning, "row 1 of group 2 has no reward config"));
    EXPECT_TRUE(m_rt.Log().Contains(engine::log::Level::Warning, "entry 2 of the tables ('Rewards/Lost') is empty"));
    std::size_t tableWarnings = 0;
    for (const auto& entry : m_rt.Log().Entries())
        if (entry.text.find("entry 2 of the tables") != std::string::npos) ++tableWarnings;
    // Two unknown ids were searched through the whole list, so the empty entry was passed more
    // than once, yet its warning must appear a single time.
    EXPECT_EQ(tableWarnings, 1u);
}

// An id with the icons expected for it; nullopt stands for no icon at all, which is what unknown
// and blank ids give.
struct IconCase {
    const char* id;
    std::optional<std::string> big;
    std::optional<std::string> small;
};
// GoogleTest finds this by argument-dependent look-up and prints it for a failing case. The quotes
// make the empty and the all-spaces id tell apart.
void PrintTo(const IconCase& c, std::ostream* os) { *os << "id '" << c.id << "'"; }

class RewardIcons : public RewardsResourcesTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(RewardIcons, ComeFromTheFirstRowWithTheIdAndTheSmallFallsBackToTheBig) {
    const IconCase& c = GetParam();
    EXPECT_EQ(m_manager->GetItemIconSprite(c.id), c.big);
    EXPECT_EQ(m_manager->GetItemSmallIconSprite(c.id), c.small);
}

// sword_1 expects icn-lock twice because its small icon falls back to the big one, while coins_100
// and girl_1 have a small icon of their own. girl_2 is reached through the second table.
INSTANTIATE_TEST_SUITE_P(Rewards, RewardIcons,
                         ::testing::Values(IconCase{"coins_100", "icn-coin", "icn-star"},
                                           IconCase{"sword_1", "icn-lock", "icn-lock"},
                                           IconCase{"girl_2", "icn-gear", "icn-gear"},
                                           IconCase{"girl_1", "icn-play", "icn-check"},
                                           IconCase{"unknown", std::nullopt, std::nullopt},
                                           IconCase{"", std::nullopt, std::nullopt},
                                           IconCase{"   ", std::nullopt, std::nullopt}));

// An id with the two addresses expected from the manager: the model itself and its UI variant.
// Blank ids have neither.
struct AddressCase {
    const char* id;
    std::optional<std::string> model;
    std::optional<std::string> uiModel;
};
void PrintTo(const AddressCase& c, std::ostream* os) { *os << "id '" << c.id << "'"; }

class RewardAddresses : public RewardsResourcesTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(RewardAddresses, FollowTheIdAndShareTheCoinsUiModel) {
    const AddressCase& c = GetParam();
    EXPECT_EQ(m_manager->GetItemModelTemplatePath(c.id), c.model);
    EXPECT_EQ(m_manager->GetItemModelForUITemplatePath(c.id), c.uiModel);
    // A table's addresses carry the catalogue's template ending, which ours leaves empty.
    auto withEnding = [](std::optional<std::string> path) {
        // A path without a value stays without one; the ending must not turn a blank id into an
        // address.
        if (path) *path += RewardsResources::kTemplateFileEnding;
        return path;
    };
    EXPECT_EQ(m_main->GetItemModelTemplatePath(c.id), withEnding(c.model));
    EXPECT_EQ(m_main->GetItemModelForUITemplatePath(c.id), withEnding(c.uiModel));
}

// The model address is "Models/" plus the id as given, and no reward with that id has to exist.
// The UI address is "Gifts/ui_" plus the id, except that coins_100, Coins and coin share ui_Coins.
// bigcoin and Coin_5 mark the limits of that exception: neither containing "coin" nor starting
// with "Coin" is enough to share it.
INSTANTIATE_TEST_SUITE_P(Rewards, RewardAddresses,
                         ::testing::Values(AddressCase{"coins_100", "Models/coins_100", "Gifts/ui_Coins"},
                                           AddressCase{"Coins", "Models/Coins", "Gifts/ui_Coins"},
                                           AddressCase{"bigcoin", "Models/bigcoin", "Gifts/ui_bigcoin"},
                                           AddressCase{"coin", "Models/coin", "Gifts/ui_Coins"},
                                           AddressCase{"Coin_5", "Models/Coin_5", "Gifts/ui_Coin_5"},
                                           AddressCase{"sword_1", "Models/sword_1", "Gifts/ui_sword_1"},
                                           AddressCase{"   ", std::nullopt, std::nullopt},
                                           AddressCase{"", std::nullopt, std::nullopt}));

TEST_F(RewardsResourcesTest, AddingAListedPathKeepsOneEntryAndRemovingAnUnlistedOneChangesNothing) {
    RewardsResourcesManager manager;
    auto extra = RefTo<RewardsResources>(*m_catalogue, kExtraTableGuid);

    manager.AddRewardsResources("Rewards/Extra", extra);
    // The same path is given with a different table, so the key checked below shows that the first
    // table stays and the second is ignored.
    manager.AddRewardsResources("Rewards/Extra", RefTo<RewardsResources>(*m_catalogue, kMainTableGuid));

    ASSERT_EQ(manager.RewardsResourcesPathes().size(), 1u);
    ASSERT_EQ(manager.RewardsResourcesConfigs().size(), 1u);
    EXPECT_EQ(manager.RewardsResourcesConfigs()[0].Key(), kExtraTableGuid);
    // Value 1 comes from the extra table's coins reward. Had the main table taken its place,
    // sword_1 would be a skin and this typed look-up would give null.
    EXPECT_EQ(manager.GetGiftConfig<CoinsRewardConfig>("sword_1")->Value(), 1.0);

    // The return value tells whether an entry was removed. Paths and configs are parallel lists,
    // so both have to shrink together when one is.
    EXPECT_FALSE(manager.RemoveRewardsResources("Rewards/Main"));
    EXPECT_EQ(manager.RewardsResourcesPathes().size(), 1u);
    EXPECT_TRUE(manager.RemoveRewardsResources("Rewards/Extra"));
    EXPECT_TRUE(manager.RewardsResourcesPathes().empty());
    EXPECT_TRUE(manager.RewardsResourcesConfigs().empty());
    EXPECT_EQ(manager.GetGiftConfig("sword_1"), nullptr);
}

TEST_F(RewardsResourcesTest, ATableFindsItsOwnConfigsOnly) {
    EXPECT_NE(m_main->GetRewardConfig("coins_100"), nullptr);
    EXPECT_EQ(m_main->GetRewardConfig("nothing"), nullptr);
    auto* extra = LoadConfig<RewardsResources>(*m_catalogue, kExtraTableGuid);
    // A table does not fall through to the others; only the manager searches across them. girl_2
    // has an icon through the manager but none when the main table is asked alone.
    EXPECT_EQ(extra->GetRewardConfig("coins_100"), nullptr);
    EXPECT_EQ(m_main->GetItemIconSprite("girl_2"), std::nullopt);
}

TEST_F(RewardsResourcesTest, ModelTemplatesLoadByAddressAndBlankOrUnknownIdsCompleteWithNull) {
    m_rt.ExpectError("Error on load template by key 'Models/sword_1': no asset has this GUID or address");
    BindProvider();

    auto ui = m_manager->GetItemModelForUITemplate("coins_100");
    auto model = m_manager->GetItemModelTemplate("coins_100");
    auto blank = m_manager->GetItemModelTemplate("  ");
    // sword_1 is a known reward, but no template is stored under Models/sword_1, so this load
    // reaches the provider and logs the expected error.
    auto unknown = m_manager->GetItemModelTemplate("sword_1");
    auto tableUi = m_main->GetItemModelForUITemplate("coins_100");

    // Checked before any step: a blank id completes at once and never waits for the runtime.
    EXPECT_TRUE(blank->IsDone());
    EXPECT_EQ(blank->Result(), nullptr);
    // The table differs from the manager here: for a blank id its UI load returns a null handle,
    // not a completed one, so callers have to test the handle itself before using it.
    EXPECT_EQ(m_main->GetItemModelForUITemplate(""), nullptr);
    ASSERT_TRUE(m_rt.StepUntil([&] { return ui->IsDone() && model->IsDone() && unknown->IsDone(); }, 10));
    ASSERT_NE(ui->Result(), nullptr);
    EXPECT_EQ(ui->Result()->Name(), "ui_Coins");
    ASSERT_NE(model->Result(), nullptr);
    EXPECT_EQ(model->Result()->Name(), "coins_100");
    // Success with a null result is how an unknown address ends, so callers must test the result
    // and not only the status.
    EXPECT_TRUE(unknown->Succeeded());
    EXPECT_EQ(unknown->Result(), nullptr);
    ASSERT_NE(tableUi, nullptr);
    EXPECT_TRUE(tableUi->Succeeded());
    // The manager and the table asked for the same address, Gifts/ui_Coins, and both must end up
    // with the very same template object.
    EXPECT_EQ(tableUi->Result(), ui->Result());
}

TEST_F(RewardsResourcesTest, WithoutAProviderModelLoadsSayWhyAndCompleteWithNull) {
    // BindProvider is not called here. The manager reports the full address it was going to load,
    // and the handle is already complete without a step, so a caller that waits on it does not
    // hang.
    m_rt.ExpectError("RewardsResourcesManager: GetItemModelTemplate(Models/coins_100): no AssetsProvider");
    auto model = m_manager->GetItemModelTemplate("coins_100");

    EXPECT_TRUE(model->IsDone());
    EXPECT_EQ(model->Result(), nullptr);
    EXPECT_TRUE(m_rt.Log().Contains(engine::log::Level::Error, "no AssetsProvider was injected"));
}

// The bonus gift uses a table directly, and nothing injects it: its model load takes the project container's
// provider and keeps it, so later loads through the injected-provider path work too.
TEST_F(RewardsResourcesTest, ATableWithoutAProviderTakesTheProjectContainersAndKeepsIt) {
    auto& container = m_rt.Rt().Get<engine::ProjectContext>().GetContainer();
    container.Bind<Provider>().AsSingle();

    // The order of these two loads matters: the model load is the one that fetches the provider
    // from the project container, and the UI load after it relies on the provider being kept.
    auto model = m_main->GetItemModelTemplate("coins_100");
    auto ui = m_main->GetItemModelForUITemplate("coins_100");

    ASSERT_TRUE(m_rt.StepUntil([&] { return model->IsDone(); }, 10));
    ASSERT_NE(model->Result(), nullptr);
    EXPECT_EQ(model->Result()->Name(), "coins_100");
    ASSERT_NE(ui, nullptr) << "the provider found by the first load was kept";
    EXPECT_EQ(m_rt.Log().Count(engine::log::Level::Error), 0u);
}

TEST_F(RewardsResourcesTest, ATableWithNoProviderAnywhereSaysWhyAndCompletesWithNull) {
    // Nothing is injected and nothing is bound in the container either, so the fallback fails as
    // well. The table names the plain id in its message, where the manager names the address.
    m_rt.ExpectError("RewardsResources: GetItemModelTemplate(coins_100): no AssetsProvider");
    auto model = m_main->GetItemModelTemplate("coins_100");

    EXPECT_TRUE(model->IsDone());
    EXPECT_EQ(model->Result(), nullptr);
    EXPECT_TRUE(m_rt.Log().Contains(engine::log::Level::Error,
                                    "no AssetsProvider was injected or bound in the project container"));
}

TEST_F(RewardsResourcesTest, TextFormsShowTheClassTheJsonAndTheIcons) {
    RewardConfig* coins = m_manager->GetGiftConfig("coins_100");
    ASSERT_NE(coins, nullptr);

    // The text is the class name without its namespace, followed by the fields as indented JSON,
    // in which a whole number keeps its decimal as 100.0.
    EXPECT_EQ(coins->ToString(), "[CoinsRewardConfig: {\n  \"m_value\": 100.0\n}]");
    EXPECT_EQ(coins->GetAnalyticsParams(), (std::map<std::string, std::string>{{"gift_id", "coins_100"}}));
    // The first row of the first group is the coins_100 row. Its text nests the config's own text,
    // so a change to the config's form shows up here too.
    const RewardResourcesData& row = *m_main->RewardsResourcesGroups()[0]->RewardResourcesDatas()[0];
    EXPECT_EQ(row.ToString(), "[RewardResourcesData rewardConfig=[CoinsRewardConfig: {\n  \"m_value\": 100.0\n}] "
                              "rewardIconSprite=icn-coin rewardSmallIconSprite=icn-star]");
}

TEST(RewardConfig, AConfigNamedWithAnEmptyNameSaysSo) {
    engine::TestRuntime rt;
    Modules::Core::RegisterModulesTypes();
    CoinsRewardConfig config;

    // The warning includes the config's text form, since an empty name gives nothing else to
    // identify it by.
    config.SetIdFromName("");

    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Warning, "SetIdFromName [CoinsRewardConfig: {"));
}

TEST(RewardConfig, EveryCallMakesANewItem) {
    engine::TestRuntime rt;
    Modules::Core::RegisterModulesTypes();
    CoinsRewardConfig config;

    auto a = config.GetRewardItem();
    auto b = config.GetRewardItem();

    // Items can be changed after they are made, so two grants must not share one object.
    EXPECT_NE(a, b);
    // This config was never named, so the item's id "Coins" does not come from the config. A skin
    // reward, by contrast, passes its own id on to its item.
    EXPECT_EQ(a->Id(), std::optional<std::string>("Coins"));
    EXPECT_FALSE(a->IsEquipable());
}

}  // namespace

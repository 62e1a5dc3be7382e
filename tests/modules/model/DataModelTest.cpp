/*
 * Drives the profile and game data models through Load and Save against a store in a temporary
 * folder, then compares the stored text and the record each model holds. A load puts a new record
 * object in place of the old one, so the tests call Data() again after each load and use older
 * pointers only as addresses to compare. The returned handles are checked straight away, because
 * loads and saves finish inside the call. The binding tests use a bare container or a lone model
 * instead, to show what happens without the usual set-up.
 */
#include "modules/model/common/DataModel.h"

#include <gtest/gtest.h>

#include <string>

#include "modules/ModulesTestSupport.h"
#include "engine/core/Log.h"
#include "engine/testing/TestRuntime.h"
#include "modules/model/UserGolden.h"
#include "modules/model/item/currency/CoinsCurrency.h"

namespace {

using namespace modules_test;
using Modules::Core::Modules::Scripts::Model::Item::Currency::CoinsCurrency;

class DataModelTest : public ::testing::Test {
protected:
    // m_models is built from the two members above it, so the runtime and the folder must stay
    // declared first; they are also destroyed after it.
    engine::TestRuntime m_rt;
    TempFolder m_folder;
    Models m_models{m_rt.Rt(), m_folder.Path()};
};

TEST_F(DataModelTest, FirstLoadWritesTheDefaultsThenReadsThemBackIntoANewRecord) {
    UserT& user = m_models.User();
    // A record exists even before the first load. Only its address is kept, to show later that the
    // load put in another object.
    const auto* before = user.Data();
    // The first-run path depends on the key being absent, which holds because each test gets a
    // fixture and folder of its own.
    ASSERT_FALSE(m_models.Prefs().HasKey(kUserKey));

    auto load = user.Load();

    ASSERT_TRUE(load->IsCompleted());
    EXPECT_TRUE(user.JustCreate());
    EXPECT_NE(user.Data(), before);
    // The defaults as written; the coins entry is made after the load, in memory only.
    EXPECT_EQ(m_models.Prefs().GetString(kUserKey), kUserDefaultsText);
    // An assertion rather than an expectation, since front() on an empty list would be undefined.
    ASSERT_EQ(user.Data()->Items().size(), 1u);
    const auto& coins = user.Data()->Items().front();
    EXPECT_EQ(typeid(*coins), typeid(CoinsCurrency));
    EXPECT_EQ(coins->Id(), std::optional<std::string>("Coins"));
    EXPECT_EQ(coins->Value(), 0.0);
    EXPECT_TRUE(user.Data()->EquippedItems().empty());
    EXPECT_EQ(user.Data()->CurrentLevelNumber, 1);
    EXPECT_EQ(user.Data()->AttemptsLevel, -1);
    EXPECT_TRUE(user.Data()->SoundEnabled);
    EXPECT_TRUE(user.Data()->VibrationEnabled);
    EXPECT_EQ(user.CoinsCountReactive().Value(), 0.0);
}

TEST_F(DataModelTest, LaterLoadsReadTheStoredTextAndAreNotJustCreated) {
    UserT& user = m_models.User();
    user.Load();
    user.SetCoinsCount(40.0);
    user.Save();

    auto load = user.Load();

    EXPECT_TRUE(load->IsCompleted());
    // The flag describes the latest load: the first one found no text and set it, this one found
    // the saved text and cleared it.
    EXPECT_FALSE(user.JustCreate());
    EXPECT_EQ(user.CoinsCount(), 40.0);
    // The reactive count must follow the coins entry of the new record, not the one that was
    // replaced.
    EXPECT_EQ(user.CoinsCountReactive().Value(), 40.0);
}

TEST_F(DataModelTest, SaveThenLoadGivesAnEqualRecordAsANewObject) {
    GameDataModelT& game = m_models.Game();
    game.Load();
    game.Data()->CurrentSpinsCount = 7;
    game.Data()->ShopItemsOrderWeaponSets = {"sword", "axe"};
    game.Save();
    // Compared by address only; the load below replaces this record, so it must not be read
    // through afterwards.
    const auto* saved = game.Data();

    game.Load();

    ASSERT_NE(game.Data(), saved);
    EXPECT_EQ(game.Data()->CurrentSpinsCount, 7);
    EXPECT_EQ(game.Data()->ShopItemsOrderWeaponSets, (std::vector<std::string>{"sword", "axe"}));
}

TEST_F(DataModelTest, TheStartUpLoadCompletesForEveryModelInBindingOrder) {
    auto sequence = m_models.LoadAll();

    ASSERT_TRUE(sequence->IsCompleted());
    EXPECT_EQ(sequence->PendingCount(), 0u);
    EXPECT_TRUE(m_models.User().JustCreate());
    EXPECT_TRUE(m_models.Game().JustCreate());
    const auto models = m_models.Container().ResolveAll<DataModelBase>();
    ASSERT_EQ(models.size(), 2u);
    // Both sides are compared as base pointers. The profile comes first because it was bound
    // first, and the start-up load follows that order.
    EXPECT_EQ(models[0], static_cast<DataModelBase*>(&m_models.User()));
    EXPECT_EQ(models[1], static_cast<DataModelBase*>(&m_models.Game()));
}

// One model whose stored text cannot be read must not cost the player the others: the loading goes on, the
// damaged model starts from its defaults (so the profile still has coins) and its text is kept aside.
TEST_F(DataModelTest, AnUnreadableProfileLeavesTheOtherModelsLoadedAndItsTextBackedUp) {
    m_rt.ExpectError("Error on load Modules.Core.Modules.Scripts.Model.User.User by key");
    // Wrong in two ways: a number member holds a string, and neither the array nor the object is
    // closed.
    const std::string damaged = R"({"CurrentLevelNumber": "five", "Items": [)";
    // Both texts have to be in the store before the load. The damaged profile is first in binding
    // order, so the game data model is reached only if the sequence carries on after the failure.
    m_models.Prefs().SetString(kUserKey, damaged);
    m_models.Prefs().SetString(kGameDataKey, R"({"CurrentSpinsCount": 3})");

    auto sequence = m_models.LoadAll();

    ASSERT_TRUE(sequence->IsCompleted());
    EXPECT_EQ(sequence->PendingCount(), 0u) << "the game data model must still load";
    EXPECT_EQ(m_models.Game().Data()->CurrentSpinsCount, 3);
    EXPECT_TRUE(m_rt.Log().Contains(engine::log::Level::Error, "Error on load"));
    EXPECT_EQ(m_models.Prefs().GetString(std::string(kUserKey) + ".unreadable"), damaged);
    UserT& user = m_models.User();
    // The record holds defaults, yet the flag is false because the key did exist. It tells of a
    // missing text, not of default values.
    EXPECT_FALSE(user.JustCreate());
    EXPECT_EQ(user.Data()->CurrentLevelNumber, 1);
    // The coins entry is also made after a failed load, so the count can be read and set as usual.
    ASSERT_NE(user.GetItem<CoinsCurrency>(), nullptr);
    EXPECT_EQ(user.CoinsCount(), 0.0);

    // The next save replaces the damaged text with a readable one; the backup stays.
    user.SetCoinsCount(5.0);
    user.Save();
    user.Load();
    EXPECT_EQ(user.CoinsCount(), 5.0);
    EXPECT_EQ(m_models.Prefs().GetString(std::string(kUserKey) + ".unreadable"), damaged);
}

TEST(DataModelBinding, BindsADeclaredModelByItsRegisteredClassAsItselfAndAsADataModel) {
    engine::TestRuntime rt;
    Modules::Core::RegisterModulesTypes();
    engine::Container container;

    // The bind gets only the class description, which is why the types are registered first.
    DataModelBase* model = DataModelBase::BindData(container, engine::TypeOf<GameDataModelT>());

    ASSERT_NE(model, nullptr);
    // Both look-ups must lead to one object. Two instances would each hold a record and save over
    // the other under the same key.
    EXPECT_EQ(static_cast<DataModelBase*>(container.Resolve<GameDataModelT>()), model);
    EXPECT_EQ(container.ResolveAll<DataModelBase>(), std::vector<DataModelBase*>{model});
}

TEST(DataModelBinding, RefusesClassesThatAreNotBindableModels) {
    engine::TestRuntime rt;
    rt.ExpectError("DataModel: BindData: Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency");
    Modules::Core::RegisterModulesTypes();
    engine::Container container;

    EXPECT_EQ(DataModelBase::BindData(container, engine::TypeOf<CoinsCurrency>()), nullptr);
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error, "is not a data model"));
    // A refusal returns null and also leaves the container as it was, with nothing half bound.
    EXPECT_TRUE(container.ResolveAll<DataModelBase>().empty());
}

// A model the container never injected has no command factories: it says so and keeps its record.
TEST(DataModelBinding, AModelWithoutFactoriesLogsAndCompletesFalse) {
    engine::TestRuntime rt;
    rt.ExpectError("DataModel: Modules.Core.Modules.Scripts.Model.GameData.GameDataModel");
    rt.ExpectError("SaveDataCommand: no storage to write");
    rt.ExpectError("LoadDataCommand: no storage to read");
    Modules::Core::RegisterModulesTypes();
    GameDataModelT model;
    model.Data()->CurrentSpinsCount = 2;

    auto save = model.Save();
    auto load = model.Load();

    // The handles come back completed even though nothing was stored or read, so a caller waiting
    // on them is not left hanging.
    EXPECT_TRUE(save->IsCompleted());
    EXPECT_TRUE(load->IsCompleted());
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error, "has no SaveDataCommand factory"));
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error, "has no LoadDataCommand factory"));
    // The 2 set above survives: a load that cannot run does not swap in a record of defaults.
    EXPECT_EQ(model.Data()->CurrentSpinsCount, 2);
}

TEST(SaveDataCommand, WritesUnderTheModelsFullClassNameAndCompletesInsideExecute) {
    engine::TestRuntime rt;
    TempFolder folder;
    Models models(rt.Rt(), folder.Path());
    auto& factory = *models.Container().Resolve<SaveDataCommandT::Factory>();
    bool result = false;

    auto command = factory.Create(models.Game());
    // Added before Execute because the command completes inside that call. The result starts as
    // false, so a callback that never runs fails the test.
    command->AddCompleted([&](auto&, bool r) { result = r; });
    command->Execute();

    EXPECT_TRUE(command->IsCompleted());
    EXPECT_TRUE(result);
    EXPECT_TRUE(models.Prefs().HasKey(kGameDataKey));
}

}  // namespace

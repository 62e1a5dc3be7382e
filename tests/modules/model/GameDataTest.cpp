/*
 * Pins the exact stored text of the game data record and separates it from the values that last
 * only for a run. The fixture tests load, edit the record behind Data(), save, and compare the
 * whole text, so member order, spacing and left-out members all count. A further load then shows
 * that the text turns back into equal values. Run members sit on the model itself rather than in
 * the record, so they are neither written nor reset when a load replaces the record.
 */
#include "modules/model/gamedata/GameDataModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/ModulesTestSupport.h"
#include "engine/testing/TestRuntime.h"

namespace {

using namespace modules_test;
using Modules::Core::Modules::Scripts::Model::GameData::GameData;

// Compared as a whole, so adding, renaming or reordering a stored member changes this text. Empty
// lists and strings are written out, while optional members without a value, such as
// EquippedSetClothes, have no line at all.
constexpr const char* kDefaultsText = R"({
  "BonusProgressGiftIndex": 0,
  "PassedBonusProgressGiftIds": [],
  "CurrentFinalTargetIndex": 0,
  "CurrentFinalTargetRemainingParts": -1,
  "IsTutorWeaponChoseSlot": false,
  "ExceptionInRandomItemId": [],
  "IsFirstEnter": true,
  "IsFirstShowFortuneWheel": true,
  "CurrentSpinsCount": 0,
  "CurrentSkinCount": 3,
  "FortuneWheelNotificationId": "",
  "LastGameTime": "0001-01-01T00:00:00",
  "LastCurrentTime": "00:00:00",
  "ShopItemsOrderWeaponSets": [],
  "ShopItemsOrderPersonSkins": [],
  "CurrencySkippedItems": [],
  "CurrentCurrencyOnGift": 0,
  "IsAllOpened": false,
  "WasFirstOpen": false,
  "CharacterNumber": 0
})";

// Optional members that now hold a value appear at their own place among the others, not at the
// end: CurrentBonusProgressGiftId follows BonusProgressGiftIndex. LastRandomItem is still unset
// and stays out.
constexpr const char* kPlayedText = R"({
  "BonusProgressGiftIndex": 2,
  "CurrentBonusProgressGiftId": "gift_2",
  "PassedBonusProgressGiftIds": [
    "gift_0",
    "gift_1"
  ],
  "CurrentFinalTargetIndex": 0,
  "CurrentFinalTargetRemainingParts": -1,
  "IsTutorWeaponChoseSlot": false,
  "ExceptionInRandomItemId": [],
  "IsFirstEnter": false,
  "IsFirstShowFortuneWheel": true,
  "CurrentSpinsCount": 4,
  "CurrentSkinCount": 3,
  "CurrentWeaponOnFortuneWheel": "axe",
  "FortuneWheelNotificationId": "",
  "LastGameTime": "2024-03-05T14:30:00+01:00",
  "LastCurrentTime": "07:59:30",
  "ShopItemsOrderWeaponSets": [
    "sword"
  ],
  "ShopItemsOrderPersonSkins": [],
  "CurrencySkippedItems": [],
  "CurrentCurrencyOnGift": 0,
  "IsAllOpened": false,
  "WasFirstOpen": false,
  "EquippedSetClothes": [
    [
      "hat",
      "coat",
      "boots"
    ],
    [
      "cap",
      "vest",
      "shoes"
    ]
  ],
  "CharacterNumber": 1
})";

class GameDataTest : public ::testing::Test {
protected:
    engine::TestRuntime m_rt;
    TempFolder m_folder;
    // Uses the runtime and the folder, so it has to stay below them.
    Models m_models{m_rt.Rt(), m_folder.Path()};
};

TEST_F(GameDataTest, FirstRunStoresEveryMemberButTheNullOnes) {
    GameDataModelT& game = m_models.Game();

    game.Load();

    EXPECT_TRUE(game.JustCreate());
    EXPECT_EQ(m_models.Prefs().GetString(kGameDataKey), kDefaultsText);
    const GameData& data = *game.Data();
    EXPECT_TRUE(data.IsFirstEnter);
    EXPECT_EQ(data.CurrentSkinCount, 3);
    // Zero ticks is the date written as 0001-01-01T00:00:00, with no offset behind it.
    EXPECT_EQ(data.LastGameTime.Ticks(), 0);
    EXPECT_EQ(data.LastCurrentTime.Ticks(), 0);
    // No value is different from an empty list: an empty list would be written as [], this one is
    // left out.
    EXPECT_FALSE(data.EquippedSetClothes.has_value());
}

TEST_F(GameDataTest, SavedRecordMatchesTheGoldenTextAndKeepsTheClothesRows) {
    GameDataModelT& game = m_models.Game();
    game.Load();
    // Refers into the current record, so edits through it are what Save writes.
    GameData& data = *game.Data();
    data.BonusProgressGiftIndex = 2;
    data.CurrentBonusProgressGiftId = "gift_2";
    data.PassedBonusProgressGiftIds = {"gift_0", "gift_1"};
    data.IsFirstEnter = false;
    data.CurrentSpinsCount = 4;
    data.CurrentWeaponOnFortuneWheel = "axe";
    // The offset of 60 minutes is given outright and becomes the +01:00 in the text, so the result
    // does not depend on the time zone of the machine.
    data.LastGameTime =
        framework::DateTime::FromParts(2024, 3, 5, 14, 30, 0, 0, framework::DateTimeKind::Local, 60).value();
    // 25200 + 3540 + 30 = 28770 seconds, written as 07:59:30.
    data.LastCurrentTime = framework::TimeSpan::FromSeconds(7 * 3600 + 59 * 60 + 30);
    data.ShopItemsOrderWeaponSets = {"sword"};
    data.EquippedSetClothes = std::vector<std::vector<std::string>>{{"hat", "coat", "boots"}, {"cap", "vest", "shoes"}};
    data.CharacterNumber = 1;

    game.Save();
    EXPECT_EQ(m_models.Prefs().GetString(kGameDataKey), kPlayedText);
    // Copied by value, because the record it comes from is replaced by the next load.
    const framework::DateTime savedTime = data.LastGameTime;

    game.Load();  // a new record: `data` is stale from here on
    const GameData& read = *game.Data();
    // Must hold before the optional is dereferenced below.
    ASSERT_TRUE(read.EquippedSetClothes.has_value());
    EXPECT_EQ(*read.EquippedSetClothes,
              (std::vector<std::vector<std::string>>{{"hat", "coat", "boots"}, {"cap", "vest", "shoes"}}));
    EXPECT_EQ(read.LastGameTime, savedTime);
    // Checked apart from the equality above, so that losing the offset while keeping the moment
    // would show.
    EXPECT_EQ(read.LastGameTime.OffsetMinutes(), 60);
    EXPECT_EQ(read.LastCurrentTime.TotalSeconds(), 7 * 3600 + 59 * 60 + 30);
    EXPECT_EQ(read.CurrentBonusProgressGiftId, std::optional<std::string>("gift_2"));
    // A member missing from the text reads back as no value.
    EXPECT_FALSE(read.LastRandomItem.has_value());
}

TEST_F(GameDataTest, RunMembersAreNeitherSavedNorChangedByALoad) {
    GameDataModelT& game = m_models.Game();
    game.Load();
    // Set on the model, not through Data(), which is what keeps these out of the stored text.
    game.CollectedCoins = 12;
    game.EnemyLastSkinIndex = 3;
    game.IgnoreNames.insert("Bob");
    game.Save();

    game.Load();

    EXPECT_EQ(game.CollectedCoins, 12);
    EXPECT_EQ(game.EnemyLastSkinIndex, 3);
    EXPECT_EQ(game.IgnoreNames.count("Bob"), 1u);
    EXPECT_EQ(m_models.Prefs().GetString(kGameDataKey).find("CollectedCoins"), std::string::npos);
}

TEST(GameDataModel, RunMembersStartAtTheirInitialValues) {
    // Made without a container or a load, so the values below come from construction alone.
    GameDataModelT game;
    EXPECT_EQ(game.AbstractCustomLevelInfo(), nullptr);
    EXPECT_EQ(game.ChoosePersonLevelInfo(), nullptr);
    EXPECT_TRUE(game.IsFirstSublevelRun);
    EXPECT_TRUE(game.IsFinalFailed);
    // Starts at -1 rather than 0, which could be taken for a real index.
    EXPECT_EQ(game.EnemyLastSkinIndex, -1);
    EXPECT_EQ(game.EarnedCoins, 0);
    EXPECT_EQ(game.CollectedStars, 0);
    EXPECT_EQ(game.WaitingTime.Ticks(), 0);
    EXPECT_TRUE(game.SelectedWeaponSlotIndexes.empty());
    EXPECT_TRUE(game.IgnoreNames.empty());
}

}  // namespace

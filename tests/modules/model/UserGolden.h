#pragma once
// Saved texts of the player's profile, as the storage writes them.

namespace modules_test {

/// A profile of defaults: what the first load writes (before the coins entry exists).
inline constexpr const char* kUserDefaultsText = R"({
  "CurrentTimeBonus": {
    "AddPercentes": 0.0,
    "EndTime": 0
  },
  "CurrentLevelNumber": 1,
  "AttemptsLevel": -1,
  "AttemptsCount": 0,
  "PlayTime": 0.0,
  "FirstBonusTimeReceived": false,
  "SoundEnabled": true,
  "VibrationEnabled": true,
  "IsBonusTimeActive": {
    "Value": false,
    "HasValue": true
  },
  "CurrentLevelIndex": {
    "Value": 0,
    "HasValue": true
  },
  "CurrentSubLevel": {
    "Value": 0,
    "HasValue": true
  },
  "Items": [],
  "EquippedItems": [],
  "FailsCount": 0
})";

/// 250 coins, the skin girl_1 owned and worn, the weapon set sword in slot 0, level index 4 shown as number 5,
/// two attempts at index 4, haptics off.
inline constexpr const char* kUserPlayedText = R"({
  "CurrentTimeBonus": {
    "AddPercentes": 0.0,
    "EndTime": 0
  },
  "CurrentLevelNumber": 5,
  "AttemptsLevel": 4,
  "AttemptsCount": 2,
  "PlayTime": 0.0,
  "FirstBonusTimeReceived": false,
  "SoundEnabled": true,
  "VibrationEnabled": false,
  "IsBonusTimeActive": {
    "Value": false,
    "HasValue": true
  },
  "CurrentLevelIndex": {
    "Value": 4,
    "HasValue": true
  },
  "CurrentSubLevel": {
    "Value": 1,
    "HasValue": true
  },
  "Items": [
    {
      "$type": "Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency, Korvo.Core.Modules",
      "Id": "Coins",
      "IsEquipable": false,
      "ReactiveValue": {
        "Value": 250.0,
        "HasValue": true
      },
      "Value": 250.0
    },
    {
      "$type": "PersonSkinItem, PoseFight.Game",
      "Id": "girl_1",
      "IsEquipable": true,
      "ReactiveValue": {
        "Value": 1.0,
        "HasValue": true
      },
      "Value": 1.0
    },
    {
      "$type": "WeaponSetItem, PoseFight.Game",
      "SlotIndex": 0,
      "Id": "sword",
      "IsEquipable": false,
      "ReactiveValue": {
        "Value": 1.0,
        "HasValue": true
      },
      "Value": 1.0
    }
  ],
  "EquippedItems": [
    {
      "$type": "PersonSkinItem, PoseFight.Game",
      "Id": "girl_1",
      "IsEquipable": true,
      "ReactiveValue": {
        "Value": 1.0,
        "HasValue": true
      },
      "Value": 1.0
    }
  ],
  "FailsCount": 0
})";

}  // namespace modules_test

/*
 * Registers the GameData record with the type registry, pairing a text name with each saved
 * member. The entries follow the member order of the class, so a new member needs its entry at the
 * matching place here.
 */
#include "modules/model/gamedata/GameData.h"

#include "framework/storage/StorageFieldTypes.h"

namespace Modules::Core::Modules::Scripts::Model::GameData {

void GameData::Describe(engine::TypeBuilder<GameData>& t) {
    // Names the record class only; the text is stored under the name of the GameDataModel that
    // holds the record.
    t.Name("Modules.Core.Modules.Scripts.Model.GameData.GameData");
    t.Field("BonusProgressGiftIndex", &GameData::BonusProgressGiftIndex);
    t.Field("CurrentBonusProgressGiftId", &GameData::CurrentBonusProgressGiftId);
    t.Field("PassedBonusProgressGiftIds", &GameData::PassedBonusProgressGiftIds);
    t.Field("CurrentFinalTargetIndex", &GameData::CurrentFinalTargetIndex);
    // Starts at -1, so 0 remaining parts can be told from a count that was never set.
    t.Field("CurrentFinalTargetRemainingParts", &GameData::CurrentFinalTargetRemainingParts);
    t.Field("IsTutorWeaponChoseSlot", &GameData::IsTutorWeaponChoseSlot);
    t.Field("LastRandomItem", &GameData::LastRandomItem);
    t.Field("ExceptionInRandomItemId", &GameData::ExceptionInRandomItemId);
    // Starts true, and a first load writes the defaults before reading them back, so the first
    // stored text already holds true.
    t.Field("IsFirstEnter", &GameData::IsFirstEnter);
    t.Field("IsFirstShowFortuneWheel", &GameData::IsFirstShowFortuneWheel);
    t.Field("CurrentSpinsCount", &GameData::CurrentSpinsCount);
    t.Field("CurrentSkinCount", &GameData::CurrentSkinCount);
    t.Field("CurrentWeaponOnFortuneWheel", &GameData::CurrentWeaponOnFortuneWheel);
    t.Field("CurrentSkinOnFortuneWheel", &GameData::CurrentSkinOnFortuneWheel);
    t.Field("FortuneWheelNotificationId", &GameData::FortuneWheelNotificationId);
    // Belongs with LastCurrentTime: the stored wait is the one left at this moment, so changing
    // one without the other shifts the free spin.
    t.Field("LastGameTime", &GameData::LastGameTime);
    t.Field("LastCurrentTime", &GameData::LastCurrentTime);
    t.Field("ShopItemsOrderWeaponSets", &GameData::ShopItemsOrderWeaponSets);
    t.Field("ShopItemsOrderPersonSkins", &GameData::ShopItemsOrderPersonSkins);
    t.Field("CurrencySkippedItems", &GameData::CurrencySkippedItems);
    t.Field("LastCurrencyGiftIdFill", &GameData::LastCurrencyGiftIdFill);
    t.Field("CurrentCurrencyOnGift", &GameData::CurrentCurrencyOnGift);
    t.Field("IsAllOpened", &GameData::IsAllOpened);
    t.Field("WasFirstOpen", &GameData::WasFirstOpen);
    t.Field("EquippedSetClothes", &GameData::EquippedSetClothes);
    t.Field("CharacterNumber", &GameData::CharacterNumber);
}

}  // namespace Modules::Core::Modules::Scripts::Model::GameData

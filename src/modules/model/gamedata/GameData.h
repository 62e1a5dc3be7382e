#pragma once
// The saved record of the game's own state beside the profile: the meta features (bonus progress gift,
// fortune wheel, order in which weapon sets and skins were obtained, stars-bag gift, wardrobe clothes).
// Every member is saved, in this order; null strings and a null clothes array are left out of the text.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "framework/storage/DateTime.h"
#include "framework/storage/TimeSpan.h"

namespace Modules::Core::Modules::Scripts::Model::GameData {

class GameData {
public:
    int BonusProgressGiftIndex = 0;                          ///< the bonus progress gift's current candidate
    std::optional<std::string> CurrentBonusProgressGiftId;   ///< the gift the bonus progress bar fills toward
    std::vector<std::string> PassedBonusProgressGiftIds;     ///< gifts whose offer was shown at 100 %
    int CurrentFinalTargetIndex = 0;
    int CurrentFinalTargetRemainingParts = -1;
    bool IsTutorWeaponChoseSlot = false;
    std::optional<std::string> LastRandomItem;
    std::vector<std::string> ExceptionInRandomItemId;
    bool IsFirstEnter = true;                                ///< read and cleared by the result money widget
    bool IsFirstShowFortuneWheel = true;
    int CurrentSpinsCount = 0;                               ///< spin counter of the fortune wheel
    int CurrentSkinCount = 3;
    std::optional<std::string> CurrentWeaponOnFortuneWheel;  ///< weapon-set id placed on the wheel
    std::optional<std::string> CurrentSkinOnFortuneWheel;    ///< person-skin id placed on the wheel
    std::string FortuneWheelNotificationId;                  ///< empty string by default (saved as "")
    framework::DateTime LastGameTime;                        ///< when the wheel last stored its free-spin wait
    framework::TimeSpan LastCurrentTime;                     ///< the free-spin wait left at LastGameTime
    std::vector<std::string> ShopItemsOrderWeaponSets;       ///< weapon-set ids in the order obtained
    std::vector<std::string> ShopItemsOrderPersonSkins;      ///< person-skin ids in the order obtained
    std::vector<std::string> CurrencySkippedItems;           ///< stars-bag gift ids the player skipped
    std::optional<std::string> LastCurrencyGiftIdFill;       ///< the stars-bag gift the progress belongs to
    int CurrentCurrencyOnGift = 0;                           ///< stars already put toward that gift
    bool IsAllOpened = false;                                ///< every stars-bag gift taken or skipped
    bool WasFirstOpen = false;                               ///< the stars-bag gift panel was opened once
    /// The clothes set worn by the wardrobe character, as rows; null (left out) until a level sets it.
    std::optional<std::vector<std::vector<std::string>>> EquippedSetClothes;
    int CharacterNumber = 0;                                 ///< the chosen character number

    static void Describe(engine::TypeBuilder<GameData>& t);
};

}  // namespace Modules::Core::Modules::Scripts::Model::GameData

#pragma once
// The grant both result-screen gifts share: a shop item added to the inventory (worn at once when it can be),
// a weapon set placed in the next free slot, the id appended to its acquisition list; saves the profile (not
// GameData: the caller saves it with its own changes).
#include <memory>

#include "meta/shop/WeaponSetSlots.h"
#include "modules/model/item/IItem.h"

namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}
namespace Modules::Core::Modules::Scripts::Rewards {
class RewardConfig;
}

namespace Korvo::Modules::Gifts {

class GiftGrants {
public:
    using User = ::Modules::Core::Modules::Scripts::Model::User::User;
    using GameDataModel = ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel;
    using ItemPtr = std::shared_ptr<::Modules::Core::Modules::Scripts::Model::Item::IItem>;

    /// `path` is BonusGift or StarsBagGift; `slotsCount` is GameConfig::WeaponSetSlotsCount. Returns the new item.
    static ItemPtr GrantShopItem(const ::Modules::Core::Modules::Scripts::Rewards::RewardConfig& config, User& user,
                                 GameDataModel& gameData, Shop::WeaponSetGrantPath path, int slotsCount);
};

}  // namespace Korvo::Modules::Gifts

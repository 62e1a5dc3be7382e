/*
 * Creates one item from a reward config, adds it to the user, then uses the item's concrete class
 * to decide on slot placement and on the acquisition list that records its id.
 */
#include "meta/gifts/GiftGrants.h"

#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/item/shop/PersonSkinItem.h"
#include "modules/model/item/shop/WeaponSetItem.h"
#include "modules/model/user/User.h"
#include "modules/rewards/RewardConfig.h"

namespace Korvo::Modules::Gifts {

GiftGrants::ItemPtr GiftGrants::GrantShopItem(const ::Modules::Core::Modules::Scripts::Rewards::RewardConfig& config,
                                              User& user, GameDataModel& gameData, Shop::WeaponSetGrantPath path,
                                              int slotsCount) {
    ItemPtr item = config.GetRewardItem();
    // Leaves before anything is changed or saved.
    if (!item) return nullptr;
    auto* data = gameData.Data();
    // An item without an id gives an empty string here.
    const std::string id = item->Id().value_or(std::string());
    user.AddItem(item, true, true);
    if (dynamic_cast<WeaponSetItem*>(item.get())) {
        // By id: the player's own entry is placed, whether AddItem kept this object or an earlier one.
        Shop::WeaponSetSlots::Place(user, id, path, slotsCount);
        // Appended without a search, so a repeated grant lists the id twice; CompareByAcquisition
        // goes by the first place.
        if (data) data->ShopItemsOrderWeaponSets.push_back(id);
    } else if (dynamic_cast<PersonSkinItem*>(item.get())) {
        if (data) data->ShopItemsOrderPersonSkins.push_back(id);
    }
    user.Save();
    return item;
}

}  // namespace Korvo::Modules::Gifts

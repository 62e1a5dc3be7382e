/*
 * Decides which weapon set a slot's button offers and records the offer. GetConfig is the entry:
 * it returns a fixed set at once, looks up or assigns one of the player's sets, or goes through
 * GetRandomItem to GeneratorRandom. The branches that are not fixed share the exclusion list in
 * the game data, which offers extend and the random draw reads. Slots asked earlier therefore
 * narrow what the random slot can draw later, and filling a slot can also raise the limit for the
 * next call.
 */
#include "levels/fight/LevelWeaponSetItem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "gameconfig/GameConfig.h"
#include "meta/shop/configs/ShopConfig.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/item/shop/WeaponSetItem.h"
#include "modules/model/user/User.h"
#include "modules/rewards/RewardsResourcesManager.h"

namespace Mono::CustomLevels {

namespace {

using GameData = ::Modules::Core::Modules::Scripts::Model::GameData::GameData;

GameData* DataOf(LevelWeaponSetItem::GameDataModel* model) { return model ? model->Data() : nullptr; }

// Without game data nothing counts as excluded, so the random draw then works on the whole album.
bool IsExcluded(const GameData* data, const std::string& id) {
    if (!data) return false;
    const auto& list = data->ExceptionInRandomItemId;
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Keeps each id in the list at most once, so asking the same slot repeatedly does not make the
// saved data grow.
void Exclude(GameData* data, const std::string& id) {
    if (data && !IsExcluded(data, id)) data->ExceptionInRandomItemId.push_back(id);
}

void SaveGameData(LevelWeaponSetItem::GameDataModel* model) {
    if (model) model->Save();
}

}  // namespace

void LevelWeaponSetItem::Describe(engine::TypeBuilder<LevelWeaponSetItem>& t) {
    // RandomItem is not registered: it is run state that GetRandomItem fills.
    t.Name("Mono.CustomLevels.FightLevelInfo.LevelWeaponSetItem");
    t.Field("IsSpecific", &LevelWeaponSetItem::IsSpecific);
    t.Field("WeaponSetShopItemConfig", &LevelWeaponSetItem::WeaponSetShopItemConfig);
    t.Field("WeaponSlotIndex", &LevelWeaponSetItem::WeaponSlotIndex);
    t.Field("Order", &LevelWeaponSetItem::Order);
    t.Field("IsAd", &LevelWeaponSetItem::IsAd);
    t.Field("UseRandomAnimation", &LevelWeaponSetItem::UseRandomAnimation);
    t.Field("WithPrice", &LevelWeaponSetItem::WithPrice);
    t.Field("Price", &LevelWeaponSetItem::Price);
}

std::string LevelWeaponSetItem::ToString() const {
    return engine::Format("[LevelWeaponSetItem IsSpecific={0} Order={1} IsAd={2} WeaponSlotIndex={3} UseRandomAnimation={4}]",
                          IsSpecific, Order, IsAd, WeaponSlotIndex, UseRandomAnimation);
}

::WeaponSetShopItemConfig* LevelWeaponSetItem::GetConfig(User* user, RewardsResourcesManager* rewardsResourcesManager,
                                                         AlbumItemsConfig* albumItemsConfig,
                                                         ::Configs::GameConfig* weaponSelect,
                                                         bool useRandomItemSelection, GameDataModel* gameDataModel,
                                                         engine::Random& random) {
    // A specific slot leaves before the slot limit and the exclusion list, so its set stays
    // available to the random draw and nothing is saved.
    if (IsSpecific) return WeaponSetShopItemConfig.Get();

    std::vector<std::shared_ptr<WeaponSetItem>> sets;
    if (user) sets = user->GetItems<WeaponSetItem>();
    int owned = 0;
    // Only sets placed in a slot count; an owned set with SlotIndex -1 does not raise the limit.
    for (const auto& set : sets)
        if (set && set->SlotIndex >= 0) ++owned;
    const bool versionA = weaponSelect &&
                          weaponSelect->WayChoosingWeapons() == ::Configs::GameConfig::EWayChoosingWeapons::Version_A;
    // Version_A adds one place for the random slot. With no set placed the limit is 1: slot 0 may
    // take an unplaced set, while random slot 1 gets null. Once slot 0 is filled the limit is 2
    // and slot 1 can draw.
    const int limit = owned + (versionA ? 1 : 0);
    if (WeaponSlotIndex >= limit) return nullptr;

    ::WeaponSetShopItemConfig* config = nullptr;
    if (versionA && WeaponSlotIndex == 1) {
        config = GetRandomItem(rewardsResourcesManager, albumItemsConfig, useRandomItemSelection, gameDataModel, random);
    } else {
        std::shared_ptr<WeaponSetItem> item;
        for (const auto& set : sets)
            if (set && set->SlotIndex == WeaponSlotIndex) {
                item = set;
                break;
            }
        // Reached when the placed sets leave a gap. With sets in slots 0 and 2 and no Version_A,
        // the limit is 2, so slot 1 passes, finds no set of its own and takes the first one at -1.
        if (!item) {
            for (const auto& set : sets)
                if (set && set->SlotIndex == -1) {
                    item = set;
                    break;
                }
            if (item) {
                // `user` cannot be null here, because an item can only have come from its list.
                // Saving keeps the placement, so later calls find the set by its slot.
                item->SlotIndex = WeaponSlotIndex;
                user->Save();
            }
        }
        if (item && item->Id() && rewardsResourcesManager)
            config = rewardsResourcesManager->GetGiftConfig<::WeaponSetShopItemConfig>(*item->Id());
    }
    // A slot that ends up empty adds no id of its own to the exclusion list.
    if (!config) return nullptr;
    Exclude(DataOf(gameDataModel), config->Id());
    SaveGameData(gameDataModel);
    return config;
}

::WeaponSetShopItemConfig* LevelWeaponSetItem::GetRandomItem(RewardsResourcesManager* rewardsResourcesManager,
                                                             AlbumItemsConfig* albumItemsConfig,
                                                             bool useRandomItemSelection, GameDataModel* gameDataModel,
                                                             engine::Random& random) {
    GameData* data = DataOf(gameDataModel);
    // Must come before the draw, which would otherwise be free to return the previous set again.
    if (data && data->LastRandomItem) Exclude(data, *data->LastRandomItem);
    if (useRandomItemSelection) {
        RandomItem = GeneratorRandom(rewardsResourcesManager, albumItemsConfig, gameDataModel, random);
        // A failed draw clears the remembered id too, so the next call has no previous set to
        // exclude.
        if (data) data->LastRandomItem = RandomItem ? std::optional<std::string>(RandomItem->Id()) : std::nullopt;
    }
    SaveGameData(gameDataModel);
    return RandomItem;
}

::WeaponSetShopItemConfig* LevelWeaponSetItem::GeneratorRandom(RewardsResourcesManager* rewardsResourcesManager,
                                                               AlbumItemsConfig* albumItemsConfig,
                                                               GameDataModel* gameDataModel, engine::Random& random) {
    if (!albumItemsConfig || !rewardsResourcesManager) return nullptr;
    // Filtering first and drawing once keeps the draw uniform over what is left and ends when nothing is.
    const GameData* data = DataOf(gameDataModel);
    std::vector<::WeaponSetShopItemConfig*> candidates;
    for (auto* entry : albumItemsConfig->AlbumItemConfigs()) {
        auto* shopItem = entry ? entry->ShopItemConfig() : nullptr;
        // `set` points into the object `reward` holds, so `reward` has to live until the id has
        // been read. Album entries whose reward is not a weapon set fail the cast and are skipped.
        auto reward = shopItem ? shopItem->GetRewardItem() : nullptr;
        auto* set = dynamic_cast<WeaponSetItem*>(reward.get());
        if (!set || !set->Id()) continue;
        auto* candidate = rewardsResourcesManager->GetGiftConfig<::WeaponSetShopItemConfig>(*set->Id());
        // Compares the config's id, the same id GetConfig puts in the list.
        if (candidate && !IsExcluded(data, candidate->Id())) candidates.push_back(candidate);
    }
    if (candidates.empty()) return nullptr;
    // The index relies on an exclusive upper bound: three candidates give 0 to 2.
    return candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
}

}  // namespace Mono::CustomLevels

/*
 * Chooses which album item the wheel offers next and finds a saved choice again by its id. The
 * choice filters the album down to items the player can still be given, narrows these to the
 * lowest open index, and then takes the first or a random one. The lookup walks the same album but
 * can answer with the rewards manager's config instead of the album's.
 */
#include "meta/wheel/WheelAlbumPick.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "meta/shop/configs/ShopConfig.h"
#include "meta/shop/items/AbstractShopItemConfig.h"
#include "meta/shop/random/RandomSource.h"
#include "modules/model/gamedata/GameData.h"
#include "modules/model/user/User.h"
#include "modules/rewards/RewardsResourcesManager.h"

namespace Korvo::Modules::FortuneWheel {

namespace {
using Korvo::Modules::Shop::Configs::Items::AbstractShopItemConfig;
using Korvo::Modules::Shop::Configs::Items::AlbumItemConfig;

bool Listed(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}
}  // namespace

AlbumItemConfig* GetNextAlbumItem(const Korvo::Modules::Shop::Configs::AlbumItemsConfig& album, bool random,
                                  const ::Modules::Core::Modules::Scripts::Model::User::User& user,
                                  const ::Modules::Core::Modules::Scripts::Model::GameData::GameData& data,
                                  Korvo::Modules::Shop::Random::IRandomSource& source) {
    std::vector<AlbumItemConfig*> candidates;
    for (AlbumItemConfig* entry : album.AlbumItemConfigs()) {
        const AbstractShopItemConfig* item = entry->ShopItemConfig();
        // Entries whose config did not resolve and free items are never offered.
        if (!item || item->PriceType == Korvo::Modules::Shop::Configs::ShopPriceType::Free) continue;
        const std::string& id = item->Id();
        if (user.GetItem(id)) continue;
        // An item listed in either saved shop order is passed over even when the user does not
        // hold it.
        if (Listed(data.ShopItemsOrderPersonSkins, id) || Listed(data.ShopItemsOrderWeaponSets, id)) continue;
        candidates.push_back(entry);
    }
    if (candidates.empty()) return nullptr;
    int lowest = INT_MAX;
    for (const AlbumItemConfig* entry : candidates) lowest = std::min(lowest, entry->OpenIndex);
    // Open indexes 5, 3, 3 leave the two entries with 3. The erase keeps album order, so the front
    // entry below is the earliest of them in the album.
    std::erase_if(candidates, [lowest](const AlbumItemConfig* entry) { return entry->OpenIndex != lowest; });
    if (!random) return candidates.front();
    const int n = static_cast<int>(candidates.size());
    // The clamp keeps the index valid even if a bound source answers outside the range it was
    // asked for.
    return candidates[static_cast<std::size_t>(std::clamp(source.Range(0, n), 0, n - 1))];
}

AbstractShopItemConfig* SelectRightItem(const Korvo::Modules::Shop::Configs::AlbumItemsConfig& album,
                                        const std::string& savedItem,
                                        const ::Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager* rewards) {
    for (AlbumItemConfig* entry : album.AlbumItemConfigs()) {
        AbstractShopItemConfig* item = entry->ShopItemConfig();
        if (!item) continue;
        // With a manager, its config for the id is the one compared and returned, and an item it
        // does not know is skipped. Without one, the album's own config serves.
        AbstractShopItemConfig* known = rewards ? rewards->GetGiftConfig<AbstractShopItemConfig>(item->Id()) : item;
        if (known && known->Id() == savedItem) return known;
    }
    // Reached when no usable entry has the saved id, so callers must be ready for null.
    return nullptr;
}

}  // namespace Korvo::Modules::FortuneWheel

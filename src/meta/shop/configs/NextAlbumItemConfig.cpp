/*
 * Decides which album entry is handed out next, by one of two approaches. The ordered policy
 * follows a saved position: GetNextAlbumItem reads it and ApplyAlbumItem moves it on, so the
 * second call has to follow a successful hand-out. The random policies store no position; they
 * filter the album through IsCandidate on each request and pass what remains to PickLowest, so
 * they advance as items become owned. The game's policy changes just the filter.
 */
#include "meta/shop/configs/NextAlbumItemConfig.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/time/Runtime.h"
#include "meta/shop/model/ShopDataModel.h"
#include "meta/shop/random/RandomSource.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/user/User.h"

namespace Korvo::Modules::Shop::Configs {

using Items::AbstractShopItemConfig;
using Items::AlbumItemConfig;

void NextAlbumItemConfig::Describe(engine::TypeBuilder<NextAlbumItemConfig>& t) {
    t.Name("Korvo.Modules.Shop.Configs.NextAlbumItemConfig").Base<::Korvo::Core::RemoteConfigs::RemoteConfig>();
}

// The random policies inherit this empty step because their choice is worked out afresh from
// ownership.
void NextAlbumItemConfig::ApplyAlbumItem(AlbumItemConfig*) {}

// ---- ordered ----

void OrderedNextAlbumItemConfig::Describe(engine::TypeBuilder<OrderedNextAlbumItemConfig>& t) {
    t.Name("Korvo.Modules.Shop.Configs.OrderedNextAlbumItemConfig").Base<NextAlbumItemConfig>();
    t.Inject(&OrderedNextAlbumItemConfig::m_user);
    t.Inject(&OrderedNextAlbumItemConfig::m_shopData);
}

AlbumItemConfig* OrderedNextAlbumItemConfig::GetNextAlbumItem(const AlbumItemsConfig& album) {
    if (!m_shopData || !m_shopData->Data()) return nullptr;
    const int index = m_shopData->Data()->AlbumIndex;
    // The bound is the raw list size, but GetConfig matches OpenIndex rather than list position.
    // With entries opening at 0, 1 and 2, a saved index of 2 gives the last one and 3 gives null.
    // An index below the size still gives null when no entry carries it.
    if (index >= static_cast<int>(album.m_items.size())) return nullptr;
    return album.GetConfig(index);
}

// The entry is ignored, so a repeated call for the same hand-out moves the position twice and
// passes over an entry.
void OrderedNextAlbumItemConfig::ApplyAlbumItem(AlbumItemConfig*) {
    if (!m_shopData || !m_shopData->Data()) return;
    m_shopData->Data()->AlbumIndex += 1;
    m_shopData->Save();
}

// ---- ordered random ----

void OrderedRandomNextAlbumItemConfig::Describe(engine::TypeBuilder<OrderedRandomNextAlbumItemConfig>& t) {
    t.Name("Korvo.Modules.Shop.Configs.OrderedRandomNextAlbumItemConfig").Base<NextAlbumItemConfig>();
    t.Inject(&OrderedRandomNextAlbumItemConfig::m_user);
    t.InjectOptional(&OrderedRandomNextAlbumItemConfig::m_random);
    t.InjectOptional(&OrderedRandomNextAlbumItemConfig::m_runtime);
}

bool OrderedRandomNextAlbumItemConfig::IsCandidate(const AbstractShopItemConfig& config) const {
    if (config.PriceType == ShopPriceType::Free) return false;
    // Without a user nothing counts as owned, and the price type alone decides.
    return !m_user || !m_user->GetItem(config.Id());
}

AlbumItemConfig* OrderedRandomNextAlbumItemConfig::GetNextAlbumItem(const AlbumItemsConfig& album) {
    std::vector<AlbumItemConfig*> candidates;
    for (AlbumItemConfig* entry : album.AlbumItemConfigs()) {
        const AbstractShopItemConfig* config = entry->ShopItemConfig();
        // The call is virtual, so a derived policy narrows the choice without repeating this loop.
        // Entries whose item did not resolve are dropped before the filter dereferences them.
        if (config && IsCandidate(*config)) candidates.push_back(entry);
    }
    return PickLowest(candidates);
}

AlbumItemConfig* OrderedRandomNextAlbumItemConfig::PickLowest(const std::vector<AlbumItemConfig*>& candidates) {
    if (candidates.empty()) return nullptr;
    int lowest = std::numeric_limits<int>::max();
    // Two passes are needed because the minimum must be known before ties can be gathered.
    // Candidates opening at 3, 1 and 1 give lowest = 1 and a list of two.
    for (const AlbumItemConfig* entry : candidates) lowest = std::min(lowest, entry->OpenIndex);
    std::vector<AlbumItemConfig*> first;
    for (AlbumItemConfig* entry : candidates)
        if (entry->OpenIndex == lowest) first.push_back(entry);
    if (first.size() == 1) return first.front();
    int k = 0;
    // The injected source has priority, and the runtime serves as the fallback. With neither, k
    // stays 0 and the first tied entry in list order wins.
    if (m_random) k = m_random->Range(0, static_cast<int>(first.size()));
    else if (m_runtime) k = Random::SourceOr(nullptr, *m_runtime).Range(0, static_cast<int>(first.size()));
    // The clamp keeps the index inside the list whatever number the source returns; the list
    // cannot be empty here, since at least one candidate has the lowest index.
    return first[static_cast<std::size_t>(std::clamp(k, 0, static_cast<int>(first.size()) - 1))];
}

// ---- the game's ----

void CustomOrderedRandomNextAlbumItemConfig::Describe(engine::TypeBuilder<CustomOrderedRandomNextAlbumItemConfig>& t) {
    t.Name("Korvo.Modules.Shop.Configs.CustomOrderedRandomNextAlbumItemConfig").Base<OrderedRandomNextAlbumItemConfig>();
    t.Inject(&CustomOrderedRandomNextAlbumItemConfig::m_gameDataModel);
}

bool CustomOrderedRandomNextAlbumItemConfig::IsCandidate(const AbstractShopItemConfig& config) const {
    if (!OrderedRandomNextAlbumItemConfig::IsCandidate(config)) return false;
    const auto* data = m_gameDataModel ? m_gameDataModel->Data() : nullptr;
    // With no game record the lists and reservations cannot be consulted, so the base rule's
    // answer stands.
    if (!data) return true;
    const std::string& id = config.Id();
    auto listed = [&id](const std::vector<std::string>& list) {
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    // A reservation that is not set excludes nothing.
    auto reserved = [&id](const std::optional<std::string>& slot) { return slot && *slot == id; };
    // One match in either list or in one of the three reservations is enough to rule the item out.
    if (listed(data->ShopItemsOrderPersonSkins) || listed(data->ShopItemsOrderWeaponSets)) return false;
    if (reserved(data->CurrentSkinOnFortuneWheel) || reserved(data->CurrentWeaponOnFortuneWheel)) return false;
    return !reserved(data->CurrentBonusProgressGiftId);
}

}  // namespace Korvo::Modules::Shop::Configs

#pragma once
// Which weapon set or skin a fortune-wheel placeholder sector offers: the wheel's own form of the ordered-random
// rule (the paid album entries the player neither owns nor has obtained before, of the lowest open index), and
// the look-up of a reserved item that keeps its sector until it is won.
#include <string>

namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameData;
}
namespace Modules::Core::Modules::Scripts::Rewards {
class RewardsResourcesManager;
}
namespace Korvo::Modules::Shop::Configs {
class AlbumItemsConfig;
namespace Items {
class AlbumItemConfig;
class AbstractShopItemConfig;
}  // namespace Items
}  // namespace Korvo::Modules::Shop::Configs
namespace Korvo::Modules::Shop::Random {
class IRandomSource;
}

namespace Korvo::Modules::FortuneWheel {

/// The candidates are the album's entries, in order, whose item is not free, not owned and in neither
/// acquisition list; of those with the smallest OpenIndex, one drawn uniformly (`random`) or the first. Null
/// when there is none.
Korvo::Modules::Shop::Configs::Items::AlbumItemConfig* GetNextAlbumItem(
    const Korvo::Modules::Shop::Configs::AlbumItemsConfig& album, bool random,
    const ::Modules::Core::Modules::Scripts::Model::User::User& user,
    const ::Modules::Core::Modules::Scripts::Model::GameData::GameData& data,
    Korvo::Modules::Shop::Random::IRandomSource& source);

/// The shop item config of the album entry whose item has the id `savedItem`, as the rewards look-up knows it;
/// null when no entry of the album carries it.
Korvo::Modules::Shop::Configs::Items::AbstractShopItemConfig* SelectRightItem(
    const Korvo::Modules::Shop::Configs::AlbumItemsConfig& album, const std::string& savedItem,
    const ::Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager* rewards);

}  // namespace Korvo::Modules::FortuneWheel

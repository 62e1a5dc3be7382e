#pragma once
// The order the shop's grids show their items in: first what the player obtained, in the order obtained (the
// acquisition lists of GameData), then everything never obtained, in its own order.
#include <string>
#include <string_view>
#include <vector>

namespace Korvo::Modules::Shop::Configs::Items {
class AbstractShopItemConfig;
}

namespace Korvo::Modules::Shop {

/// -1 when `a` comes before `b`, 1 after, 0 when neither: a listed id comes before an unlisted one, two listed ids
/// by their first place in `order`, two unlisted ids (or empty slots) are equal. A strict weak ordering, so a
/// stable sort keeps the order of equals.
int CompareByAcquisition(const std::vector<std::string>& order, const Configs::Items::AbstractShopItemConfig* a,
                         const Configs::Items::AbstractShopItemConfig* b);

/// Sorts `configs` by CompareByAcquisition, keeping the order of equals.
void SortByAcquisition(std::vector<const Configs::Items::AbstractShopItemConfig*>& configs,
                       const std::vector<std::string>& order);

}  // namespace Korvo::Modules::Shop

/*
 * Orders shop item configs by where their ids stand in an acquisition list: PlaceOf turns a config
 * into an index, CompareByAcquisition compares two indexes, and SortByAcquisition sorts with that
 * comparison.
 */
#include "meta/shop/AcquisitionOrder.h"

#include <algorithm>

#include "meta/shop/items/AbstractShopItemConfig.h"

namespace Korvo::Modules::Shop {

namespace {
// The first place of the config's id in `order`; -1 when it is not listed (or there is no config).
long PlaceOf(const std::vector<std::string>& order, const Configs::Items::AbstractShopItemConfig* config) {
    if (!config) return -1;
    const auto it = std::find(order.begin(), order.end(), config->Id());
    return it == order.end() ? -1 : static_cast<long>(it - order.begin());
}
}  // namespace

int CompareByAcquisition(const std::vector<std::string>& order, const Configs::Items::AbstractShopItemConfig* a,
                         const Configs::Items::AbstractShopItemConfig* b) {
    const long pa = PlaceOf(order, a), pb = PlaceOf(order, b);
    // Tested before the single cases: otherwise two unlisted configs would each come after the
    // other, which no sort can work with.
    if (pa < 0 && pb < 0) return 0;
    if (pa < 0) return 1;
    if (pb < 0) return -1;
    return pa < pb ? -1 : pa > pb ? 1 : 0;
}

void SortByAcquisition(std::vector<const Configs::Items::AbstractShopItemConfig*>& configs,
                       const std::vector<std::string>& order) {
    // With the order c, a, the configs a, b, c, d become c, a, b, d: b and d are unlisted and keep
    // their relative order.
    std::stable_sort(configs.begin(), configs.end(),
                     [&order](const auto* a, const auto* b) { return CompareByAcquisition(order, a, b) < 0; });
}

}  // namespace Korvo::Modules::Shop

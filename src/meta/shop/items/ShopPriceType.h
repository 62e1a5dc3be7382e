#pragma once
// How the shop sells an item.
#include <span>

#include "engine/core/FieldType.h"

namespace Korvo::Modules::Shop::Configs {

enum class ShopPriceType : int {
    Free = 0,
    Coins = 1,     ///< bought with coins
    Rewarded = 2,  ///< obtained for watching a rewarded video
};

}  // namespace Korvo::Modules::Shop::Configs

template <>
struct engine::EnumNames<Korvo::Modules::Shop::Configs::ShopPriceType> {
    static std::span<const EnumName> Get();
};

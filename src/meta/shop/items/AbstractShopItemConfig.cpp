/*
 * Maps price types to names and registers the fields shared by the shop's items, and answers
 * whether an item can be worn by asking the reward it would grant.
 */
#include "meta/shop/items/AbstractShopItemConfig.h"

std::span<const engine::EnumName> engine::EnumNames<Korvo::Modules::Shop::Configs::ShopPriceType>::Get() {
    // Static storage keeps the table alive after the return, since the span merely points at it.
    static constexpr EnumName kNames[] = {{0, "Free"}, {1, "Coins"}, {2, "Rewarded"}};
    return kNames;
}

namespace Korvo::Modules::Shop::Configs::Items {

void AbstractShopItemConfig::Describe(engine::TypeBuilder<AbstractShopItemConfig>& t) {
    t.Name("Korvo.Modules.Shop.Configs.Items.AbstractShopItemConfig")
        .Base<::Modules::Core::Modules::Scripts::Rewards::RewardConfig>();
    t.Field("TemplateReference", &AbstractShopItemConfig::TemplateReference);
    t.Field("PriceType", &AbstractShopItemConfig::PriceType);
    t.Field("Price", &AbstractShopItemConfig::Price);
    t.Field("UnlockLevel", &AbstractShopItemConfig::UnlockLevel);
    t.Field("Icon", &AbstractShopItemConfig::Icon);
    t.Field("LockedIcon", &AbstractShopItemConfig::LockedIcon);
    t.Field("IsDefault", &AbstractShopItemConfig::IsDefault);
}

bool AbstractShopItemConfig::CanEquip() const {
    const auto item = GetRewardItem();
    // The answer comes from the granted item's type, so derived configs need no flag of their own.
    // A config that yields no item counts as not equipable.
    return item && item->IsEquipable();
}

}  // namespace Korvo::Modules::Shop::Configs::Items

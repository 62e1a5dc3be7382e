#pragma once
// The base of the shop's item configs (weapon sets, person skins, clothes): a reward config whose id is its
// asset's name, with the price, unlock level, icons, model and default flag every shop item has.
#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/TypeRegistry.h"
#include "meta/shop/items/ShopPriceType.h"
#include "modules/rewards/RewardConfig.h"

namespace Korvo::Modules::Shop::Configs::Items {

class AbstractShopItemConfig : public ::Modules::Core::Modules::Scripts::Rewards::RewardConfig {
public:
    /// True when the item it grants is worn (skins, clothes): asks for a throwaway item on every call.
    bool CanEquip() const;

    static void Describe(engine::TypeBuilder<AbstractShopItemConfig>& t);

    /// The item's 3D model (previews, gift panels, the wardrobe); a weapon set's in-level hand items come from
    /// its WeaponSet instead.
    engine::AssetRef<engine::TemplateAsset> TemplateReference;
    ShopPriceType PriceType = ShopPriceType::Coins;
    double Price = 0.0;    ///< coins, when PriceType is Coins
    int UnlockLevel = 0;   ///< level number from which the shop lets it be bought
    std::string Icon;        ///< sprite name: cells, roulettes, reward panels
    std::string LockedIcon;  ///< sprite name: the preview of an album item not owned yet
    bool IsDefault = false;  ///< granted to every player at start-up

protected:
    AbstractShopItemConfig() = default;
};

}  // namespace Korvo::Modules::Shop::Configs::Items

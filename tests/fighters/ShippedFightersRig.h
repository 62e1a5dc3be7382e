#pragma once
// The fighters' rig over the game's own content: the person skins, poses, weapon sets and shop configs the
// player's fighter and the enemies read, with the profile and the reward tables they are injected with.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FightersTestSupport.h"
#include "engine/LayerSettings.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "meta/shop/items/ShopItemTypes.h"
#include "modules/ModulesTypes.h"
#include "modules/model/item/shop/WeaponSetItem.h"
#include "modules/model/user/User.h"
#include "modules/rewards/RewardsResourcesManager.h"

namespace fighters_test {

class ShippedFightersRig : public FightersRig {
public:
    using User = Modules::Core::Modules::Scripts::Model::User::User;
    using RewardsResourcesManager = Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager;

    ShippedFightersRig() {
        Modules::Core::RegisterModulesTypes();
        Korvo::Modules::Shop::RegisterShopItemTypes();
        Catalogue().Index(POSEFIGHT_TEST_DATA "/../../content");
        engine::LayerSettings::Apply(rt.Rt());
        rewards = Load<RewardsResourcesManager>("Configs/RewardsResourcesManager");
        Container().BindInstance(&user);
        if (rewards) Container().BindInstance(rewards);
    }

    engine::AssetCatalogue& Catalogue() { return rt.Rt().Get<engine::AssetCatalogue>(); }
    template <class T>
    T* Load(const std::string& key) {
        const engine::AssetLocation* location = Catalogue().Find(key);
        return location ? engine::AssetTraits<T>::Cast(Catalogue().LoadNow(*location)) : nullptr;
    }
    /// "girl_<n>" skin config of the shop.
    PersonSkinShopItemConfig* Skin(int n) {
        return Load<PersonSkinShopItemConfig>("Shop/Skins/PersonSkinShopItemConfig_girl_" + std::to_string(n));
    }
    void EquipSkin(int n) {
        PersonSkinShopItemConfig* skin = Skin(n);
        ASSERT_TRUE(skin);
        user.EquipItem(skin->GetRewardItem(), true);
    }
    /// The profile's entry of a shop weapon set, as the weapon choice hands it to "OnSelected".
    std::shared_ptr<WeaponSetItem> WeaponItem(const std::string& id) {
        auto item = std::make_shared<WeaponSetItem>();
        item->SetId(id);
        item->SetValue(1.0);
        return item;
    }

    User user;
    RewardsResourcesManager* rewards = nullptr;
};

/// The template root's name of a person model (its instance keeps it).
inline std::string ModelName(const Fighters::PersonMesh* mesh) { return mesh ? mesh->Object().Name() : std::string(); }

}  // namespace fighters_test

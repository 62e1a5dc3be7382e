#pragma once
// The reward fixtures: a test-only skin reward class and the tables under tests/modules/data/rewards.
#include <memory>
#include <string>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/FieldType.h"
#include "engine/time/Runtime.h"
#include "modules/ModulesTypes.h"
#include "modules/model/item/shop/PersonSkinItem.h"
#include "modules/rewards/RewardConfig.h"
#include "modules/rewards/RewardsResourcesManager.h"

namespace modules_test {

/// A person-skin reward, as the shop's skin configs will grant one: a PersonSkinItem with the config's id.
class SkinRewardConfig final : public Modules::Core::Modules::Scripts::Rewards::RewardConfig {
public:
    std::shared_ptr<Modules::Core::Modules::Scripts::Model::Item::IItem> GetRewardItem() const override {
        auto item = std::make_shared<PersonSkinItem>();
        item->SetId(Id());
        item->SetValue(1.0);
        return item;
    }
    static void Describe(engine::TypeBuilder<SkinRewardConfig>& t) {
        t.Name("Tests.Rewards.SkinRewardConfig").Base<Modules::Core::Modules::Scripts::Rewards::RewardConfig>();
    }
};

inline constexpr const char* kManagerGuid = "d1a00000000000000000000000000001";
inline constexpr const char* kMainTableGuid = "d1a00000000000000000000000000002";
inline constexpr const char* kExtraTableGuid = "d1a00000000000000000000000000003";
inline constexpr const char* kCoins100Guid = "d1a00000000000000000000000000010";
inline constexpr const char* kGirl1Guid = "d1a00000000000000000000000000012";
inline constexpr const char* kGirl2Guid = "d1a00000000000000000000000000014";

/// Indexes the reward fixtures into the runtime's catalogue.
inline engine::AssetCatalogue& IndexRewardFixtures(engine::Runtime& runtime) {
    Modules::Core::RegisterModulesTypes();
    engine::TypeOf<SkinRewardConfig>();
    auto& catalogue = runtime.Get<engine::AssetCatalogue>();
    catalogue.Index(POSEFIGHT_TEST_DATA "/../modules/data/rewards");
    return catalogue;
}

/// The config object of a fixture asset, loaded now; nullptr when it is not a T.
template <class T>
T* LoadConfig(engine::AssetCatalogue& catalogue, const std::string& guid) {
    const engine::AssetLocation* location = catalogue.FindByGuid(guid);
    if (!location) return nullptr;
    engine::Asset* asset = catalogue.LoadNow(*location);
    return engine::AssetTraits<T>::Cast(asset);
}

/// A resolved reference to a loaded fixture asset, as content reading makes one.
template <class T>
engine::AssetRef<T> RefTo(engine::AssetCatalogue& catalogue, const std::string& guid) {
    engine::AssetRef<T> ref;
    const engine::AssetLocation* location = catalogue.FindByGuid(guid);
    engine::Asset* asset = location ? catalogue.LoadNow(*location) : nullptr;
    static_cast<const engine::AssetRefFieldType&>(engine::FieldTypeOf<engine::AssetRef<T>>()).Set(&ref, guid, asset);
    return ref;
}

}  // namespace modules_test

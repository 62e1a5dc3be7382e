#pragma once
// Shared pieces of the shop tests: shop content written as asset files into a temporary folder and indexed, the
// project container with the player's records and the shop record bound, and a random source whose draws the
// test scripts.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/FieldType.h"
#include "engine/data/Preferences.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/time/Runtime.h"
#include "gameconfig/GameConfigTypes.h"
#include "meta/MetaTypes.h"
#include "meta/shop/model/ShopDataModel.h"
#include "meta/shop/random/RandomSource.h"
#include "modules/ModulesTestSupport.h"

namespace shop_test {

using Json = nlohmann::json;
using ShopDataModelT = Korvo::Modules::Shop::Model::DataModel;

/// Draws answered from scripted queues; an empty queue answers the lowest value. Counts every draw.
class ScriptedRandom final : public Korvo::Modules::Shop::Random::IRandomSource {
public:
    int Range(int min, int maxExclusive) override {
        ++draws;
        if (ints.empty()) return min;
        const int v = ints.front();
        ints.pop_front();
        return v;
    }
    float Value() override {
        ++draws;
        if (floats.empty()) return 0.0f;
        const float v = floats.front();
        floats.pop_front();
        return v;
    }
    std::deque<int> ints;
    std::deque<float> floats;
    int draws = 0;
};

/// Asset files of one test in a folder of their own; Guid(name) names each asset's guid.
class ContentWriter {
public:
    explicit ContentWriter(const std::filesystem::path& folder) : m_folder(folder) {}

    /// A 32-digit guid made from a small number.
    static std::string GuidOf(int n) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "5e0b%028d", n);
        return buffer;
    }

    /// Writes a config asset; returns its guid.
    std::string Config(const std::string& name, const std::string& className, Json fields) {
        const std::string guid = GuidOf(++m_count);
        Json asset = {{"guid", guid}, {"name", name}, {"type", "config"}, {"class", className}, {"fields", fields}};
        std::ofstream(m_folder / (name + ".config.json")) << asset.dump(1);
        return guid;
    }

    std::string WeaponSet(const std::string& id, const std::string& priceType = "Coins", bool isDefault = false,
                          double price = 100.0) {
        return Config(id, "WeaponSetShopItemConfig",
                      {{"PriceType", priceType}, {"IsDefault", isDefault}, {"Price", price}, {"Icon", "icn-" + id}});
    }
    std::string Skin(const std::string& id, const std::string& priceType = "Coins", bool isDefault = false,
                     double price = 100.0) {
        return Config(id, "PersonSkinShopItemConfig",
                      {{"PriceType", priceType}, {"IsDefault", isDefault}, {"Price", price}, {"Icon", "icn-" + id}});
    }
    std::string AlbumEntry(const std::string& itemGuid, int openIndex) {
        return Config("Entry" + std::to_string(m_count + 1), "Korvo.Modules.Shop.Configs.Items.AlbumItemConfig",
                      {{"m_shopItemConfig", itemGuid}, {"OpenIndex", openIndex}});
    }
    std::string Album(const std::string& name, const std::vector<std::string>& entryGuids) {
        return Config(name, "Korvo.Modules.Shop.Configs.AlbumItemsConfig", {{"m_items", entryGuids}});
    }
    /// A rewards table of one group holding `configGuids`, and the manager over it.
    std::string RewardsManager(const std::vector<std::string>& configGuids) {
        Json rows = Json::array();
        for (const std::string& guid : configGuids) rows.push_back({{"m_rewardConfig", guid}});
        const std::string table = Config("ShopRewards", "Modules.Core.Modules.Scripts.Rewards.RewardsResources",
                                         {{"m_rewardsResourcesGroups", Json::array({{{"m_rewardResourcesDatas", rows}}})}});
        return Config("RewardsResourcesManager", "Modules.Core.Modules.Scripts.Rewards.RewardsResourcesManager",
                      {{"m_rewardsResourcesPathes", {"Rewards/Shop"}}, {"m_rewardsResourcesConfigs", {table}}});
    }

private:
    std::filesystem::path m_folder;
    int m_count = 0;
};

/// The player's records and the shop record bound in the project container as the installers bind them, the
/// content of the test in the catalogue.
class ShopRig {
public:
    ShopRig(engine::Runtime& runtime) : m_runtime(runtime) {
        engine::RegisterEngineTypes();
        Modules::Core::RegisterModulesTypes();
        Configs::RegisterGameConfigTypes();
        Meta::RegisterMetaTypes();
        std::filesystem::create_directories(m_content.Path());
        runtime.Get<engine::PreferencesService>().Open(m_prefs.Path());
        engine::Container& c = Container();
        c.Bind<Korvo::Storage::IStorage>().To<Korvo::Storage::Storage>().AsSingle();
        c.BindFactory<modules_test::SaveDataCommandT, Korvo::Storage::IPersistence&>();
        c.BindFactory<modules_test::LoadDataCommandT, Korvo::Storage::IPersistence&>();
        modules_test::DataModelBase::BindData<modules_test::UserT>(c);
        modules_test::DataModelBase::BindData<modules_test::GameDataModelT>(c);
        modules_test::DataModelBase::BindData<ShopDataModelT>(c);
        c.BindInstance<Korvo::Modules::Shop::Random::IRandomSource>(&random);
        c.Start();
        User().Load();
        Game().Load();
        ShopData().Load();
    }

    const std::filesystem::path& ContentFolder() const { return m_content.Path(); }
    /// Indexes what the writer wrote so far.
    void IndexContent() { m_runtime.Get<engine::AssetCatalogue>().Index(m_content.Path()); }

    template <class T>
    T* Load(const std::string& guid) {
        auto& catalogue = m_runtime.Get<engine::AssetCatalogue>();
        const engine::AssetLocation* location = catalogue.FindByGuid(guid);
        return location ? engine::AssetTraits<T>::Cast(catalogue.LoadNow(*location)) : nullptr;
    }

    /// Injects a loaded config asset as its own class (as ShopConfig queues its policy).
    void InjectAsset(const std::string& guid) {
        auto* asset = dynamic_cast<engine::ConfigAsset*>(m_runtime.Get<engine::AssetCatalogue>().FindLoaded(guid));
        ASSERT_TRUE(asset) << guid;
        Container().Inject(asset->Object(), asset->Class());
    }

    engine::Container& Container() { return m_runtime.Get<engine::ProjectContext>().GetContainer(); }
    engine::Preferences& Prefs() { return m_runtime.Get<engine::PreferencesService>().Store(); }
    modules_test::UserT& User() { return *Container().Resolve<modules_test::UserT>(); }
    modules_test::GameDataModelT& Game() { return *Container().Resolve<modules_test::GameDataModelT>(); }
    ShopDataModelT& ShopData() { return *Container().Resolve<ShopDataModelT>(); }

    ScriptedRandom random;

private:
    engine::Runtime& m_runtime;
    modules_test::TempFolder m_prefs;
    modules_test::TempFolder m_content;

public:
    ContentWriter write{m_content.Path()};
};

}  // namespace shop_test

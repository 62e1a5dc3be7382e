#pragma once
// The look-up of rewards across the game: every registered reward resources table, by path, and the reward
// configs, icons and model addresses by reward id.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLoad.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/TypeRegistry.h"
#include "modules/rewards/ModelTemplateLoad.h"
#include "modules/rewards/RewardsResources.h"

namespace Modules::Core::Modules::Scripts::Rewards {

/// Two parallel lists filled in content: entry i of the paths belongs to entry i of the tables, and no path is
/// listed twice. Tables registered first win when two know the same id. Blank ids and ids no table knows give
/// null from every look-up.
class RewardsResourcesManager {
public:
    RewardsResourcesManager() = default;

    /// The injection method: keeps the provider used for model loads.
    void Initialize(Korvo::Modules::Core::Catalogue::Assets::AssetsProvider* assetsProvider) {
        m_assetsProvider = assetsProvider;
    }

    const std::vector<std::string>& RewardsResourcesPathes() const { return m_rewardsResourcesPathes; }
    /// An entry may be empty (skipped with a warning by the look-ups).
    const std::vector<engine::AssetRef<RewardsResources>>& RewardsResourcesConfigs() const {
        return m_rewardsResourcesConfigs;
    }

    /// Appends the path and the table, unless the path is listed already (then nothing changes).
    void AddRewardsResources(const std::string& path, engine::AssetRef<RewardsResources> resources);
    /// False when the path is not listed; else removes it and the table at its index.
    bool RemoveRewardsResources(const std::string& path);

    /// The first table's answer, in list order; nullptr when no table knows the id.
    RewardConfig* GetGiftConfig(std::string_view id) const;
    /// GetGiftConfig(id) when it is a T, else nullptr.
    template <class T>
    T* GetGiftConfig(std::string_view id) const {
        return dynamic_cast<T*>(GetGiftConfig(id));
    }
    /// Every row's config that is a T, over the tables in list order, their groups and rows in order.
    template <class T>
    std::vector<T*> GetGiftConfigs() const;
    /// The big icon of the first row with that id; nullopt for a blank or unknown id.
    std::optional<std::string> GetItemIconSprite(std::string_view id) const;
    /// The small icon of the first row with that id, or its big icon when the small one is not set.
    std::optional<std::string> GetItemSmallIconSprite(std::string_view id) const;
    /// "Models/" + id; nullopt for a blank id.
    std::optional<std::string> GetItemModelTemplatePath(std::string_view id) const;
    /// "Gifts/ui_" + ("Coins" for ids starting with "coin", else the id); nullopt for a blank id.
    std::optional<std::string> GetItemModelForUITemplatePath(std::string_view id) const;
    /// Loads the model template at the model address by address; completes with null for a blank id or a
    /// failed load.
    std::shared_ptr<ModelTemplateLoad> GetItemModelTemplate(std::string_view id) const;
    /// The same with the UI model address.
    std::shared_ptr<ModelTemplateLoad> GetItemModelForUITemplate(std::string_view id) const;

    static void Describe(engine::TypeBuilder<RewardsResourcesManager>& t);

private:
    /// The registered tables that are set, in list order; empty entries are skipped with a warning (once each).
    std::vector<const RewardsResources*> Tables() const;
    const RewardResourcesData* FindRow(std::string_view id) const;
    std::shared_ptr<ModelTemplateLoad> LoadByAddress(const std::optional<std::string>& address,
                                                     std::string_view what) const;

    std::vector<std::string> m_rewardsResourcesPathes;
    std::vector<engine::AssetRef<RewardsResources>> m_rewardsResourcesConfigs;
    Korvo::Modules::Core::Catalogue::Assets::AssetsProvider* m_assetsProvider = nullptr;
    mutable std::set<std::size_t> m_warnedEntries;
};

template <class T>
std::vector<T*> RewardsResourcesManager::GetGiftConfigs() const {
    std::vector<T*> out;
    for (const RewardsResources* table : Tables()) {
        table->VisitRows([&](const RewardResourcesData&, RewardConfig& config) {
            if (auto* typed = dynamic_cast<T*>(&config)) out.push_back(typed);
            return false;
        });
    }
    return out;
}

}  // namespace Modules::Core::Modules::Scripts::Rewards

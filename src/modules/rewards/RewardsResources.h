#pragma once
// A table of reward rows (configs with their icons) in groups, and the addresses of the rewards' models.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLoad.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/TypeRegistry.h"
#include "modules/rewards/ModelTemplateLoad.h"
#include "modules/rewards/RewardResourcesData.h"

namespace Korvo::Modules::Core::Catalogue::Assets {
class AssetsProvider;
}
namespace engine {
class Runtime;
}

namespace Modules::Core::Modules::Scripts::Rewards {

/// Where the reward models live in the catalogue, by reward id.
struct RewardModelAddresses {
    /// The address prefix of a reward's 3D model template.
    static constexpr std::string_view kModelsPrefix = "Models/";
    /// The address prefix of a reward's UI model template.
    static constexpr std::string_view kUiModelsPrefix = "Gifts/ui_";
    /// Every id that starts with this (case-sensitive) shares the coins' UI model.
    static constexpr std::string_view kCoinPrefix = "coin";
    /// The UI model name those ids share.
    static constexpr std::string_view kCoinsModel = "Coins";

    /// True for an empty id or one of white space only.
    static bool IsBlank(std::string_view id);
    /// "Models/" + id; nullopt for a blank id.
    static std::optional<std::string> ModelPath(std::string_view id);
    /// "Gifts/ui_" + ("Coins" for ids starting with "coin", else the id); nullopt for a blank id.
    static std::optional<std::string> UiModelPath(std::string_view id);
};

class RewardsResources {
public:
    /// The ending the catalogue gives the addresses of object templates. Ours addresses a template by its
    /// address alone, so the ending is empty and these addresses equal the manager's.
    static constexpr std::string_view kTemplateFileEnding = "";

    /// The injection method: keeps the provider used for model loads.
    void Initialize(Korvo::Modules::Core::Catalogue::Assets::AssetsProvider* assetsProvider) {
        m_assetsProvider = assetsProvider;
    }

    /// Groups in order; an entry may be null (skipped with a warning).
    const std::vector<std::unique_ptr<RewardsResourcesGroup>>& RewardsResourcesGroups() const {
        return m_rewardsResourcesGroups;
    }

    /// The config of the first row, over the groups and their rows in order, whose Id equals rewardName;
    /// nullptr when none does. Null groups and rows, and rows without a config, are skipped with a warning.
    RewardConfig* GetRewardConfig(std::string_view rewardName) const;
    /// The first row whose config has this Id; nullptr for a blank or unknown id.
    const RewardResourcesData* FindRow(std::string_view id) const;
    /// The big icon of the id's row; nullopt for a blank or unknown id.
    std::optional<std::string> GetItemIconSprite(std::string_view id) const;
    /// The small icon of the id's row, or its big icon when the small one is not set.
    std::optional<std::string> GetItemSmallIconSprite(std::string_view id) const;
    /// "Models/" + id + kTemplateFileEnding; nullopt for a blank id.
    std::optional<std::string> GetItemModelTemplatePath(std::string_view id) const;
    /// "Gifts/ui_" + ("Coins" or the id) + kTemplateFileEnding; nullopt for a blank id.
    std::optional<std::string> GetItemModelForUITemplatePath(std::string_view id) const;
    /// The model template at GetItemModelTemplatePath(id); completes with null for a blank id, a failed load,
    /// or (with an error in the log) when there is no provider. Without an injected provider it takes the
    /// project container's and keeps it.
    std::shared_ptr<ModelTemplateLoad> GetItemModelTemplate(std::string_view id) const;
    /// Starts the load of the UI model and hands back its handle at once; nullptr for a blank id or without a
    /// provider.
    std::shared_ptr<engine::AssetLoad<engine::TemplateAsset>> GetItemModelForUITemplate(std::string_view id) const;

    /// Calls `visit` with every row that has a config, over the groups and their rows in order, until it
    /// returns true. Null groups and rows, and rows without a config, are skipped with a warning (once each).
    void VisitRows(const std::function<bool(const RewardResourcesData& row, RewardConfig& config)>& visit) const;

    static void Describe(engine::TypeBuilder<RewardsResources>& t);

private:
    void WarnOnce(const std::string& text) const;
    void OnAssetRead(const engine::Asset& asset);

    std::vector<std::unique_ptr<RewardsResourcesGroup>> m_rewardsResourcesGroups;
    // Injected, or taken from the project container on the first model load that finds none.
    mutable Korvo::Modules::Core::Catalogue::Assets::AssetsProvider* m_assetsProvider = nullptr;
    engine::Runtime* m_runtime = nullptr;  // the runtime of the catalogue that read this table; null when made in code
    mutable std::set<std::string> m_warned;
};

}  // namespace Modules::Core::Modules::Scripts::Rewards

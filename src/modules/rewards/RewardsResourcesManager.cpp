/*
 * Searches the registered tables by reward id and loads reward models by address. Config and icon
 * look-ups go through Tables, which drops unset entries, then ask each table in turn, so list
 * order decides between duplicates. Model look-ups skip the tables and go through LoadByAddress.
 * Adding and removing must change both parallel lists together, because the index is the only link
 * between a path and its table.
 */
#include "modules/rewards/RewardsResourcesManager.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/catalogue/AssetsProvider.h"

namespace Modules::Core::Modules::Scripts::Rewards {

void RewardsResourcesManager::Describe(engine::TypeBuilder<RewardsResourcesManager>& t) {
    t.Name("Modules.Core.Modules.Scripts.Rewards.RewardsResourcesManager");
    t.Field("m_rewardsResourcesPathes", &RewardsResourcesManager::m_rewardsResourcesPathes);
    t.Field("m_rewardsResourcesConfigs", &RewardsResourcesManager::m_rewardsResourcesConfigs);
    t.InjectOptional(&RewardsResourcesManager::m_assetsProvider);
}

void RewardsResourcesManager::AddRewardsResources(const std::string& path,
                                                  engine::AssetRef<RewardsResources> resources) {
    // Only the path is compared. The same table under a second path is accepted, while a new table
    // under a known path is dropped; to replace one, remove the path first.
    if (std::find(m_rewardsResourcesPathes.begin(), m_rewardsResourcesPathes.end(), path) !=
        m_rewardsResourcesPathes.end())
        return;
    m_rewardsResourcesPathes.push_back(path);
    m_rewardsResourcesConfigs.push_back(std::move(resources));
}

bool RewardsResourcesManager::RemoveRewardsResources(const std::string& path) {
    auto it = std::find(m_rewardsResourcesPathes.begin(), m_rewardsResourcesPathes.end(), path);
    if (it == m_rewardsResourcesPathes.end()) return false;
    // Taken before the erase, which invalidates the iterator. With paths a, b, c, removing b gives
    // index 1, and erasing entry 1 from both lists keeps c paired with its table.
    const auto index = static_cast<std::size_t>(it - m_rewardsResourcesPathes.begin());
    m_rewardsResourcesPathes.erase(it);
    // The lists are separate content fields and may differ in length, so a path may have no table
    // at its index.
    if (index < m_rewardsResourcesConfigs.size())
        m_rewardsResourcesConfigs.erase(m_rewardsResourcesConfigs.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

// The list is rebuilt on every call, so tables added or removed since the last look-up count at
// once.
std::vector<const RewardsResources*> RewardsResourcesManager::Tables() const {
    std::vector<const RewardsResources*> tables;
    for (std::size_t i = 0; i < m_rewardsResourcesConfigs.size(); ++i) {
        if (const RewardsResources* table = m_rewardsResourcesConfigs[i].Get()) {
            tables.push_back(table);
        } else if (m_warnedEntries.insert(i).second) {
            engine::log::Warning(engine::Format(
                "RewardsResourcesManager: entry {0} of the tables ('{1}') is empty; it is skipped.", i,
                i < m_rewardsResourcesPathes.size() ? m_rewardsResourcesPathes[i] : std::string()));
        }
    }
    return tables;
}

RewardConfig* RewardsResourcesManager::GetGiftConfig(std::string_view id) const {
    for (const RewardsResources* table : Tables())
        if (RewardConfig* config = table->GetRewardConfig(id)) return config;
    return nullptr;
}

const RewardResourcesData* RewardsResourcesManager::FindRow(std::string_view id) const {
    if (RewardModelAddresses::IsBlank(id)) return nullptr;
    for (const RewardsResources* table : Tables())
        if (const RewardResourcesData* row = table->FindRow(id)) return row;
    return nullptr;
}

std::optional<std::string> RewardsResourcesManager::GetItemIconSprite(std::string_view id) const {
    const RewardResourcesData* row = FindRow(id);
    if (!row) return std::nullopt;
    return row->RewardIconSprite();
}

std::optional<std::string> RewardsResourcesManager::GetItemSmallIconSprite(std::string_view id) const {
    const RewardResourcesData* row = FindRow(id);
    if (!row) return std::nullopt;
    // The fallback stays in the row FindRow chose, so a later table's small icon for the same id
    // is not used.
    return row->RewardSmallIconSprite().empty() ? row->RewardIconSprite() : row->RewardSmallIconSprite();
}

std::optional<std::string> RewardsResourcesManager::GetItemModelTemplatePath(std::string_view id) const {
    return RewardModelAddresses::ModelPath(id);
}

std::optional<std::string> RewardsResourcesManager::GetItemModelForUITemplatePath(std::string_view id) const {
    return RewardModelAddresses::UiModelPath(id);
}

std::shared_ptr<ModelTemplateLoad> RewardsResourcesManager::LoadByAddress(const std::optional<std::string>& address,
                                                                          std::string_view what) const {
    if (!address) return ModelTemplateLoad::None();
    // No container is asked here: without a provider the caller gets an already completed
    // operation with a null Result. The return above for a missing address is what makes *address
    // valid in the message and in the load.
    if (!m_assetsProvider) {
        engine::log::Error("RewardsResourcesManager: " + std::string(what) + "(" + *address +
                           "): no AssetsProvider was injected; no model is loaded.");
        return ModelTemplateLoad::None();
    }
    return ModelTemplateLoad::Follow(m_assetsProvider->LoadByName<engine::TemplateAsset>(*address));
}

std::shared_ptr<ModelTemplateLoad> RewardsResourcesManager::GetItemModelTemplate(std::string_view id) const {
    return LoadByAddress(GetItemModelTemplatePath(id), "GetItemModelTemplate");
}

std::shared_ptr<ModelTemplateLoad> RewardsResourcesManager::GetItemModelForUITemplate(std::string_view id) const {
    return LoadByAddress(GetItemModelForUITemplatePath(id), "GetItemModelForUITemplate");
}

}  // namespace Modules::Core::Modules::Scripts::Rewards

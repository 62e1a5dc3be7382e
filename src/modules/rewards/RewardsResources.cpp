/*
 * Answers look-ups by reward id in one table and builds the catalogue addresses of reward models.
 * Config and icon look-ups run through VisitRows, which fixes the order and skips incomplete rows,
 * so the first match wins. Model look-ups do not consult the rows: the address comes from the id
 * alone, and the provider loads it. The look-ups are const, yet they can change the mutable set of
 * given warnings and the kept provider.
 */
#include "modules/rewards/RewardsResources.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/time/Runtime.h"
#include "framework/catalogue/AssetsProvider.h"

namespace Modules::Core::Modules::Scripts::Rewards {

// all_of is true for an empty range, so an empty id counts as blank. The lambda takes unsigned
// char because isspace is undefined for most negative values.
bool RewardModelAddresses::IsBlank(std::string_view id) {
    return std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::optional<std::string> RewardModelAddresses::ModelPath(std::string_view id) {
    if (IsBlank(id)) return std::nullopt;
    return std::string(kModelsPrefix) + std::string(id);
}

std::optional<std::string> RewardModelAddresses::UiModelPath(std::string_view id) {
    if (IsBlank(id)) return std::nullopt;
    // substr clamps its length, so an id shorter than the prefix is compared whole and does not
    // match. "coin_100" gives "Gifts/ui_Coins" and "sword" gives "Gifts/ui_sword"; "Coins" fails
    // the case-sensitive test but reaches "Gifts/ui_Coins" through its own text.
    const std::string_view model = id.substr(0, kCoinPrefix.size()) == kCoinPrefix ? kCoinsModel : id;
    return std::string(kUiModelsPrefix) + std::string(model);
}

void RewardsResources::Describe(engine::TypeBuilder<RewardsResources>& t) {
    t.Name("Modules.Core.Modules.Scripts.Rewards.RewardsResources");
    t.Field("m_rewardsResourcesGroups", &RewardsResources::m_rewardsResourcesGroups);
    t.InjectOptional(&RewardsResources::m_assetsProvider);
    t.OnAssetRead(&RewardsResources::OnAssetRead);
}

// Keeps the way to the project container, which GetItemModelTemplate falls back on when it holds
// no provider.
void RewardsResources::OnAssetRead(const engine::Asset& asset) { m_runtime = &asset.Catalogue().Rt(); }

void RewardsResources::WarnOnce(const std::string& text) const {
    // insert reports whether the text was new. The texts carry group and row indexes, so each
    // skipped place warns once per table object, however often the rows are walked.
    if (m_warned.insert(text).second) engine::log::Warning(text);
}

void RewardsResources::VisitRows(
    const std::function<bool(const RewardResourcesData& row, RewardConfig& config)>& visit) const {
    for (std::size_t g = 0; g < m_rewardsResourcesGroups.size(); ++g) {
        const RewardsResourcesGroup* group = m_rewardsResourcesGroups[g].get();
        if (!group) {
            WarnOnce(engine::Format("RewardsResources: group {0} is empty; it is skipped.", g));
            continue;
        }
        const auto& rows = group->RewardResourcesDatas();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const RewardResourcesData* row = rows[r].get();
            if (!row) {
                WarnOnce(engine::Format("RewardsResources: row {1} of group {0} is empty; it is skipped.", g, r));
                continue;
            }
            RewardConfig* config = row->GetRewardConfig();
            if (!config) {
                WarnOnce(engine::Format("RewardsResources: row {1} of group {0} has no reward config; it is skipped.",
                                        g, r));
                continue;
            }
            // True from the visitor ends both loops, which is how the look-ups stop at the first
            // match.
            if (visit(*row, *config)) return;
        }
    }
}

RewardConfig* RewardsResources::GetRewardConfig(std::string_view rewardName) const {
    RewardConfig* found = nullptr;
    VisitRows([&](const RewardResourcesData&, RewardConfig& config) {
        if (config.Id() != rewardName) return false;
        found = &config;
        return true;
    });
    return found;
}

const RewardResourcesData* RewardsResources::FindRow(std::string_view id) const {
    // A blank id returns before any row is visited, so it cannot match a config whose id is empty.
    if (RewardModelAddresses::IsBlank(id)) return nullptr;
    const RewardResourcesData* found = nullptr;
    VisitRows([&](const RewardResourcesData& row, RewardConfig& config) {
        if (config.Id() != id) return false;
        found = &row;
        return true;
    });
    return found;
}

std::optional<std::string> RewardsResources::GetItemIconSprite(std::string_view id) const {
    const RewardResourcesData* row = FindRow(id);
    if (!row) return std::nullopt;
    return row->RewardIconSprite();
}

std::optional<std::string> RewardsResources::GetItemSmallIconSprite(std::string_view id) const {
    const RewardResourcesData* row = FindRow(id);
    if (!row) return std::nullopt;
    // The fallback stays within the same row. If both names are empty the result is an empty
    // string, not nullopt.
    return row->RewardSmallIconSprite().empty() ? row->RewardIconSprite() : row->RewardSmallIconSprite();
}

std::optional<std::string> RewardsResources::GetItemModelTemplatePath(std::string_view id) const {
    auto path = RewardModelAddresses::ModelPath(id);
    if (path) *path += kTemplateFileEnding;
    return path;
}

std::optional<std::string> RewardsResources::GetItemModelForUITemplatePath(std::string_view id) const {
    auto path = RewardModelAddresses::UiModelPath(id);
    if (path) *path += kTemplateFileEnding;
    return path;
}

std::shared_ptr<ModelTemplateLoad> RewardsResources::GetItemModelTemplate(std::string_view id) const {
    const auto path = GetItemModelTemplatePath(id);
    if (!path) return ModelTemplateLoad::None();
    // A provider found here is stored and reused, while a failed attempt is repeated on the next
    // call. A table made in code has no runtime and skips this step.
    if (!m_assetsProvider && m_runtime)
        m_assetsProvider = m_runtime->Get<engine::ProjectContext>().GetContainer().TryResolve<
            Korvo::Modules::Core::Catalogue::Assets::AssetsProvider>();
    if (!m_assetsProvider) {
        engine::log::Error("RewardsResources: GetItemModelTemplate(" + std::string(id) +
                           "): no AssetsProvider was injected or bound in the project container; no model is loaded.");
        return ModelTemplateLoad::None();
    }
    return ModelTemplateLoad::Follow(m_assetsProvider->LoadByName<engine::TemplateAsset>(*path));
}

std::shared_ptr<engine::AssetLoad<engine::TemplateAsset>> RewardsResources::GetItemModelForUITemplate(
    std::string_view id) const {
    const auto path = GetItemModelForUITemplatePath(id);
    if (!path) return nullptr;
    // Uses only a provider already held, whether injected or kept by an earlier
    // GetItemModelTemplate call; the container is not asked here.
    if (!m_assetsProvider) {
        engine::log::Error("RewardsResources: GetItemModelForUITemplate(" + std::string(id) +
                           "): no AssetsProvider was injected; no model is loaded.");
        return nullptr;
    }
    return m_assetsProvider->LoadByName<engine::TemplateAsset>(*path);
}

}  // namespace Modules::Core::Modules::Scripts::Rewards

/*
 * Finds the coin multiplier for a level in two stages: an item configured for exactly that level
 * wins, and above the highest configured level a periodic check decides whether a random item is
 * used. Both public overloads share Multiplier and differ only in how they draw the random index.
 */
#include "gamecore/results/LevelMultipliersConfig.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/time/Runtime.h"

namespace Korvo::ResultScreen::Configs {

void LevelMultipliersConfig::LevelMultipliersItem::Describe(engine::TypeBuilder<LevelMultipliersItem>& t) {
    t.Name("Korvo.ResultScreen.Configs.LevelMultipliersConfig.LevelMultipliersItem");
    t.Field("level", &LevelMultipliersItem::m_level);
    t.Field("multipliers", &LevelMultipliersItem::m_multipliers);
}

void LevelMultipliersConfig::Describe(engine::TypeBuilder<LevelMultipliersConfig>& t) {
    t.Name("Korvo.ResultScreen.Configs.LevelMultipliersConfig").Base<Korvo::Core::RemoteConfigs::RemoteConfig>();
    t.Field("m_levelMultipliersItems", &LevelMultipliersConfig::m_levelMultipliersItems)
        .RemoteKey("levels_multipliers_config_list");
    t.Field("m_showMultiplierEachLevel", &LevelMultipliersConfig::m_showMultiplierEachLevel)
        .RemoteKey("show_multiplier_each_level");
    t.InjectOptional(&LevelMultipliersConfig::m_runtime);
}

namespace {
using Item = LevelMultipliersConfig::LevelMultipliersItem;

// The try index is clamped into the list: with {5, 3, 2}, try 1 gives 3 and try 7 stays at 2. An
// empty list gives 1.
int FromItem(const Item& item, int tryIndex) {
    if (item.m_multipliers.empty()) return 1;
    const auto last = static_cast<int>(item.m_multipliers.size()) - 1;
    return item.m_multipliers[static_cast<std::size_t>(std::clamp(tryIndex, 0, last))];
}
}  // namespace

int LevelMultipliersConfig::GetLevelMultiplier(int level, int tryIndex, engine::Random& random) const {
    return Multiplier(level, tryIndex, [&random](int count) { return random.Range(0, count); });
}

int LevelMultipliersConfig::GetLevelMultiplier(int level, int tryIndex) const {
    // Runs only when a random item is needed, so a configured level works without a runtime and
    // logs nothing.
    return Multiplier(level, tryIndex, [this, level](int count) {
        if (m_runtime) return m_runtime->Rng().Range(0, count);
        engine::log::Error("ERROR: LevelMultipliersConfig: GetLevelMultiplier(level = " + std::to_string(level) +
                           ") no random generator was injected; no multiplier is offered.");
        return -1;
    });
}

int LevelMultipliersConfig::Multiplier(int level, int tryIndex, const std::function<int(int)>& pick) const {
    if (m_levelMultipliersItems.empty()) return 1;
    const Item* own = nullptr;
    int max = m_levelMultipliersItems.front().m_level;
    for (const Item& item : m_levelMultipliersItems) {
        // With duplicate levels the first item in the list wins.
        if (!own && item.m_level == level) own = &item;
        max = std::max(max, item.m_level);
    }
    if (own) return FromItem(*own, tryIndex);
    if (level < max) return 1;
    // Here level is above max. With max 9 and a period of 3, level 10 gives 2 % 3 and no offer,
    // while level 11 gives 3 % 3 = 0 and draws.
    if ((level - max + 1) % ShowMultiplierEachLevel() != 0) return 1;
    const int index = pick(static_cast<int>(m_levelMultipliersItems.size()));
    if (index < 0) return 1;
    return FromItem(m_levelMultipliersItems[static_cast<std::size_t>(index)], tryIndex);
}

}  // namespace Korvo::ResultScreen::Configs

/*
 * Finds the level entry for a level index and holds the built-in rule for indexes past the end of
 * the list. GetLevelConfig tries the list first, then the optional repeat policy, then its own
 * GetRepeatLevel. BuildPool and FirstEntryOrEmpty are shared with the repeat policies. Entries are
 * handed out by reference or pointer into Levels, so they hold only while that vector is
 * unchanged.
 */
#include "gamecore/config/LevelsConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/JsonFields.h"
#include "engine/di/Container.h"
#include "gamecore/config/RepeatLevelsConfig.h"

namespace Korvo::GameCore::Configs {

// ToJson writes entries through this description, so these names are also the keys of its output.
void LevelsConfig::LevelConfig::Describe(engine::TypeBuilder<LevelConfig>& t) {
    t.Name("Korvo.GameCore.Configs.LevelsConfig.LevelConfig");
    t.Field("level_id", &LevelConfig::LevelId);
    t.Field("repeat_level", &LevelConfig::RepeatLevel);
    t.Field("sublevel_ids", &LevelConfig::SubLevels);
}

void LevelsConfig::Describe(engine::TypeBuilder<LevelsConfig>& t) {
    t.Name("Korvo.GameCore.Configs.LevelsConfig").Base<Korvo::Core::RemoteConfigs::RemoteConfig>();
    t.Field("m_repeatLevelsConfig", &LevelsConfig::m_repeatLevelsConfig);
    t.Field("Levels", &LevelsConfig::Levels).RemoteKey("levels_config_list");
    t.Inject(&LevelsConfig::m_container);
    t.Init(&LevelsConfig::Init);
}

std::vector<const LevelEntry*> BuildPool(const std::vector<LevelEntry>& levels) {
    std::vector<const LevelEntry*> pool;
    for (const LevelEntry& entry : levels)
        if (entry.RepeatLevel) pool.push_back(&entry);
    return pool;
}

const LevelEntry& FirstEntryOrEmpty(const std::vector<LevelEntry>& levels, const char* who) {
    // Static because the caller receives a reference that must outlive this call.
    static const LevelEntry kEmpty;
    if (levels.empty()) {
        engine::log::Error(std::string(who) + ": the level list is empty; there is no level to play.");
        return kEmpty;
    }
    return levels.front();
}

// The policy is injected with its asset's own class, not the abstract type of the reference:
// RepeatLevelsConfig describes no injected members, while derived policies add theirs, such as
// m_runtime or m_prefs.
void LevelsConfig::Init() {
    // An init method runs only once every required member is in: the container is there.
    if (const auto* asset = dynamic_cast<const engine::ConfigAsset*>(m_repeatLevelsConfig.GetAsset()))
        if (m_repeatLevelsConfig.Get()) m_container->Inject(asset->Object(), asset->Class());
}

bool LevelsConfig::TryGetLevelConfig(const LevelConfig*& levelConfig, int index) const {
    // On false, levelConfig is left untouched, so callers must check the result before using it.
    if (index < 0 || index >= static_cast<int>(Levels.size())) return false;
    levelConfig = &Levels[static_cast<std::size_t>(index)];
    return true;
}

const LevelEntry& LevelsConfig::GetLevelConfig(int levelIndex) const {
    if (levelIndex < 0) {
        // Saved progress can hold anything; the modulo of the repeat rules must never see a negative index.
        engine::log::Error("LevelsConfig: level index " + std::to_string(levelIndex) + " is negative; level 0 is used.");
        levelIndex = 0;
    }
    const LevelConfig* entry = nullptr;
    if (TryGetLevelConfig(entry, levelIndex)) return *entry;
    if (const RepeatLevelsConfig* policy = m_repeatLevelsConfig.Get()) return policy->GetRepeatLevel(levelIndex, Levels);
    return GetRepeatLevel(levelIndex);
}

const LevelEntry& LevelsConfig::GetRepeatLevel(int level) const {
    const std::vector<const LevelEntry*> pool = BuildPool(Levels);
    if (pool.empty()) {
        if (!Levels.empty())
            engine::log::Warning("LevelsConfig: no level may be repeated (every RepeatLevel is off); the first level is "
                                 "played again.");
        return FirstEntryOrEmpty(Levels, "LevelsConfig");
    }
    const int size = static_cast<int>(pool.size());
    // With 5 levels and a pool of 3, level 7 gives (7 - 5) % 3 = 2. Adding size and taking the
    // remainder again covers a level below the list count: level 3 gives -2, then 1, where a plain
    // % would leave a negative index.
    const int index = ((level - static_cast<int>(Levels.size())) % size + size) % size;
    return *pool[static_cast<std::size_t>(index)];
}

void LevelsConfig::ToJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const LevelConfig& entry : Levels) list.push_back(engine::data::WriteObject(engine::TypeOf<LevelConfig>(), &entry));
    engine::log::Info(list.dump());
}

}  // namespace Korvo::GameCore::Configs

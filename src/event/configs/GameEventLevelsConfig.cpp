/*
 * Turns an event level index into a level entry. GetLevelConfig tries the list, then the repeat
 * policy, then the built-in pick in GetRepeatLevel. Entries taken from Levels are handed out as
 * pointers into that list, so they must not be kept across a change to it.
 */
#include "event/configs/GameEventLevelsConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/JsonFields.h"
#include "engine/di/Container.h"
#include "gamecore/config/RepeatLevelsConfig.h"

namespace Korvo::Modules::GameEvent::Configs {

void GameEventLevelsConfig::Describe(engine::TypeBuilder<GameEventLevelsConfig>& t) {
    t.Name("Korvo.Modules.GameEvent.Configs.GameEventLevelsConfig").Base<Korvo::Core::RemoteConfigs::RemoteConfig>();
    t.Field("m_repeatLevelsConfig", &GameEventLevelsConfig::m_repeatLevelsConfig);
    t.Field("Levels", &GameEventLevelsConfig::Levels).RemoteKey("ge_levels_config_list");
    t.Inject(&GameEventLevelsConfig::m_container);
    t.Init(&GameEventLevelsConfig::Init);
}

void GameEventLevelsConfig::Init() {
    // The policy is a separate asset, so it needs its own injection. Only a reference that is a
    // ConfigAsset and yields a policy is injected; without one, Init does nothing.
    if (const auto* asset = dynamic_cast<const engine::ConfigAsset*>(m_repeatLevelsConfig.GetAsset()))
        if (m_repeatLevelsConfig.Get()) m_container->Inject(asset->Object(), asset->Class());
}

// On false, config is left untouched, so callers should set it beforehand.
bool GameEventLevelsConfig::TryGetLevelConfig(const LevelConfig*& config, int index) const {
    if (index < 0 || index >= static_cast<int>(Levels.size())) return false;
    config = &Levels[static_cast<std::size_t>(index)];
    return true;
}

const GameEventLevelsConfig::LevelConfig* GameEventLevelsConfig::GetLevelConfig(int levelIndex) const {
    if (levelIndex < 0) {
        // The index comes from saved progress, which may hold anything.
        engine::log::Error(engine::Format("GameEventLevelsConfig: GetLevelConfig: levelIndex({0}) is negative; there is "
                                          "no such event level.", levelIndex));
        return nullptr;
    }
    const LevelConfig* entry = nullptr;
    if (TryGetLevelConfig(entry, levelIndex)) return entry;
    // The policy gets the full index, not the distance past the end of the list.
    if (const auto* policy = m_repeatLevelsConfig.Get()) return &policy->GetRepeatLevel(levelIndex, Levels);
    return GetRepeatLevel(levelIndex);
}

const GameEventLevelsConfig::LevelConfig* GameEventLevelsConfig::GetRepeatLevel(int level) const {
    if (level < 0) {
        engine::log::Error(engine::Format("GameEventLevelsConfig: GetRepeatLevel: level({0}) is negative; there is no "
                                          "such event level.", level));
        return nullptr;
    }
    // The pool is rebuilt on each call, so it follows changes to Levels. An empty list also ends
    // in the error below.
    const std::vector<const LevelConfig*> pool = Korvo::GameCore::Configs::BuildPool(Levels);
    if (pool.empty()) {
        engine::log::Error(engine::Format("GameEventLevelsConfig: GetRepeatLevel: no event level may be repeated (none of "
                                          "the {0} has RepeatLevel set); there is no level for index {1}.",
                                          Levels.size(), level));
        return nullptr;
    }
    const int size = static_cast<int>(pool.size());
    // With 10 levels and 3 repeatable ones, index 10 picks pool entry 0, 11 picks 1 and 13 picks 0
    // again. Adding size covers a direct call with an index inside the list: level 5 gives -5 % 3
    // = -2, then 1.
    const int index = ((level - static_cast<int>(Levels.size())) % size + size) % size;
    return pool[static_cast<std::size_t>(index)];
}

// Writes each entry through its type description, so the keys are the described field names.
void GameEventLevelsConfig::ToJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const LevelConfig& entry : Levels) list.push_back(engine::data::WriteObject(engine::TypeOf<LevelConfig>(), &entry));
    engine::log::Info(list.dump());
}

}  // namespace Korvo::Modules::GameEvent::Configs

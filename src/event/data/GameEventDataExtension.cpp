/*
 * Answers two questions from the saved progress and the configuration together: which sub-level to
 * show, and which window is current. Neither method changes the record.
 */
#include "event/data/GameEventDataExtension.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "event/configs/GameEventLevelsConfig.h"
#include "event/data/GameEventDataModel.h"

namespace Korvo::Modules::GameEvent::Data {

std::string GameEventDataExtension::GetTargetLevelId(const GameEventDataModel& model,
                                                     const Configs::GameEventConfig& config) {
    const GameEventData* data = model.Data();
    const Configs::GameEventLevelsConfig* levels = config.LevelsConfig();
    if (!data || !levels) {
        // When both are absent, the message names the record.
        engine::log::Error(std::string("GameEventDataExtension -> GetTargetLevelId: ") +
                           (data ? "GameEventConfig names no level list" : "the event record is not loaded") +
                           "; there is no sub-level to show.");
        return {};
    }
    const int levelIndex = data->CurrentLevelIndex().Value();
    const int subLevel = data->CurrentSubLevel().Value();
    const Configs::GameEventLevelsConfig::LevelConfig* entry = levels->GetLevelConfig(levelIndex);
    if (!entry) {
        engine::log::Error(engine::Format("GameEventDataExtension -> GetTargetLevelId: there is no event level for "
                                          "levelIndex({0}); there is no sub-level to show.", levelIndex));
        return {};
    }
    const int count = static_cast<int>(entry->SubLevels.size());
    // The saved sub-level may not fit the configured level, for example after the level list
    // changed, so it is checked before use.
    if (subLevel >= 0 && subLevel < count) return entry->SubLevels[static_cast<std::size_t>(subLevel)];
    engine::log::Error(engine::Format("Can't start levelIndex({0}) with subLevelIndex({1}), because total sublevels {2}",
                                      levelIndex, subLevel, count));
    // With 3 sub-levels, a saved index of 3 logs the error and falls back to the first. A level
    // with no sub-levels gives an empty id.
    return count > 0 ? entry->SubLevels.front() : std::string();
}

const Configs::TimeGameEvent* GameEventDataExtension::GetCurrentTimeGameEvent(const GameEventData& data,
                                                                              const Configs::GameEventConfig& config) {
    const auto& completed = data.CompletedGameEventNames;
    // Windows are matched by name in configured order: with A, B, C configured and A, C completed,
    // B is current. Windows sharing a name count as completed together. The result points into the
    // config's list and is valid only while that list is unchanged.
    for (const Configs::TimeGameEvent& window : config.TimeGameEvents)
        if (std::find(completed.begin(), completed.end(), window.Name) == completed.end()) return &window;
    return nullptr;
}

}  // namespace Korvo::Modules::GameEvent::Data

/*
 * Turns the player's saved position into the id of the sub-level to play. GetTargetLevelId reads
 * the level and sub-level indexes from the profile and looks them up in the level list; when the
 * level entry is empty it turns to GetFirstLevelId, which scans the whole list. Neither method
 * keeps state, so a result holds only for the indexes at the time of the call.
 */
#include "gamecore/config/UserExtension.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/config/LevelsConfig.h"
#include "modules/model/user/User.h"

namespace Korvo::GameCore::Extensions {

std::string UserExtension::GetTargetLevelId(const User& user, const Model::GameCoreConfig& gameCoreConfig) {
    const Configs::LevelsConfig* levels = gameCoreConfig.LevelsConfig();
    const auto* profile = user.Data();
    if (!levels || !profile) {
        // When both are missing, the message names the level list, since only a present list lets
        // the profile be blamed.
        engine::log::Error(std::string("UserExtension: ") + (levels ? "the player's profile is not loaded"
                                                                    : "GameCoreConfig names no level list") +
                           "; there is no sub-level to show.");
        return {};
    }
    const int levelIndex = profile->CurrentLevelIndex().Value();
    const int subLevel = profile->CurrentSubLevel().Value();
    const Configs::LevelEntry& entry = levels->GetLevelConfig(levelIndex);
    if (entry.SubLevels.empty()) {
        const std::string first = GetFirstLevelId(gameCoreConfig);
        engine::log::Warning(engine::Format("UserExtension: the level entry of levelIndex({0}) has no sub-levels; the "
                                            "first sub-level of the list ('{1}') is used.", levelIndex, first));
        if (first.empty()) engine::log::Error("UserExtension: the level list holds no sub-level at all.");
        return first;
    }
    // The count becomes an int so that a negative index compares correctly. With 3 sub-levels,
    // index 2 gives the last one, while 3 or -1 logs the error and gives the first.
    const int count = static_cast<int>(entry.SubLevels.size());
    if (subLevel >= 0 && subLevel < count) return entry.SubLevels[static_cast<std::size_t>(subLevel)];
    engine::log::Error(engine::Format("Can't start levelIndex({0}) with subLevelIndex({1}), because total sublevels {2}",
                                      levelIndex, subLevel, count));
    return entry.SubLevels.front();
}

// Entries without sub-levels are passed over, so the result can come from a later entry than the
// first.
std::string UserExtension::GetFirstLevelId(const Model::GameCoreConfig& gameCoreConfig) {
    if (const Configs::LevelsConfig* levels = gameCoreConfig.LevelsConfig())
        for (const Configs::LevelEntry& entry : levels->Levels)
            if (!entry.SubLevels.empty()) return entry.SubLevels.front();
    return {};
}

}  // namespace Korvo::GameCore::Extensions

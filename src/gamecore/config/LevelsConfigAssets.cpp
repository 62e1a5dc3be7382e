/*
 * Resolves a sub-level id to its name entry or its content reference by a linear, first-match
 * search in LevelInfos, whose index is then used in the parallel Levels list, so reordering one
 * list without the other pairs ids with the wrong content.
 */
#include "gamecore/config/LevelsConfigAssets.h"

namespace Korvo::GameCore::Configs {

void LevelsConfigAssets::LevelInfo::Describe(engine::TypeBuilder<LevelInfo>& t) {
    t.Name("Korvo.GameCore.Configs.LevelsConfigAssets.LevelInfo");
    t.Field("Name", &LevelInfo::Name);
    t.Field("NeedInstantiate", &LevelInfo::NeedInstantiate);
}

void LevelsConfigAssets::Describe(engine::TypeBuilder<LevelsConfigAssets>& t) {
    t.Name("Korvo.GameCore.Configs.LevelsConfigAssets");
    t.Field("Levels", &LevelsConfigAssets::Levels);
    t.Field("LevelInfos", &LevelsConfigAssets::LevelInfos);
}

int LevelsConfigAssets::IndexOf(std::string_view levelId) const {
    for (std::size_t i = 0; i < LevelInfos.size(); ++i)
        if (LevelInfos[i].Name == levelId) return static_cast<int>(i);
    return -1;
}

const LevelsConfigAssets::LevelInfo* LevelsConfigAssets::GetLevelInfo(std::string_view levelId) const {
    const int index = IndexOf(levelId);
    return index < 0 ? nullptr : &LevelInfos[static_cast<std::size_t>(index)];
}

const engine::AssetRef<engine::Asset>* LevelsConfigAssets::GetLevel(std::string_view levelId) const {
    const int index = IndexOf(levelId);
    // The index comes from LevelInfos, so it needs its own check against Levels: with 4 infos and
    // 3 levels, the id at index 3 is known but yields null.
    if (index < 0 || index >= static_cast<int>(Levels.size())) return nullptr;
    return &Levels[static_cast<std::size_t>(index)];
}

}  // namespace Korvo::GameCore::Configs

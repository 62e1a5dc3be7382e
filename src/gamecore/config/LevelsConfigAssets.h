#pragma once
// The level content table: parallel lists of catalogue references and their names (the sub-level ids).
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/TypeRegistry.h"

namespace Korvo::GameCore::Configs {

class LevelsConfigAssets {
public:
    /// Describes the element of Levels at the same index.
    struct LevelInfo {
        std::string Name;              ///< the sub-level id
        bool NeedInstantiate = false;  ///< not read: the loader goes by the kind of the loaded asset

        static void Describe(engine::TypeBuilder<LevelInfo>& t);
    };

    virtual ~LevelsConfigAssets() = default;

    /// Index of the first LevelInfos element named `levelId` (whole-string comparison); -1 when none.
    int IndexOf(std::string_view levelId) const;
    /// That element; null when no element has the name.
    const LevelInfo* GetLevelInfo(std::string_view levelId) const;
    /// The Levels element at that index; null when the id is unknown or Levels is shorter than LevelInfos.
    const engine::AssetRef<engine::Asset>* GetLevel(std::string_view levelId) const;

    static void Describe(engine::TypeBuilder<LevelsConfigAssets>& t);

    std::vector<engine::AssetRef<engine::Asset>> Levels;
    std::vector<LevelInfo> LevelInfos;
};

}  // namespace Korvo::GameCore::Configs

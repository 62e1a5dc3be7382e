#pragma once
// The level list: a level index maps to a level entry, an ordered list of sub-level ids; past the end of the list
// a repeat policy (or the built-in rule) picks the entry played again, so the game never runs out of levels.
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/TypeRegistry.h"
#include "framework/remote/RemoteConfig.h"

namespace engine {
class Container;
}

namespace Korvo::GameCore::Configs {

class RepeatLevelsConfig;

class LevelsConfig : public Korvo::Core::RemoteConfigs::RemoteConfig {
public:
    /// One level: its name and its sub-level ids. Content and the remote JSON both write the members as
    /// "level_id", "repeat_level" and "sublevel_ids".
    struct LevelConfig {
        std::string LevelId;              ///< the entry's name; only the queue policy reads it
        bool RepeatLevel = true;          ///< may be played again after the end of the list
        std::vector<std::string> SubLevels;  ///< sub-level ids in play order (names in LevelsConfigAssets)

        static void Describe(engine::TypeBuilder<LevelConfig>& t);
    };

    virtual ~LevelsConfig() = default;

    /// The entry of a level index: the list element inside the list, past its end the repeat policy's pick (or
    /// the built-in rule's). An empty pool gives the first element, an empty list an entry without sub-levels,
    /// each with a line in the log; a negative index reads as 0.
    virtual const LevelConfig& GetLevelConfig(int levelIndex) const;
    /// True with the list element for an index inside the list; false at or past its end (and for a negative
    /// index, which is a caller's error).
    virtual bool TryGetLevelConfig(const LevelConfig*& levelConfig, int index) const;
    /// The built-in repeat rule: pool entry (level - list count) mod pool size.
    virtual const LevelConfig& GetRepeatLevel(int level) const;

    /// Injection method: injects the repeat policy through the container that injects this asset.
    void Init();
    /// Writes the JSON text of Levels to the info log (an authoring aid; the game never calls it).
    void ToJson() const;

    static void Describe(engine::TypeBuilder<LevelsConfig>& t);

    /// Optional; without it the built-in rule applies.
    engine::AssetRef<RepeatLevelsConfig> m_repeatLevelsConfig;
    std::vector<LevelConfig> Levels;

private:
    engine::Container* m_container = nullptr;  // injected: the container that injects the asset
};

using LevelEntry = LevelsConfig::LevelConfig;

/// The entries of `levels` whose RepeatLevel is set, in list order (a pool index indexes this).
std::vector<const LevelEntry*> BuildPool(const std::vector<LevelEntry>& levels);
/// The first list element, or (with an error in the log) an entry without sub-levels for an empty list; for
/// the fall-backs of the repeat rules.
const LevelEntry& FirstEntryOrEmpty(const std::vector<LevelEntry>& levels, const char* who);

}  // namespace Korvo::GameCore::Configs

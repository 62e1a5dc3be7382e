#pragma once
// The game event's own level list, built like the game's main list: an index inside the list gives its entry,
// past the end a repeat policy picks the entry played again, or, without one, the built-in pick among the
// entries that may repeat.
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/TypeRegistry.h"
#include "framework/remote/RemoteConfig.h"
#include "gamecore/config/LevelsConfig.h"

namespace engine {
class Container;
}
namespace Korvo::GameCore::Configs {
class RepeatLevelsConfig;
}

namespace Korvo::Modules::GameEvent::Configs {

class GameEventLevelsConfig : public Korvo::Core::RemoteConfigs::RemoteConfig {
public:
    using LevelConfig = Korvo::GameCore::Configs::LevelsConfig::LevelConfig;

    virtual ~GameEventLevelsConfig() = default;

    /// The entry of an event level index: the list's entry inside the list, past its end the repeat policy's
    /// pick, or without a policy the built-in pick. Null, with an error in the log, for a negative index and
    /// when the built-in pick has nothing to pick from.
    virtual const LevelConfig* GetLevelConfig(int levelIndex) const;
    /// True with the entry at `index` when it lies inside the list; false otherwise (a negative index too).
    virtual bool TryGetLevelConfig(const LevelConfig*& config, int index) const;
    /// The built-in pick: among the entries whose RepeatLevel is set, in list order, the one at
    /// (level - list count) mod their count. Null, with an error, when no entry may repeat or `level` is
    /// negative.
    virtual const LevelConfig* GetRepeatLevel(int level) const;

    /// Injection method: injects the repeat policy through the container that injects this asset.
    void Init();
    /// Writes the JSON text of Levels to the info log (an authoring aid; the game never calls it).
    void ToJson() const;

    static void Describe(engine::TypeBuilder<GameEventLevelsConfig>& t);

    /// Optional; without it the built-in pick applies.
    engine::AssetRef<Korvo::GameCore::Configs::RepeatLevelsConfig> m_repeatLevelsConfig;
    std::vector<LevelConfig> Levels;

private:
    engine::Container* m_container = nullptr;  // injected: the container that injects the asset
};

}  // namespace Korvo::Modules::GameEvent::Configs

#pragma once
// Which coin multiplier the result screen offers after a level: a short list per configured level, stepped
// down by the offers declined in a row; past the configured levels, the list of a random configured level on
// every n-th level. A multiplier of 1 or less means no offer.
#include <functional>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "framework/remote/RemoteConfig.h"

namespace engine {
class Random;
class Runtime;
}  // namespace engine

namespace Korvo::ResultScreen::Configs {

class LevelMultipliersConfig : public Korvo::Core::RemoteConfigs::RemoteConfig {
public:
    /// One configured level. Content and the remote JSON both write the members as "level" and "multipliers".
    struct LevelMultipliersItem {
        int m_level = 0;                 ///< level index (from 0: the level numbered m_level + 1)
        std::vector<int> m_multipliers;  ///< element k is offered after k declined offers in a row

        /// A copy with its own copy of the multipliers.
        LevelMultipliersItem GetClone() const { return *this; }

        static void Describe(engine::TypeBuilder<LevelMultipliersItem>& t);
    };

    virtual ~LevelMultipliersConfig() = default;

    /// The multiplier for the level index `level` after `tryIndex` declined offers (1 = no offer). The random
    /// pick past the configured levels draws once from `random`.
    int GetLevelMultiplier(int level, int tryIndex, engine::Random& random) const;
    /// The same on the runtime's shared generator; without an injected runtime the random pick gives 1 (error
    /// in the log).
    int GetLevelMultiplier(int level, int tryIndex) const;

    /// The period of the random offers, read as 1 when it is 0 or less.
    int ShowMultiplierEachLevel() const { return m_showMultiplierEachLevel > 0 ? m_showMultiplierEachLevel : 1; }

    static void Describe(engine::TypeBuilder<LevelMultipliersConfig>& t);

    std::vector<LevelMultipliersItem> m_levelMultipliersItems;
    int m_showMultiplierEachLevel = 1;  ///< levels between two random offers past the last configured level

private:
    /// `pick(count)` draws the index of the random item; a negative index means no offer.
    int Multiplier(int level, int tryIndex, const std::function<int(int)>& pick) const;

    engine::Runtime* m_runtime = nullptr;  // injected (optional): the shared random generator
};

}  // namespace Korvo::ResultScreen::Configs

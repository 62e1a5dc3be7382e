/*
 * Enters the tuning and fighter config classes in the engine's type registry, one TypeOf call per
 * class, with the nested PendulumSection ahead of the CurrencyPendulumConfig that encloses it.
 */
#include "gameconfig/GameConfigTypes.h"

#include "engine/core/TypeRegistry.h"
#include "gameconfig/ExplosionEffects.h"
#include "gameconfig/GameConfig.h"
#include "gameconfig/PersonConfig.h"
#include "gameconfig/WeaponSet.h"
#include "gameconfig/CurrencyPendulumConfig.h"

namespace Configs {

void RegisterGameConfigTypes() {
    using engine::TypeOf;
    TypeOf<WeaponSet>();
    TypeOf<PersonConfig>();
    TypeOf<ExplosionEffects>();
    TypeOf<GameConfig>();
    TypeOf<CurrencyPendulumConfig::PendulumSection>();
    TypeOf<CurrencyPendulumConfig>();
}

}  // namespace Configs

#pragma once
// The body-explosion particle templates of a killed fighter: the body picks one of them at random.
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"

namespace Configs {

class ExplosionEffects final {
public:
    const std::vector<engine::AssetRef<engine::TemplateAsset>>& AllEffects() const { return m_allEffects; }
    /// A uniformly random entry (one draw of `rng`); nullptr when the list is empty or the entry is unresolved.
    const engine::TemplateAsset* GetRandomExplosionEffect(engine::Random& rng) const;

    static void Describe(engine::TypeBuilder<ExplosionEffects>& t);

    std::vector<engine::AssetRef<engine::TemplateAsset>> m_allEffects;
};

}  // namespace Configs

/*
 * Describes the list of explosion templates and picks one of them with the caller's random
 * generator.
 */
#include "gameconfig/ExplosionEffects.h"

namespace Configs {

void ExplosionEffects::Describe(engine::TypeBuilder<ExplosionEffects>& t) {
    t.Name("Configs.ExplosionEffects");
    t.Field("m_allEffects", &ExplosionEffects::m_allEffects);
}

const engine::TemplateAsset* ExplosionEffects::GetRandomExplosionEffect(engine::Random& rng) const {
    if (m_allEffects.empty()) return nullptr;
    // Three entries give Range(0, 3), so the index relies on an exclusive upper bound.
    const int index = rng.Range(0, static_cast<int>(m_allEffects.size()));
    return m_allEffects[static_cast<std::size_t>(index)].Get();
}

}  // namespace Configs

/*
 * Tracks whether an effect counts as playing, using a flag and one timer.
 */
#include "modules/ui/adapters/ParticleEffect.h"

#include "engine/core/TypeRegistry.h"
#include "engine/time/Runtime.h"

namespace Modules::Core::Adapters {

void ParticleEffect::Describe(engine::TypeBuilder<ParticleEffect>& t) {
    t.Name("Modules.Core.Adapters.ParticleEffect").Base<engine::Component>();
    t.Field("m_duration", &ParticleEffect::m_duration);
}

void ParticleEffect::Play() {
    // Cancels the earlier timer: with a 0.5 s duration, a replay at 0.3 would otherwise end at
    // 0.5, not 0.8.
    Stop();
    m_playing = true;
    ++m_playCount;
    m_end = Invoke(m_duration, [this] { m_playing = false; });
}

void ParticleEffect::Stop() {
    if (m_end) Rt().Tasks().Cancel(m_end);
    m_end = {};
    m_playing = false;
}

}  // namespace Modules::Core::Adapters

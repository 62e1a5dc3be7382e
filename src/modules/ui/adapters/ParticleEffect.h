#pragma once
// The smallest stand-in for a particle effect until the engine draws particles: it can be played, and reports
// playing for its duration of game time.
#include "engine/scene/Component.h"
#include "engine/time/Scheduler.h"

namespace Modules::Core::Adapters {

class ParticleEffect final : public engine::Component {
public:
    /// Starts (or restarts) the effect.
    void Play();
    void Stop();
    /// True from Play until m_duration seconds of game time have passed (or Stop).
    bool IsPlaying() const { return m_playing; }
    /// How many times Play was called (for tests and debugging).
    int PlayCount() const { return m_playCount; }

    void OnDisable() override { Stop(); }

    static void Describe(engine::TypeBuilder<ParticleEffect>& t);

private:
    float m_duration = 0.5f;  ///< seconds of game time one play lasts
    bool m_playing = false;
    int m_playCount = 0;
    engine::TimerHandle m_end;
};

}  // namespace Modules::Core::Adapters

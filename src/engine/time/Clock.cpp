/*
 * Advances game time and unscaled time once per frame, while real time is read on demand as the
 * distance from a stored start.
 */
#include "engine/time/Clock.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"

namespace engine {

namespace {
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

double Clock::RealtimeSinceStartup() const {
    return (m_realTime ? m_realTime() : SteadySeconds()) - m_realStart;
}

void Clock::SetRealTimeSource(std::function<double()> source) {
    m_realTime = std::move(source);
    // The start is read from the new source, so RealtimeSinceStartup restarts near zero instead of
    // mixing two time bases.
    m_realStart = m_realTime ? m_realTime() : SteadySeconds();
}

void Clock::SetFixedDeltaTime(float seconds) {
    // The negated test also rejects NaN, which a plain `seconds <= 0` would let through.
    if (!(seconds > 0.0f)) {
        log::Warning("Clock: fixed delta time must be positive; kept the previous value.");
        return;
    }
    m_fixedDeltaTime = seconds;
}

void Clock::SetTimeScale(float scale) {
    if (!(scale >= 0.0f)) {
        log::Warning("Clock: time scale must be zero or positive; kept the previous value.");
        return;
    }
    m_timeScale = scale;
}

void Clock::BeginFrame(float unscaledDt) {
    unscaledDt = std::max(0.0f, unscaledDt);
    ++m_frameCount;
    m_unscaledDeltaTime = unscaledDt;
    // Only game time is capped: with the default maximum, a 0.5 s frame at scale 1 adds 1/3 s here
    // but 0.5 s to m_unscaledTime.
    m_deltaTime = std::min(unscaledDt * m_timeScale, m_maximumDeltaTime);
    m_unscaledTime += unscaledDt;
    m_time += m_deltaTime;
}

}  // namespace engine

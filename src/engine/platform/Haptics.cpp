/*
 * Bounded record of haptic impacts: each one that gets past the enabled switch is stamped with the
 * runtime's clock and frame count, appended to the records and logged.
 */
#include "engine/platform/Haptics.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/time/Runtime.h"

namespace engine {

std::string_view HapticImpactName(HapticImpact impact) {
    switch (impact) {
        case HapticImpact::Light: return "light";
        case HapticImpact::Medium: return "medium";
        case HapticImpact::Heavy: return "heavy";
    }
    return "unknown";
}

Haptics::Haptics(Runtime& runtime) : m_runtime(runtime) {}

void Haptics::Impact(HapticImpact impact) {
    if (!m_enabled) return;
    // Dropping half at once keeps this costly erase rare: at 10000 records the oldest 5000 go,
    // then this impact and the next 4999 append freely.
    if (m_records.size() >= kMaxRecords) m_records.erase(m_records.begin(), m_records.begin() + kMaxRecords / 2);
    m_records.push_back({m_runtime.Time().RealtimeSinceStartup(), m_runtime.Time().FrameCount(), impact});
    log::Debug("Haptics: " + std::string(HapticImpactName(impact)) + " impact.");
}

int Haptics::Count(HapticImpact impact) const {
    return static_cast<int>(
        std::count_if(m_records.begin(), m_records.end(), [impact](const HapticRecord& r) { return r.impact == impact; }));
}

}  // namespace engine

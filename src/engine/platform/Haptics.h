#pragma once
// Haptic impacts for the game (rt.Get<Haptics>()). The desktop has no motor: each impact is recorded with its
// time and written to the log at debug level. Main thread only.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;

enum class HapticImpact : std::uint8_t { Light, Medium, Heavy };

/// "light", "medium" or "heavy".
std::string_view HapticImpactName(HapticImpact impact);

struct HapticRecord {
    double time = 0.0;       ///< real seconds since the runtime started
    std::int64_t frame = 0;
    HapticImpact impact = HapticImpact::Light;
};

class Haptics {
public:
    /// Records at most this many impacts; later ones drop the oldest half.
    static constexpr std::size_t kMaxRecords = 10000;

    explicit Haptics(Runtime& runtime);

    /// One impact; nothing happens while haptics are disabled.
    void Impact(HapticImpact impact);
    /// The player's switch (default on).
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    const std::vector<HapticRecord>& Records() const { return m_records; }
    int Count(HapticImpact impact) const;
    void ClearRecords() { m_records.clear(); }

private:
    Runtime& m_runtime;
    std::vector<HapticRecord> m_records;
    bool m_enabled = true;
};

}  // namespace engine

#pragma once
// A weak reference to a fighter's IStats: reads null once the object that implements it is destroyed.
#include "engine/core/Handle.h"
#include "fighters/person/IStats.h"

namespace Mono::Stats {

class StatsHandle {
public:
    StatsHandle() = default;
    StatsHandle(Person::IStats* stats)  // NOLINT: implicit on purpose, like a pointer
        : m_stats(stats), m_guard(dynamic_cast<const engine::TrackedObject*>(stats)) {}

    /// Null when none was given or its object is destroyed.
    Person::IStats* Get() const { return m_stats && m_guard.Alive() ? m_stats : nullptr; }
    /// The address given, alive or not: the identity a label is filed under.
    const Person::IStats* Key() const { return m_stats; }

private:
    Person::IStats* m_stats = nullptr;
    engine::LifetimeGuard m_guard;
};

}  // namespace Mono::Stats

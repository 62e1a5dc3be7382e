#pragma once
// The tuning of a pose handle's release, bound by the game installer and injected into every handle.
#include "engine/core/TypeRegistry.h"

namespace Fighters {

class DummyConfig final {
public:
    /// Seconds a released handle takes to glide back onto its bone.
    float ReturnDuration() const { return m_returnDuration; }
    /// World units: a handle released at most this far from its start point counts as not moved.
    float ChangeMagnitudeToMove() const { return m_changeMagnitudeToMove; }

    static void Describe(engine::TypeBuilder<DummyConfig>& t);

    float m_returnDuration = 0.5f;
    float m_changeMagnitudeToMove = 0.1f;
};

}  // namespace Fighters

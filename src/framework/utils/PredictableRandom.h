#pragma once
// A scope that seeds the runtime's random generator and gives its previous state back when it ends, so a
// seeded draw leaves the rest of the game's random sequence as it was.
#include "engine/core/Random.h"

namespace engine {
class Runtime;
}

namespace Korvo::Core::Utils {

/// Scopes nest when closed in reverse order of opening.
class PredictableRandom {
public:
    /// Saves the generator's whole state, then seeds it with `initSeed`.
    PredictableRandom(engine::Runtime& runtime, int initSeed);
    /// Disposes when not done yet.
    ~PredictableRandom();
    PredictableRandom(const PredictableRandom&) = delete;
    PredictableRandom& operator=(const PredictableRandom&) = delete;

    /// Writes the saved state back into the generator; later calls do nothing.
    void Dispose();

private:
    engine::Random& m_random;
    engine::Random::State m_savedState;
    bool m_disposed = false;
};

}  // namespace Korvo::Core::Utils

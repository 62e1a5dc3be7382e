/*
 * Reseeds the runtime's shared generator for a limited stretch, then restores the state saved
 * beforehand.
 */
#include "framework/utils/PredictableRandom.h"

#include "engine/time/Runtime.h"

namespace Korvo::Core::Utils {

PredictableRandom::PredictableRandom(engine::Runtime& runtime, int initSeed)
    : m_random(runtime.Rng()), m_savedState(m_random.GetState()) {
    m_random.InitState(initSeed);
}

PredictableRandom::~PredictableRandom() { Dispose(); }

void PredictableRandom::Dispose() {
    // Restoring twice would rewind draws made since the first Dispose, for instance when the
    // destructor follows it.
    if (m_disposed) return;
    m_disposed = true;
    m_random.SetState(m_savedState);
}

}  // namespace Korvo::Core::Utils

/*
 * Puts the runtime's shared generator behind the random source interface and gives callers without
 * an injected source a fallback to it.
 */
#include "meta/shop/random/RandomSource.h"

#include "engine/core/Random.h"
#include "engine/time/Runtime.h"

namespace Korvo::Modules::Shop::Random {

void RuntimeRandomSource::Describe(engine::TypeBuilder<RuntimeRandomSource>& t) {
    t.Name("Korvo.Modules.Shop.Random.RuntimeRandomSource").Interface<IRandomSource>();
    t.Inject(&RuntimeRandomSource::m_runtime);
}

int RuntimeRandomSource::Range(int min, int maxExclusive) {
    // An empty or reversed range returns before the generator is touched, so it uses up no draw.
    if (maxExclusive <= min) return min;
    return m_runtime ? m_runtime->Rng().Range(min, maxExclusive) : min;
}

// Without a runtime this answers the lowest value, as Range does.
float RuntimeRandomSource::Value() { return m_runtime ? m_runtime->Rng().Value() : 0.0f; }

IRandomSource& SourceOr(IRandomSource* injected, engine::Runtime& runtime) {
    if (injected) return *injected;
    // The runtime's own instance (a service made on first use, gone with the runtime).
    return runtime.Get<RuntimeRandomSource>();
}

}  // namespace Korvo::Modules::Shop::Random

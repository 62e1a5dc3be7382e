#pragma once
// In-place random reorderings of lists drawn from the runtime's random generator.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/time/Runtime.h"

namespace Korvo::Core::Utils {

class ListExt {
public:
    /// Reorders `list` in place with draws from the runtime's generator (one Range draw per element
    /// after the first, from the back: a Fisher-Yates shuffle).
    template <class T>
    static void Shuffle(engine::Runtime& runtime, std::vector<T>& list) {
        engine::Random& random = runtime.Rng();
        for (std::size_t i = list.size(); i > 1; --i) {
            const int j = random.Range(0, static_cast<int>(i));
            using std::swap;
            swap(list[i - 1], list[static_cast<std::size_t>(j)]);
        }
    }

    /// Seeds the runtime's generator with `seed`, then shuffles as above. The generator keeps the seeded
    /// sequence afterwards (use PredictableRandom to give the old state back).
    template <class T>
    static void Shuffle(engine::Runtime& runtime, std::vector<T>& list, int seed) {
        runtime.Rng().InitState(seed);
        Shuffle(runtime, list);
    }
};

}  // namespace Korvo::Core::Utils

#pragma once
// A colour gradient over 0..1: colour keys and alpha keys, each blended linearly between its neighbours.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

struct Gradient {
    struct ColorKey {
        Color color{1.0f};  ///< alpha ignored: alpha comes from the alpha keys
        float time = 0.0f;
        static void Describe(TypeBuilder<ColorKey>& t);
    };
    struct AlphaKey {
        float alpha = 1.0f;
        float time = 0.0f;
        static void Describe(TypeBuilder<AlphaKey>& t);
    };
    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;

    /// The colour at `time` (clamped to 0..1): before the first key its value, after the last key its value,
    /// between two keys the straight blend; white without colour keys, opaque without alpha keys. Keys may come
    /// in any order.
    Color Evaluate(float time) const;

    /// In content: {"colorKeys": [{"color": "#RRGGBB", "time": 0}, ...], "alphaKeys": [{"alpha": 1, "time": 0}]}.
    static void Describe(TypeBuilder<Gradient>& t);
};

}  // namespace engine

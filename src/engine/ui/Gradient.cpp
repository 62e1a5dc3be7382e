/*
 * Evaluates colour and alpha separately, each over its own key list. Evaluate clamps the time,
 * then Blend sorts pointers to the keys on every call, so the stored lists keep their order.
 */
#include "engine/ui/Gradient.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"

namespace engine {

void Gradient::ColorKey::Describe(TypeBuilder<ColorKey>& t) {
    t.Name("Engine.Gradient.ColorKey");
    t.Field("color", &ColorKey::color);
    t.Field("time", &ColorKey::time);
}

void Gradient::AlphaKey::Describe(TypeBuilder<AlphaKey>& t) {
    t.Name("Engine.Gradient.AlphaKey");
    t.Field("alpha", &AlphaKey::alpha);
    t.Field("time", &AlphaKey::time);
}

void Gradient::Describe(TypeBuilder<Gradient>& t) {
    t.Name("Engine.Gradient");
    t.Field("colorKeys", &Gradient::colorKeys);
    t.Field("alphaKeys", &Gradient::alphaKeys);
}

namespace {

/// The keys' values blended at `time`; `fallback` without keys.
template <class Key, class Value, class Get>
Value Blend(const std::vector<Key>& keys, float time, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    std::vector<const Key*> sorted;
    for (const Key& k : keys) sorted.push_back(&k);
    // Stable, so keys sharing a time keep their list order: the first of them ends the blend
    // before that time and the last starts the blend after it, which makes a hard step.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Key* a, const Key* b) { return a->time < b->time; });
    if (time <= sorted.front()->time) return get(*sorted.front());
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        const Key& a = *sorted[i - 1];
        const Key& b = *sorted[i];
        if (time <= b.time) {
            const float span = b.time - a.time;
            // With keys at 0.2 and 0.6, time 0.3 gives f = 0.1 / 0.4 = 0.25, a quarter of the way
            // to b.
            const float f = span > 0.0f ? (time - a.time) / span : 1.0f;
            return get(a) + (get(b) - get(a)) * f;
        }
    }
    return get(*sorted.back());
}

}  // namespace

Color Gradient::Evaluate(float time) const {
    const float t = math::Clamp01(time);
    const Vec3 rgb = Blend(colorKeys, t, Vec3(1.0f), [](const ColorKey& k) { return Vec3(k.color); });
    const float a = Blend(alphaKeys, t, 1.0f, [](const AlphaKey& k) { return k.alpha; });
    return Color(rgb, a);
}

}  // namespace engine

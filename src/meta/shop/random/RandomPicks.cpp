/*
 * Picks entries for the reels: by weight, by index away from the previous one, and out of a pool
 * that shrinks with each draw. The weighted pick takes its draw as a number, while the other two
 * ask the random source and correct an answer they cannot use.
 */
#include "meta/shop/random/RandomPicks.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "meta/shop/random/RandomSource.h"

namespace Korvo::Modules::Shop::Random {

int PickByWeight(std::span<const float> weights, float r) {
    if (weights.empty()) return -1;
    float total = 0.0f;
    for (float w : weights) total += std::max(w, 0.0f);
    // Weights 1, 0, 3 with r = 0.25 give a target of 1: the first sum, 1, is not above it, the
    // zero entry is passed over, and the third entry's sum of 4 takes it.
    const float target = total * r;
    float sum = 0.0f;
    int lastPositive = -1;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const float w = std::max(weights[i], 0.0f);
        sum += w;
        if (w > 0.0f) lastPositive = static_cast<int>(i);
        if (w > 0.0f && target < sum) return static_cast<int>(i);
    }
    return lastPositive >= 0 ? lastPositive : static_cast<int>(weights.size()) - 1;
}

int DrawOtherIndex(IRandomSource& random, int count, int previous) {
    if (count <= 0) return -1;
    if (count == 1) return 0;
    int index = random.Range(0, count);
    // With two or more candidates some index differs from `previous`; a source that keeps answering the same
    // is stepped past it rather than waited on.
    for (int tries = 0; index == previous && tries < 64; ++tries) index = random.Range(0, count);
    // Wraps at the end: with count 3 and previous 2 the result is 0.
    if (index == previous) index = (previous + 1) % count;
    return index;
}

std::string SpritePool::Draw(IRandomSource& random, const char* owner) {
    // Copied, not moved, so the source can refill the pool again.
    if (m_pool.empty()) m_pool = m_source;
    if (m_pool.empty()) {
        engine::log::Error(std::string("ERROR: ") + (owner ? owner : "SpritePool") +
                           ": SelectRandomSprite: the sprite source is empty!");
        return {};
    }
    const int index = std::clamp(random.Range(0, static_cast<int>(m_pool.size())), 0,
                                 static_cast<int>(m_pool.size()) - 1);
    // Taken out before the erase, which destroys the slot and shifts the later sprites down.
    std::string sprite = std::move(m_pool[static_cast<std::size_t>(index)]);
    m_pool.erase(m_pool.begin() + index);
    return sprite;
}

}  // namespace Korvo::Modules::Shop::Random

#pragma once
// The draws the reels share: a weighted pick over entries, a pool of sprites drawn without replacement and
// refilled from its source, and an index drawn again until it differs from the previous one.
#include <span>
#include <string>
#include <vector>

namespace Korvo::Modules::Shop::Random {

class IRandomSource;

/// The entry picked by a draw `r` in [0, 1]: walking the weights in order and adding them up, the first entry
/// for which total * r is below the running sum. Negative weights count as 0. When no entry is taken that way
/// (r = 1, a draw at the very top) the last entry with a positive weight is, and with every weight 0 the last
/// entry. -1 for no entries.
int PickByWeight(std::span<const float> weights, float r);

/// An index in [0, count) drawn from `random`, drawn again while it equals `previous`. With fewer than two
/// candidates there is nothing else to draw: 0 for one candidate (without drawing), -1 for none.
int DrawOtherIndex(IRandomSource& random, int count, int previous);

/// Sprites drawn at random without replacement; when the pool runs empty it is refilled from its source.
class SpritePool {
public:
    /// The sprites a refill puts back (the pool itself is left as it is).
    void SetSource(std::vector<std::string> source) { m_source = std::move(source); }
    const std::vector<std::string>& Source() const { return m_source; }
    /// Puts `sprites` into the pool (without touching the source).
    void Fill(const std::vector<std::string>& sprites) { m_pool.insert(m_pool.end(), sprites.begin(), sprites.end()); }
    void Clear() { m_pool.clear(); }
    const std::vector<std::string>& Pool() const { return m_pool; }

    /// Refills from the source when the pool is empty, then draws an index uniformly in [0, pool count) and takes
    /// that sprite out. An empty source leaves nothing to draw: the empty name (no sprite), with an error in the
    /// log naming `owner`.
    std::string Draw(IRandomSource& random, const char* owner);

private:
    std::vector<std::string> m_source;
    std::vector<std::string> m_pool;
};

}  // namespace Korvo::Modules::Shop::Random

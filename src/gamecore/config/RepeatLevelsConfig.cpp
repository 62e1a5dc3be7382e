/*
 * Turns a level index past the end of the list into one entry to play again. The policies draw
 * from the pool that BuildPool returns and go to NoPool when it is empty. The queue and plain
 * random policies work from the level index alone, while the other two keep a cycle in the
 * preferences through RemainingLevels. Those two ask AskedBefore first, and only a level higher
 * than the last one takes a new index from the cycle, which SavePick then stores. What is saved
 * are pool indexes, not level ids, so after a change to the list they can mean other entries or
 * none.
 */
#include "gamecore/config/RepeatLevelsConfig.h"

#include <cmath>
#include <deque>
#include <numeric>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/Preferences.h"
#include "engine/time/Runtime.h"
#include "framework/utils/ArrayExt.h"
#include "framework/utils/PredictableRandom.h"

namespace Korvo::GameCore::Configs {

namespace {

using Korvo::Core::Utils::ArrayExt;

// Each policy's prefix goes in front, as in "rrulc.rlll", which keeps the two cycles apart. After
// a change to a suffix or prefix, values saved under the old key are no longer found and the
// defaults apply.
constexpr const char* kLastLevel = ".rlll";
constexpr const char* kLastIndex = ".rlli";
constexpr const char* kPrevIndex = ".rlpi";
constexpr const char* kIndexes = ".rlik";

// The fall-back of every policy when nothing may be repeated: the first entry of the list.
const LevelEntry& NoPool(const std::vector<LevelEntry>& levels, const char* policy) {
    // An empty list gets no warning here because FirstEntryOrEmpty logs its own error for it.
    if (!levels.empty())
        engine::log::Warning(std::string(policy) +
                             ": no level may be repeated (every RepeatLevel is off); the first level is played again.");
    return FirstEntryOrEmpty(levels, policy);
}

// A remembered pick; a saved index that the pool no longer holds (the list changed between runs) gives the
// first pool entry.
const LevelEntry& Remembered(const std::vector<const LevelEntry*>& pool, int index, const char* policy) {
    // The pool must not be empty, since the fall-back takes its front; the policies return through
    // NoPool before they get here.
    if (index >= 0 && index < static_cast<int>(pool.size())) return *pool[static_cast<std::size_t>(index)];
    engine::log::Warning(engine::Format("{0}: the saved pool index {1} is outside the pool of {2}; the first entry "
                                        "is played.", policy, index, pool.size()));
    return *pool.front();
}

std::vector<int> Range(int from, int to) {
    // The upper end is excluded: Range(3, 5) gives 3, 4. Clamping at 0 turns a reversed range into
    // an empty list; a negative count cast to size_t would ask for a huge vector.
    std::vector<int> out(static_cast<std::size_t>(std::max(0, to - from)));
    std::iota(out.begin(), out.end(), from);
    return out;
}

// The answer of a remembering policy to a level index it was asked before: the same level gives the last pick, a
// lower one the pick before it; null for a level higher than any asked (a new pick is due).
const LevelEntry* AskedBefore(const std::vector<const LevelEntry*>& pool, const RemainingLevels& saved, int level,
                              const char* policy) {
    // After a pick for level 12, asking for 12 again repeats that pick, 11 or 10 both give the one
    // before, and 13 gives null. This keeps a repeated request from using up an entry of the
    // cycle. With nothing saved the last level is -1, below any valid level, so the first request
    // leads to a new pick.
    const int lastLevel = saved.LastLevel();
    if (level == lastLevel) return &Remembered(pool, saved.LastIndex(), policy);
    if (level < lastLevel) return &Remembered(pool, saved.PrevIndex(), policy);
    return nullptr;
}

// Stores a pick: the previous index, the taken index, the level and what is left of the cycle.
void SavePick(RemainingLevels& saved, int level, int taken, const std::deque<int>& rest) {
    // This must come before SetLastIndex, or the previous index would be overwritten with the new
    // pick. With last index 4 and taken 1, the store ends with previous 4 and last 1.
    saved.SetPrevIndex(saved.LastIndex());
    saved.SetLastIndex(taken);
    saved.SetLastLevel(level);
    saved.SetIndexes(std::vector<int>(rest.begin(), rest.end()));
}

}  // namespace

void RepeatLevelsConfig::Describe(engine::TypeBuilder<RepeatLevelsConfig>& t) {
    t.Name("Korvo.GameCore.Configs.RepeatLevelsConfig").Base<Korvo::Core::RemoteConfigs::RemoteConfig>();
}

// ---- Queue ----

void RepeatQueueLevelsConfig::Describe(engine::TypeBuilder<RepeatQueueLevelsConfig>& t) {
    t.Name("Korvo.GameCore.Configs.RepeatQueueLevelsConfig").Base<RepeatLevelsConfig>();
}

const LevelEntry& RepeatQueueLevelsConfig::GetRepeatLevel(int level, const std::vector<LevelEntry>& levels) const {
    const std::vector<const LevelEntry*> pool = BuildPool(levels);
    if (pool.empty()) return NoPool(levels, "RepeatQueueLevelsConfig");
    const int size = static_cast<int>(pool.size());
    // Same arithmetic as the built-in rule: 5 levels, a pool of 3 and level 9 give (9 - 5) % 3 =
    // 1.
    const int index = ((level - static_cast<int>(levels.size())) % size + size) % size;
    const std::string& id = pool[static_cast<std::size_t>(index)]->LevelId;
    // The search covers the whole list, not just the pool, so the first entry with this id is
    // returned even if its own RepeatLevel is off.
    for (const LevelEntry& entry : levels)
        if (entry.LevelId == id) return entry;
    return *pool[static_cast<std::size_t>(index)];
}

// ---- Random ----

void RepeatRandomLevelsConfig::Describe(engine::TypeBuilder<RepeatRandomLevelsConfig>& t) {
    t.Name("Korvo.GameCore.Configs.RepeatRandomLevelsConfig").Base<RepeatLevelsConfig>();
    t.Inject(&RepeatRandomLevelsConfig::m_runtime);
}

const LevelEntry& RepeatRandomLevelsConfig::GetRepeatLevel(int level, const std::vector<LevelEntry>& levels) const {
    const std::vector<const LevelEntry*> pool = BuildPool(levels);
    if (pool.empty()) return NoPool(levels, "RepeatRandomLevelsConfig");
    if (!m_runtime) {
        engine::log::Error("RepeatRandomLevelsConfig: the policy was never injected; the first pool entry is played.");
        return *pool.front();
    }
    // The scope has to open before the draw and be disposed after it, because it ties the
    // generator to the level index only for that time. The drawn index is used unchecked, so the
    // draw relies on Range leaving out its upper bound.
    Korvo::Core::Utils::PredictableRandom scope(*m_runtime, level);
    const int index = m_runtime->Rng().Range(0, static_cast<int>(pool.size()));
    scope.Dispose();
    return *pool[static_cast<std::size_t>(index)];
}

// ---- What the remembering policies keep ----

int RemainingLevels::LastLevel() const { return m_prefs ? m_prefs->Store().GetInt(Key(kLastLevel), -1) : -1; }
void RemainingLevels::SetLastLevel(int value) {
    if (m_prefs) m_prefs->Store().SetInt(Key(kLastLevel), value);
}
// Without a preferences service the getters return the same defaults as for a missing key and the
// setters do nothing, so a remembering policy then opens a fresh cycle on each call.
int RemainingLevels::LastIndex() const { return m_prefs ? m_prefs->Store().GetInt(Key(kLastIndex), 0) : 0; }
void RemainingLevels::SetLastIndex(int value) {
    if (m_prefs) m_prefs->Store().SetInt(Key(kLastIndex), value);
}
int RemainingLevels::PrevIndex() const { return m_prefs ? m_prefs->Store().GetInt(Key(kPrevIndex), 0) : 0; }
void RemainingLevels::SetPrevIndex(int value) {
    if (m_prefs) m_prefs->Store().SetInt(Key(kPrevIndex), value);
}

std::vector<int> RemainingLevels::Indexes() const {
    std::vector<int> out;
    if (!m_prefs) return out;
    const std::string text = m_prefs->Store().GetString(Key(kIndexes));
    // A cycle played to its end is stored as empty text. Without this return, the loop below would
    // run once on an empty part.
    if (text.empty()) return out;
    std::size_t start = 0;
    // For "3,0,2" the separators are found at 1 and 3, and the end of the text at 5 closes the
    // last part; start then becomes 6 and the loop ends.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        int value = 0;
        if (engine::ParseInt(std::string_view(text).substr(start, comma - start), value)) {
            out.push_back(value);
        } else {
            engine::log::Warning("RemainingLevels: '" + Key(kIndexes) + "' holds '" + text +
                                 "', which is not a list of numbers; its bad parts are dropped.");
        }
        start = comma + 1;
    }
    return out;
}

void RemainingLevels::SetIndexes(const std::vector<int>& indexes) {
    if (!m_prefs) return;
    std::string text;
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        // Commas go only between numbers, so Indexes reads back the same list, and an empty list
        // becomes empty text.
        if (i > 0) text += ',';
        text += std::to_string(indexes[i]);
    }
    m_prefs->Store().SetString(Key(kIndexes), text);
}

// ---- Random without repetition ----

void RepeatRandomUniqueLevelsConfig::Describe(engine::TypeBuilder<RepeatRandomUniqueLevelsConfig>& t) {
    t.Name("Korvo.GameCore.Configs.RepeatRandomUniqueLevelsConfig").Base<RepeatLevelsConfig>();
    t.Inject(&RepeatRandomUniqueLevelsConfig::m_prefs);
}

const LevelEntry& RepeatRandomUniqueLevelsConfig::GetRepeatLevel(int level, const std::vector<LevelEntry>& levels) const {
    constexpr const char* kPolicy = "RepeatRandomUniqueLevelsConfig";
    const std::vector<const LevelEntry*> pool = BuildPool(levels);
    if (pool.empty()) return NoPool(levels, kPolicy);
    RemainingLevels saved(m_prefs, kPrefix);
    if (const LevelEntry* before = AskedBefore(pool, saved, level, kPolicy)) return *before;

    const int size = static_cast<int>(pool.size());
    std::vector<int> remaining = saved.Indexes();
    // One index outside the pool discards the whole saved cycle, since the list it was shuffled
    // for has changed. With a pool of 3, a saved "1,5" is dropped and all three entries are due
    // again.
    for (int index : remaining)
        if (index < 0 || index >= size) {
            engine::log::Warning(engine::Format("{0}: the saved cycle holds pool index {1}, outside the pool of {2}; a "
                                                "fresh cycle starts.", kPolicy, index, size));
            remaining.clear();
            break;
        }
    // Reached with an empty list when nothing was saved, when the last cycle is used up, or when
    // the check above cleared it.
    if (remaining.empty()) {
        remaining = ArrayExt::Shuffle(Range(0, size), level);
        saved.SetIndexes(remaining);
    }
    std::deque<int> queue(remaining.begin(), remaining.end());
    int taken = queue.front();
    queue.pop_front();
    // Never the same entry twice in a row across the seam of two cycles.
    if (!queue.empty() && taken == saved.LastIndex()) {
        // If the last pick was 2 and the new cycle is 2,0,1, the 2 moves to the back, 0 is taken
        // and 1,2 remain, so the cycle still plays each entry once. A pool of one leaves the queue
        // empty and skips this, as its only entry has to repeat.
        queue.push_back(taken);
        taken = queue.front();
        queue.pop_front();
    }
    SavePick(saved, level, taken, queue);
    return *pool[static_cast<std::size_t>(taken)];
}

// ---- Random in two halves ----

void RepeatRandomHalfLevelsConfig::Describe(engine::TypeBuilder<RepeatRandomHalfLevelsConfig>& t) {
    t.Name("Korvo.GameCore.Configs.RepeatRandomHalfLevelsConfig").Base<RepeatLevelsConfig>();
    t.Inject(&RepeatRandomHalfLevelsConfig::m_prefs);
}

const LevelEntry& RepeatRandomHalfLevelsConfig::GetRepeatLevel(int level, const std::vector<LevelEntry>& levels) const {
    constexpr const char* kPolicy = "RepeatRandomHalfLevelsConfig";
    // A single level is returned before the pool is built, so it repeats even with RepeatLevel
    // off, without a warning and without touching the preferences.
    if (levels.size() == 1) return levels.front();
    const std::vector<const LevelEntry*> pool = BuildPool(levels);
    if (pool.empty()) return NoPool(levels, kPolicy);
    RemainingLevels saved(m_prefs, kPrefix);
    if (const LevelEntry* before = AskedBefore(pool, saved, level, kPolicy)) return *before;

    const int size = static_cast<int>(pool.size());
    int taken = -1;
    // A fresh cycle holds only indexes inside the pool, so a second draw happens only when a saved
    // index no longer fits. Every draw shortens the stored cycle, which lets the next one move on:
    // with a pool of 3 and "7,1" saved, the first draw removes 7 and the second returns entry 1.
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        std::vector<int> remaining = saved.Indexes();
        if (remaining.empty()) {
            // The odd entry goes to the first half: a pool of 5 gives ceil(2.5) = 3, so indexes 0
            // to 2 come first and 3 to 4 after them. A pool of one has no second half.
            const int first = size < 2 ? 1 : static_cast<int>(std::ceil(size * 0.5));
            remaining = ArrayExt::Shuffle(Range(0, first), level);
            if (size - first >= 1) {
                // The halves are shuffled separately and then joined; one shuffle over the whole
                // range would mix later entries into the first half.
                const std::vector<int> second = ArrayExt::Shuffle(Range(first, size), level);
                remaining.insert(remaining.end(), second.begin(), second.end());
            }
            saved.SetIndexes(remaining);
        }
        std::deque<int> queue(remaining.begin(), remaining.end());
        taken = queue.front();
        queue.pop_front();
        SavePick(saved, level, taken, queue);
        if (taken >= 0 && taken < size) return *pool[static_cast<std::size_t>(taken)];
    }
    // Indexes drawn in the loop stay removed from the stored cycle, so the next higher level
    // continues behind them.
    engine::log::Warning(engine::Format("{0}: {1} draws met only saved indexes outside the pool of {2}; the first "
                                        "entry is played.", kPolicy, kMaxDraws, size));
    return *pool.front();
}

}  // namespace Korvo::GameCore::Configs

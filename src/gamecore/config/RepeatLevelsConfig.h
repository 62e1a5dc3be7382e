#pragma once
// The repeat policies: which level entry is played again once the level index has passed the end of the list.
// Queue (list order), uniform random per level index, random without repetition, and random with the first
// part of the pool before the rest; the last two remember their cycle in the preferences store.
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "framework/remote/RemoteConfig.h"
#include "gamecore/config/LevelsConfig.h"

namespace engine {
class PreferencesService;
class Runtime;
}  // namespace engine

namespace Korvo::GameCore::Configs {

class RepeatLevelsConfig : public Korvo::Core::RemoteConfigs::RemoteConfig {
public:
    /// `level` is at or past the end of `levels`; returns the entry to play. Every policy falls back to the
    /// first entry (with a warning) when no entry may be repeated.
    virtual const LevelEntry& GetRepeatLevel(int level, const std::vector<LevelEntry>& levels) const = 0;

    static void Describe(engine::TypeBuilder<RepeatLevelsConfig>& t);
};

/// The pool in list order; an entry that shares its LevelId with an earlier one gives that earlier one.
class RepeatQueueLevelsConfig final : public RepeatLevelsConfig {
public:
    const LevelEntry& GetRepeatLevel(int level, const std::vector<LevelEntry>& levels) const override;
    static void Describe(engine::TypeBuilder<RepeatQueueLevelsConfig>& t);
};

/// A uniform pick seeded with the level index: the same index gives the same entry on every run, and the
/// runtime's random sequence is left as it was.
class RepeatRandomLevelsConfig final : public RepeatLevelsConfig {
public:
    const LevelEntry& GetRepeatLevel(int level, const std::vector<LevelEntry>& levels) const override;
    static void Describe(engine::TypeBuilder<RepeatRandomLevelsConfig>& t);

private:
    engine::Runtime* m_runtime = nullptr;  // injected: its random generator
};

/// What a remembering policy keeps in the preferences store, under its key prefix ("rrulc", "rrhlc").
class RemainingLevels {
public:
    RemainingLevels(engine::PreferencesService* prefs, std::string prefix) : m_prefs(prefs), m_prefix(std::move(prefix)) {}

    /// Level index of the last pick; -1 when none was made.
    int LastLevel() const;
    void SetLastLevel(int value);
    /// Pool index of the last pick; 0 when none was made.
    int LastIndex() const;
    void SetLastIndex(int value);
    /// Pool index of the pick before the last; 0 when none was made.
    int PrevIndex() const;
    void SetPrevIndex(int value);
    /// Pool indexes still to play in this cycle, in order ("3,0,2"; empty when none). Parts that are not
    /// numbers are dropped with a warning.
    std::vector<int> Indexes() const;
    void SetIndexes(const std::vector<int>& indexes);

    /// The keys: prefix + ".rlll", ".rlli", ".rlpi", ".rlik".
    std::string Key(const char* suffix) const { return m_prefix + suffix; }

private:
    engine::PreferencesService* m_prefs;
    std::string m_prefix;
};

/// Every pool entry once per cycle, in an order shuffled with the level index that opens the cycle; the entry
/// that ended a cycle never opens the next one.
class RepeatRandomUniqueLevelsConfig final : public RepeatLevelsConfig {
public:
    static constexpr const char* kPrefix = "rrulc";

    const LevelEntry& GetRepeatLevel(int level, const std::vector<LevelEntry>& levels) const override;
    static void Describe(engine::TypeBuilder<RepeatRandomUniqueLevelsConfig>& t);

private:
    engine::PreferencesService* m_prefs = nullptr;  // injected
};

/// A cycle in two shuffled halves: the first ceil(pool / 2) pool entries, then the rest.
class RepeatRandomHalfLevelsConfig final : public RepeatLevelsConfig {
public:
    static constexpr const char* kPrefix = "rrhlc";
    /// Draws one call makes at most while it meets saved indexes outside the pool.
    static constexpr int kMaxDraws = 50;

    const LevelEntry& GetRepeatLevel(int level, const std::vector<LevelEntry>& levels) const override;
    static void Describe(engine::TypeBuilder<RepeatRandomHalfLevelsConfig>& t);

private:
    engine::PreferencesService* m_prefs = nullptr;  // injected
};

}  // namespace Korvo::GameCore::Configs

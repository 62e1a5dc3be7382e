#pragma once
// The game's key-value store of strings and ints, kept in one SQLite file. Every Set/Delete is committed and
// synced to disk before it returns, so nothing needs flushing and a killed process loses no completed write.
//
// File layout: one table `preferences(key TEXT PRIMARY KEY, kind INTEGER, value)`, kind 0 for a string value
// (stored as TEXT) and 1 for an int value (stored as INTEGER). Strings and ints share the key namespace.
// The database runs with a WAL journal and synchronous=FULL.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Runtime;
namespace detail {
struct PreferencesDb;
}

class Preferences {
public:
    /// The store's file name inside its folder.
    static constexpr std::string_view kFileName = "preferences.sqlite";

    /// Opens (or creates) the store in `file`, creating missing folders. Never returns null: a damaged file is
    /// moved aside to "<name>.damaged-<UTC yyyymmdd-hhmmss>" and a fresh one started (an error); a healthy file
    /// that cannot be written (it or its folder is read-only) is read into a store in memory, which keeps this
    /// run's changes for the run only (a warning); when no file can be used at all the store starts empty in
    /// memory (an error).
    static std::unique_ptr<Preferences> Open(const std::filesystem::path& file);
    /// $XDG_DATA_HOME/posefight, else $HOME/.local/share/posefight, else the current folder.
    static std::filesystem::path DefaultFolder();

    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    /// `defaultValue` when the key is missing or holds an int.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    /// Replaces any value under `key`, string or int.
    void SetString(std::string_view key, std::string_view value);
    /// `defaultValue` when the key is missing or holds a string.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    /// Replaces any value under `key`, string or int.
    void SetInt(std::string_view key, int value);
    /// True when the key holds a value of either kind.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// The file the store was asked to use.
    const std::filesystem::path& File() const { return m_file; }
    /// True when the values last only for this run: the file could not be written (or not used at all).
    bool IsInMemory() const { return m_inMemory; }

private:
    Preferences(std::filesystem::path file, std::unique_ptr<detail::PreferencesDb> db, bool inMemory);

    std::filesystem::path m_file;
    std::unique_ptr<detail::PreferencesDb> m_impl;
    bool m_inMemory = false;
};

/// The runtime's preferences (rt.Get<PreferencesService>()). Point it at a folder with Open before first use;
/// otherwise Store() opens the default folder.
class PreferencesService {
public:
    explicit PreferencesService(Runtime& runtime);
    ~PreferencesService();
    PreferencesService(const PreferencesService&) = delete;
    PreferencesService& operator=(const PreferencesService&) = delete;

    /// Opens "<folder>/preferences.sqlite", closing a store opened before.
    void Open(const std::filesystem::path& folder);
    /// The open store; opens Preferences::DefaultFolder() on first use when Open was not called.
    Preferences& Store();

private:
    std::unique_ptr<Preferences> m_store;
};

}  // namespace engine

#pragma once
// A cache over the preferences store: a key read once keeps answering its cached value, also when other code
// writes the store directly afterwards.
#include <map>
#include <string>

namespace engine {
class PreferencesService;
}

namespace Publisher {

/// One per project (bound in the project container), over the preferences service.
class ZvPrefs {
public:
    explicit ZvPrefs(engine::PreferencesService& preferences) : m_preferences(preferences) {}

    int GetInt(const std::string& key, int defaultValue);
    /// Caches and writes at once (a line in the log, as the tool has).
    void SetInt(const std::string& key, int value);
    std::string GetStr(const std::string& key, const std::string& defaultValue);
    void SetStr(const std::string& key, const std::string& value);

private:
    engine::PreferencesService& m_preferences;
    std::map<std::string, int, std::less<>> m_prefsInt;
    std::map<std::string, std::string, std::less<>> m_prefsStr;
};

}  // namespace Publisher

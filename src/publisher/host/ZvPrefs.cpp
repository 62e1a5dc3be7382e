#include "publisher/host/ZvPrefs.h"

#include "engine/core/Log.h"
#include "engine/data/Preferences.h"

namespace Publisher {

int ZvPrefs::GetInt(const std::string& key, int defaultValue) {
    if (auto it = m_prefsInt.find(key); it != m_prefsInt.end()) return it->second;
    const int value = m_preferences.Store().GetInt(key, defaultValue);
    m_prefsInt[key] = value;
    return value;
}

void ZvPrefs::SetInt(const std::string& key, int value) {
    m_prefsInt[key] = value;
    // Each write of the store is on disk when it returns: that is the save.
    m_preferences.Store().SetInt(key, value);
    engine::log::Info("ZvPrefs ----Save");
}

std::string ZvPrefs::GetStr(const std::string& key, const std::string& defaultValue) {
    if (auto it = m_prefsStr.find(key); it != m_prefsStr.end()) return it->second;
    std::string value = m_preferences.Store().GetString(key, defaultValue);
    m_prefsStr[key] = value;
    return value;
}

void ZvPrefs::SetStr(const std::string& key, const std::string& value) {
    m_prefsStr[key] = value;
    m_preferences.Store().SetString(key, value);
}

}  // namespace Publisher

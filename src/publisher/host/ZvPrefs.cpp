/*
 * Puts two in-memory maps, one for ints and one for strings, in front of the preferences store.
 * Reads try the map first and go to the store once per key; writes update both. The maps belong to
 * the runtime, so they start empty with each new one.
 */
#include "publisher/host/ZvPrefs.h"

#include "engine/core/Log.h"
#include "engine/data/Preferences.h"
#include "engine/time/Runtime.h"

namespace Publisher {

int ZvPrefs::GetInt(engine::Runtime& runtime, const std::string& key, int defaultValue) {
    Statics& s = runtime.Get<Statics>();
    if (auto it = s.prefsInt.find(key); it != s.prefsInt.end()) return it->second;
    const int value = runtime.Get<engine::PreferencesService>().Store().GetInt(key, defaultValue);
    // The default is cached too when the store has no value: GetInt("k", 5) followed by
    // GetInt("k", 0) answers 5 both times, until SetInt replaces it.
    s.prefsInt[key] = value;
    return value;
}

void ZvPrefs::SetInt(engine::Runtime& runtime, const std::string& key, int value) {
    runtime.Get<Statics>().prefsInt[key] = value;
    // Each write of the store is on disk when it returns: that is the save.
    runtime.Get<engine::PreferencesService>().Store().SetInt(key, value);
    engine::log::Info("ZvPrefs ----Save");
}

std::string ZvPrefs::GetStr(engine::Runtime& runtime, const std::string& key, const std::string& defaultValue) {
    Statics& s = runtime.Get<Statics>();
    if (auto it = s.prefsStr.find(key); it != s.prefsStr.end()) return it->second;
    std::string value = runtime.Get<engine::PreferencesService>().Store().GetString(key, defaultValue);
    s.prefsStr[key] = value;
    return value;
}

void ZvPrefs::SetStr(engine::Runtime& runtime, const std::string& key, const std::string& value) {
    runtime.Get<Statics>().prefsStr[key] = value;
    runtime.Get<engine::PreferencesService>().Store().SetString(key, value);
}

}  // namespace Publisher

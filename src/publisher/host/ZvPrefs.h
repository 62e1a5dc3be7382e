#pragma once
// A cache over the preferences store: a key read once keeps answering its cached value, also when other code
// writes the store directly afterwards.
#include <map>
#include <string>

namespace engine {
class Runtime;
}

namespace Publisher {

class ZvPrefs {
public:
    /// The caches, per runtime.
    struct Statics {
        explicit Statics(engine::Runtime&) {}
        std::map<std::string, int, std::less<>> prefsInt;
        std::map<std::string, std::string, std::less<>> prefsStr;
    };

    static int GetInt(engine::Runtime& runtime, const std::string& key, int defaultValue);
    /// Caches and writes at once (logged at error level, as the tool does).
    static void SetInt(engine::Runtime& runtime, const std::string& key, int value);
    static std::string GetStr(engine::Runtime& runtime, const std::string& key, const std::string& defaultValue);
    static void SetStr(engine::Runtime& runtime, const std::string& key, const std::string& value);
};

}  // namespace Publisher

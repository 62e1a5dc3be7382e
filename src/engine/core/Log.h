#pragma once
// Plain-text logging at debug, info, warning and error level (spdlog underneath, kept out of this header).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

/// Debug lines (what the desktop records in place of a device, such as haptics) are dropped unless the
/// level is lowered to Debug.
enum class Level { Debug = -1, Info = 0, Warning = 1, Error = 2, Off = 3 };

void Write(Level level, std::string_view text);
inline void Debug(std::string_view text) { Write(Level::Debug, text); }
inline void Info(std::string_view text) { Write(Level::Info, text); }
inline void Warning(std::string_view text) { Write(Level::Warning, text); }
inline void Error(std::string_view text) { Write(Level::Error, text); }

/// Lines below this level are dropped (default Info). Captures see every line regardless.
void SetLevel(Level minimum);
Level GetLevel();
/// Parses "debug", "info", "warning"/"warn", "error", "off"; returns false for anything else.
bool ParseLevel(std::string_view name, Level& out);

struct Entry {
    Level level;
    std::string text;
};

/// Records every line written while it exists (tests). Captures nest; each sees every line.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    /// True when some recorded line contains `text`.
    bool Contains(std::string_view text) const;
    bool Contains(Level level, std::string_view text) const;
    std::size_t Count(Level level) const;
    const std::vector<Entry>& Entries() const { return m_entries; }
    void Clear() { m_entries.clear(); }

private:
    friend void Write(Level, std::string_view);
    std::vector<Entry> m_entries;
};

}  // namespace engine::log

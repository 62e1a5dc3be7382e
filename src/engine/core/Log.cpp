/*
 * Sends each log line to the registered Captures and, if its level is high enough, to a coloured
 * stderr logger. All of this hangs on one State, whose mutex guards the capture list, the minimum
 * level and each write. A Capture adds its own address on construction and removes it on
 * destruction, so Write reaches it just while it lives.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <mutex>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine::log {
namespace {

struct State {
    std::mutex mutex;
    std::vector<Capture*> captures;
    Level minimum = Level::Info;
    std::shared_ptr<spdlog::logger> logger;

    State() {
        logger = spdlog::stderr_color_mt("game");
        logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        // spdlog's own default level would drop debug lines even after SetLevel(Debug), so it is
        // opened fully and `minimum` alone decides.
        logger->set_level(spdlog::level::trace);
    }
};

State& GetState() {
    // Built on first use, so logging also works from the constructors of other static objects.
    static State state;
    return state;
}

spdlog::level::level_enum ToSpd(Level level) {
    switch (level) {
        case Level::Debug: return spdlog::level::debug;
        case Level::Info: return spdlog::level::info;
        case Level::Warning: return spdlog::level::warn;
        case Level::Error: return spdlog::level::err;
        case Level::Off: return spdlog::level::off;
    }
    return spdlog::level::info;
}

}  // namespace

void Write(Level level, std::string_view text) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    // Comes before the level test, so captures also get the lines the logger drops.
    for (Capture* c : s.captures) c->m_entries.push_back({level, std::string(text)});
    // Off (3) passes any minimum, hence the second test. The "{}" keeps braces in the text from
    // being parsed as a format.
    if (level >= s.minimum && level != Level::Off) s.logger->log(ToSpd(level), "{}", text);
}

void SetLevel(Level minimum) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    s.minimum = minimum;
}

Level GetLevel() {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    return s.minimum;
}

// Matching is case-sensitive, and `out` is left untouched on failure.
bool ParseLevel(std::string_view name, Level& out) {
    if (name == "debug") out = Level::Debug;
    else if (name == "info") out = Level::Info;
    else if (name == "warning" || name == "warn") out = Level::Warning;
    else if (name == "error") out = Level::Error;
    else if (name == "off") out = Level::Off;
    else return false;
    return true;
}

Capture::Capture() {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

Capture::~Capture() {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    // Removes by address, so captures may end in any order.
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

bool Capture::Contains(std::string_view text) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.text.find(text) != std::string::npos; });
}

bool Capture::Contains(Level level, std::string_view text) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return e.level == level && e.text.find(text) != std::string::npos;
    });
}

std::size_t Capture::Count(Level level) const {
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.level == level; }));
}

}  // namespace engine::log

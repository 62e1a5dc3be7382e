#pragma once
// The in-game debug console: option containers shown as a panel of our own UI. It starts only when its
// configuration switch (`DebugConsoleConfig`, the built-in resource "DebugConsoleConfig") is on; release
// content ships it off. Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace engine {

class Runtime;

/// The console's configuration asset.
class DebugConsoleConfig {
public:
    /// Off: Init() leaves the console stopped.
    bool m_enabled = false;

    static void Describe(TypeBuilder<DebugConsoleConfig>& t);
};

/// One option of a page: a named action shown under its category.
struct DebugOption {
    std::string category;
    std::string name;
    std::function<void()> action;
};

/// A runtime service (`rt.Get<DebugConsole>()`). Pages of options (option containers) may be added whether or
/// not the console started; the console lists them while it runs.
class DebugConsole {
public:
    /// The built-in resource path of the configuration.
    static constexpr const char* kConfigResource = "DebugConsoleConfig";

    explicit DebugConsole(Runtime&) {}

    /// Starts the console when `config` is given and its switch is on; a second call does nothing. Logs
    /// which way it went. Returns IsStarted().
    bool Init(const DebugConsoleConfig* config);
    bool IsStarted() const { return m_started; }

    /// Adds a page of options under `owner` (any address, used to remove it again); a second page of the same
    /// owner replaces the first.
    void AddOptionContainer(const void* owner, std::vector<DebugOption> options);
    void RemoveOptionContainer(const void* owner);
    bool HasOptionContainer(const void* owner) const {
        for (const Page& page : m_pages)
            if (page.owner == owner) return true;
        return false;
    }
    /// Every option of every page, pages in the order they were added.
    std::vector<const DebugOption*> Options() const;
    /// Runs the first option with that name; false when there is none.
    bool Invoke(std::string_view name) const;

private:
    struct Page {
        const void* owner;
        std::vector<DebugOption> options;
    };
    std::vector<Page> m_pages;

    bool m_initialized = false;
    bool m_started = false;
};

}  // namespace engine

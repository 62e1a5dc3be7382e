#include "engine/platform/DebugConsole.h"

#include "engine/core/Log.h"

namespace engine {

void DebugConsoleConfig::Describe(TypeBuilder<DebugConsoleConfig>& t) {
    t.Name("Engine.DebugConsoleConfig");
    t.Field("m_enabled", &DebugConsoleConfig::m_enabled);
}

bool DebugConsole::Init(const DebugConsoleConfig* config) {
    if (m_initialized) return m_started;
    m_initialized = true;
    m_started = config && config->m_enabled;
    log::Info(m_started  ? "Debug console started."
              : config ? "Debug console: off (its configuration switch is off)."
                       : "Debug console: off (no configuration).");
    return m_started;
}

void DebugConsole::AddOptionContainer(const void* owner, std::vector<DebugOption> options) {
    RemoveOptionContainer(owner);
    m_pages.push_back(Page{owner, std::move(options)});
}

void DebugConsole::RemoveOptionContainer(const void* owner) {
    std::erase_if(m_pages, [owner](const Page& page) { return page.owner == owner; });
}

std::vector<const DebugOption*> DebugConsole::Options() const {
    std::vector<const DebugOption*> out;
    for (const Page& page : m_pages)
        for (const DebugOption& option : page.options) out.push_back(&option);
    return out;
}

bool DebugConsole::Invoke(std::string_view name) const {
    for (const DebugOption* option : Options()) {
        if (option->name != name) continue;
        // A copy: the action may change the pages.
        const std::function<void()> action = option->action;
        if (action) action();
        return true;
    }
    return false;
}

}  // namespace engine

/*
 * Keeps a flat list of start-up callbacks tagged by stage and calls the matching ones with the
 * runtime.
 */
#include "engine/time/StartupHooks.h"

#include <algorithm>
#include <utility>

namespace engine {

StartupHooks::StartupHooks(Runtime& runtime) : m_runtime(runtime) {}

void StartupHooks::Add(StartupStage stage, std::string name, Hook hook) {
    // An empty std::function would throw when Run called it, so it is never stored.
    if (!hook) return;
    const bool known = std::any_of(m_entries.begin(), m_entries.end(),
                                   [&](const Entry& e) { return e.stage == stage && e.name == name; });
    if (!known) m_entries.push_back({stage, std::move(name), std::move(hook)});
}

void StartupHooks::Run(StartupStage stage) {
    // A copy: a hook may register further hooks, which then wait for the next run.
    const std::vector<Entry> entries = m_entries;
    // Looping over m_entries itself would break if a hook's Add reallocated the vector.
    for (const Entry& e : entries)
        if (e.stage == stage) e.hook(m_runtime);
}

std::vector<std::string> StartupHooks::Names(StartupStage stage) const {
    std::vector<std::string> names;
    for (const Entry& e : m_entries)
        if (e.stage == stage) names.push_back(e.name);
    return names;
}

}  // namespace engine

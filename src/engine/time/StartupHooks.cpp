#include "engine/time/StartupHooks.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

struct Entry {
    StartupStage stage;
    std::string name;
    StartupHooks::Hook hook;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void StartupHooks::Add(StartupStage stage, std::string name, Hook hook) {
    if (!hook) return;
    auto& entries = Entries();
    const bool known = std::any_of(entries.begin(), entries.end(),
                                   [&](const Entry& e) { return e.stage == stage && e.name == name; });
    if (!known) entries.push_back({stage, std::move(name), std::move(hook)});
}

void StartupHooks::Run(Runtime& runtime, StartupStage stage) {
    // A copy: a hook may register further hooks, which then wait for the next run.
    const std::vector<Entry> entries = Entries();
    for (const Entry& e : entries)
        if (e.stage == stage) e.hook(runtime);
}

std::vector<std::string> StartupHooks::Names(StartupStage stage) {
    std::vector<std::string> names;
    for (const Entry& e : Entries())
        if (e.stage == stage) names.push_back(e.name);
    return names;
}

void StartupHooks::Clear() { Entries().clear(); }

}  // namespace engine

/*
 * Keeps the console's pages and turns them into one flat list of rows, which the calls that run,
 * read or write a row by name search from the top. Rows are built afresh on each request from
 * hand-made options and from the console entries of registered types, with pinned categories
 * sorted first. Adding or removing a page raises a version number that views can compare, while
 * value changes go to the registered listeners instead.
 */
#include "engine/platform/DebugConsole.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void DebugConsoleConfig::Describe(TypeBuilder<DebugConsoleConfig>& t) {
    t.Name("Engine.DebugConsoleConfig");
    t.Field("m_enabled", &DebugConsoleConfig::m_enabled);
}

bool DebugConsole::Init(const DebugConsoleConfig* config) {
    // The first call decides: after an Init with a null configuration, a later one with the switch
    // on still returns false. Start() sets the same flag, so an Init after it returns true without
    // reading its configuration.
    if (m_initialized) return m_started;
    m_initialized = true;
    m_started = config && config->m_enabled;
    log::Info(m_started  ? "Debug console started."
              : config ? "Debug console: off (its configuration switch is off)."
                       : "Debug console: off (no configuration).");
    return m_started;
}

void DebugConsole::Start() {
    m_initialized = true;
    if (m_started) return;
    m_started = true;
    log::Info("Debug console started.");
}

void DebugConsole::AddOptionContainer(const void* owner, std::vector<DebugOption> options) {
    // Replacing a page therefore moves it to the end of the list and raises the version twice,
    // once for the removal and once for the addition.
    RemoveOptionContainer(owner);
    m_pages.push_back(Page{owner, std::move(options)});
    ++m_pagesVersion;
}

void DebugConsole::AddOptionContainer(void* object, const TypeInfo& type) {
    RemoveOptionContainer(object);
    if (type.ConsoleEntries().empty())
        log::Warning("Debug console: " + type.FullName() + " declares no options or actions.");
    // The object's address serves both as the page's owner, for removal, and as the target its
    // entries act on. Only pointers are kept.
    m_pages.push_back(Page{object, {}, object, &type});
    ++m_pagesVersion;
}

void DebugConsole::RemoveOptionContainer(const void* owner) {
    if (std::erase_if(m_pages, [owner](const Page& page) { return page.owner == owner; }) > 0) ++m_pagesVersion;
}

const std::string& DebugConsole::Entry::Name() const { return action ? action->name : info->Name(); }

const std::string& DebugConsole::Entry::Category() const { return action ? action->category : info->Category(); }

void DebugConsole::Entry::Invoke() const {
    if (action) {
        // A copy: the action may change the pages.
        const std::function<void()> fn = action->action;
        if (fn) fn();
    } else if (info) {
        info->Invoke(object);
    }
}

std::vector<DebugConsole::Entry> DebugConsole::Entries() const {
    std::vector<Entry> out;
    for (const Page& page : m_pages) {
        // The row points at the option inside the page, so rows must not be kept past a change to
        // the pages.
        for (const DebugOption& option : page.options) out.push_back(Entry{page.owner, nullptr, nullptr, &option, 0});
        if (page.type)
            for (const ConsoleEntryInfo& info : page.type->ConsoleEntries())
                out.push_back(Entry{page.owner, page.object, &info, nullptr, 0});
    }
    // Rows with no pin keep order 0. With one category pinned at -1, rows ordered 0, 0, -1 come
    // out third, first, second; the stable sort keeps page order among equals.
    for (Entry& entry : out)
        for (const auto& [category, order] : m_pinned)
            if (entry.Category() == category) entry.order = order;
    std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    return out;
}

bool DebugConsole::SetValue(std::string_view name, const ConsoleValue& value) const {
    for (const Entry& entry : Entries())
        if (!entry.IsAction() && entry.Name() == name) return entry.Set(value);
    return false;
}

bool DebugConsole::GetValue(std::string_view name, ConsoleValue& out) const {
    for (const Entry& entry : Entries()) {
        if (entry.IsAction() || entry.Name() != name) continue;
        out = entry.Get();
        return true;
    }
    return false;
}

void DebugConsole::PinCategory(std::string_view category, int order) {
    for (auto& [pinned, pinnedOrder] : m_pinned) {
        if (pinned != category) continue;
        pinnedOrder = order;
        return;
    }
    m_pinned.emplace_back(std::string(category), order);
}

void DebugConsole::OnPropertyChanged(const void* owner, std::string_view propertyName) {
    const std::string name(propertyName);
    // A copy: a listener may remove itself.
    const auto listeners = m_changedListeners;
    // The round runs over the copy, so a listener removed during it is still called once more, and
    // one added during it waits for the next change.
    for (const auto& [id, listener] : listeners) listener(owner, name);
}

int DebugConsole::AddChangedListener(ChangedListener listener) {
    // The id stored here is the one returned below, since the counter moves on only after the
    // return value is taken. Ids are not reused after a removal.
    m_changedListeners.emplace_back(m_nextListenerId, std::move(listener));
    return m_nextListenerId++;
}

void DebugConsole::RemoveChangedListener(int id) {
    std::erase_if(m_changedListeners, [id](const auto& entry) { return entry.first == id; });
}

std::vector<const DebugOption*> DebugConsole::Options() const {
    std::vector<const DebugOption*> out;
    for (const Page& page : m_pages)
        for (const DebugOption& option : page.options) out.push_back(&option);
    return out;
}

bool DebugConsole::Invoke(std::string_view name) const {
    for (const Entry& entry : Entries()) {
        if (!entry.IsAction() || entry.Name() != name) continue;
        entry.Invoke();
        return true;
    }
    return false;
}

}  // namespace engine

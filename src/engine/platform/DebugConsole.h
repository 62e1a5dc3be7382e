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

/// One option of a page of hand-made actions: a named action shown under its category.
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
    /// Starts the console whatever its configuration says (the command line's or a game switch's ask); a later
    /// Init keeps it started.
    void Start();

    /// Adds a page of options under `owner` (any address, used to remove it again); a second page of the same
    /// owner replaces the first.
    void AddOptionContainer(const void* owner, std::vector<DebugOption> options);
    /// Adds `object` as an option container: its class's console entries (TypeBuilder::Option / Action) are
    /// its options and actions. The object must outlive the page or remove it (RemoveOptionContainer(object)).
    void AddOptionContainer(void* object, const TypeInfo& type);
    template <class T>
    void AddOptionContainer(T* object) {
        AddOptionContainer(static_cast<void*>(object), TypeOf<T>());
    }
    void RemoveOptionContainer(const void* owner);
    bool HasOptionContainer(const void* owner) const {
        for (const Page& page : m_pages)
            if (page.owner == owner) return true;
        return false;
    }
    /// Every hand-made option of every page, pages in the order they were added.
    std::vector<const DebugOption*> Options() const;

    /// One row of the console: an option or action of a container, or a hand-made action.
    struct Entry {
        const void* owner = nullptr;
        void* object = nullptr;                   ///< the container (null for a hand-made action)
        const ConsoleEntryInfo* info = nullptr;   ///< null for a hand-made action
        const DebugOption* action = nullptr;      ///< set for a hand-made action
        int order = 0;                            ///< pinned rows have a negative order and come first

        const std::string& Name() const;
        const std::string& Category() const;
        bool IsAction() const { return action || (info && info->IsAction()); }
        ConsoleValue Get() const { return info ? info->Get(object) : ConsoleValue(false); }
        bool Set(const ConsoleValue& value) const { return info && info->Set(object, value); }
        void Invoke() const;
    };
    /// Every row, pinned ones first (by order), then pages in the order they were added.
    std::vector<Entry> Entries() const;
    /// Runs the first action with that name; false when there is none.
    bool Invoke(std::string_view name) const;
    /// Writes the first option with that name; false when there is none or it refused the value.
    bool SetValue(std::string_view name, const ConsoleValue& value) const;
    /// Reads the first option with that name; false when there is none.
    bool GetValue(std::string_view name, ConsoleValue& out) const;

    /// Pins every row whose category is exactly `category` to the top, with `order` (negative: before the rest).
    void PinCategory(std::string_view category, int order);

    /// A container says that one of its shown values changed by other means; the listeners redraw that row.
    void OnPropertyChanged(const void* owner, std::string_view propertyName);
    using ChangedListener = std::function<void(const void* owner, const std::string& propertyName)>;
    /// Returns an id for RemoveChangedListener.
    int AddChangedListener(ChangedListener listener);
    void RemoveChangedListener(int id);
    /// Bumped by every page added or removed, so a view knows to rebuild its rows.
    int PagesVersion() const { return m_pagesVersion; }

    /// The panel's open state: only a started console opens.
    bool IsOpen() const { return m_open; }
    void SetOpen(bool open) { m_open = open && m_started; }

private:
    struct Page {
        const void* owner;
        std::vector<DebugOption> options;
        void* object = nullptr;
        const TypeInfo* type = nullptr;
    };
    std::vector<Page> m_pages;
    std::vector<std::pair<std::string, int>> m_pinned;
    std::vector<std::pair<int, ChangedListener>> m_changedListeners;
    int m_nextListenerId = 1;
    int m_pagesVersion = 0;
    bool m_open = false;

    bool m_initialized = false;
    bool m_started = false;
};

}  // namespace engine

#pragma once
// The host application around the game (rt.Get<HostBridge>()): calls by method name on the host's static
// bridge class or on its current activity, with string, int, double and string-map arguments, answering
// nothing, a bool, an int or a string; and the host's messages, each naming a scene object, one of its
// operations and one string, delivered on the main thread between frames.
//
//   bool ready = bridge.CallBool(HostRoute::Static, "isAdReady", {std::string("coin_mfzs")});
//   bridge.PostMessage("ADManager", "VideoCallBack", R"({"adName":"coin_mfzs","adResult":0})");
//
// Who answers is an IHostApplication: the desktop stand-in of a run (DesktopHost.h), a scripted one in tests
// (ScriptedHost.h; also the default until a run sets another). Every call and every message goes into the
// bridge's journal (and, when a file is set, one JSON line each into that file). Main thread only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/FieldType.h"

namespace engine {

class HostBridge;
class Runtime;
class SceneObject;

/// A string map passed to the host (a hash map on the host's side), pairs in the order they were added.
using HostMap = std::vector<std::pair<std::string, std::string>>;
/// One argument of a host call; std::monostate stands for a null object (a map that was not made).
using HostArg = std::variant<std::monostate, std::string, int, double, HostMap>;
/// What a call answers: std::monostate for a call without a result.
using HostValue = std::variant<std::monostate, bool, int, std::string>;

/// A static method of the host's bridge class, or a method of its current activity.
enum class HostRoute : std::uint8_t { Static, Activity };
/// The result a caller expects; a host answering another kind counts as a failed call.
enum class HostResultKind : std::uint8_t { Void, Bool, Int, String };

std::string_view HostRouteName(HostRoute route);
std::string_view HostResultKindName(HostResultKind kind);
/// The result type's default: nothing, false, 0 or the empty string.
HostValue DefaultHostValue(HostResultKind kind);
/// The kind a value is of (Void for std::monostate).
HostResultKind KindOf(const HostValue& value);

struct HostCall {
    HostRoute route = HostRoute::Static;
    std::string method;
    std::vector<HostArg> args;
    HostResultKind result = HostResultKind::Void;

    /// The argument at `index` as a T (std::string, int, double or HostMap); nullptr when missing or another kind.
    template <class T>
    const T* Arg(std::size_t index) const {
        return index < args.size() ? std::get_if<T>(&args[index]) : nullptr;
    }
};

/// The other side of the bridge.
class IHostApplication {
public:
    virtual ~IHostApplication() = default;

    /// A short name for the log ("desktop stand-in").
    virtual std::string_view Name() const = 0;
    /// The static bridge class exists.
    virtual bool HasBridgeClass() const = 0;
    /// A current activity exists.
    virtual bool HasActivity() const = 0;
    /// Answers a call with a value of its result kind (std::monostate for Void), or fails: std::nullopt with
    /// the reason in `error` (no such method, the method threw).
    virtual std::optional<HostValue> Answer(const HostCall& call, std::string& error) = 0;
    /// The bridge that took this host, once, before any call; messages go back through it.
    virtual void Attach(HostBridge& bridge) {}
};

/// One call or one message as the journal keeps it.
struct HostJournalEntry {
    enum class Kind : std::uint8_t { Call, Message };
    Kind kind = Kind::Call;
    std::int64_t frame = 0;  ///< frame count when it happened
    double time = 0.0;       ///< real seconds since the runtime started

    // Calls.
    HostCall call;
    HostValue answer;     ///< what the caller got (the default when the call failed)
    bool failed = false;  ///< the host could not answer

    // Messages (journalled as they are delivered or dropped, before the receivers run).
    std::string object;
    std::string operation;
    std::string payload;
    int receivers = 0;  ///< components that take the message; 0 when it was dropped

    /// One line of JSON: {"frame":..,"time":..,"kind":"call","route":"static","method":..,"args":[..],
    /// "result":"bool","answer":..,"failed":false} or {"frame":..,"time":..,"kind":"message","object":..,
    /// "operation":..,"payload":..,"receivers":1}. Maps are JSON objects (pairs in order), null objects null.
    std::string ToJson() const;
};

/// The bridge's record of calls and messages, in order.
class HostJournal {
public:
    /// Entries kept in memory; beyond it the oldest half goes (the file keeps everything).
    static constexpr std::size_t kMaxEntries = 20000;

    const std::vector<HostJournalEntry>& Entries() const { return m_entries; }
    /// Calls of `method` (either route), in order.
    std::vector<const HostJournalEntry*> Calls(std::string_view method) const;
    /// Messages of `operation`, in order.
    std::vector<const HostJournalEntry*> Messages(std::string_view operation) const;
    void Clear() { m_entries.clear(); }

    /// Writes every later entry as one line to `file`, which is emptied first. False, with an error in the log,
    /// when it cannot be opened (the journal then stays in memory only).
    bool SetFile(const std::filesystem::path& file);
    /// Empty when no file is written.
    const std::filesystem::path& File() const { return m_file; }

    void Add(HostJournalEntry entry);

private:
    std::vector<HostJournalEntry> m_entries;
    std::filesystem::path m_file;
    bool m_fileOk = false;
};

class HostBridge {
public:
    explicit HostBridge(Runtime& runtime);
    ~HostBridge();
    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;

    /// Replaces the host; nullptr puts a new ScriptedHost in its place. Messages already posted stay queued.
    void SetHost(std::unique_ptr<IHostApplication> host);
    IHostApplication& Host() { return *m_host; }
    /// The host as an H; nullptr when it is another kind.
    template <class H>
    H* HostAs() {
        return dynamic_cast<H*>(m_host.get());
    }

    bool HasBridgeClass() const { return m_host->HasBridgeClass(); }
    bool HasActivity() const { return m_host->HasActivity(); }

    /// Asks the host. The answer is journalled. A failed call, or an answer of another kind than `result`, is
    /// an error in the log and answers the result type's default.
    HostValue Call(HostRoute route, std::string method, std::vector<HostArg> args, HostResultKind result);
    void CallVoid(HostRoute route, std::string method, std::vector<HostArg> args = {});
    bool CallBool(HostRoute route, std::string method, std::vector<HostArg> args = {});
    int CallInt(HostRoute route, std::string method, std::vector<HostArg> args = {});
    std::string CallString(HostRoute route, std::string method, std::vector<HostArg> args = {});

    /// Queues a message from the host. It is delivered at the start of a later frame (the Input stage), never
    /// inside this call, in the order posted: to the first active scene object named `objectName` (hierarchy
    /// order), calling `operation` on each of its components whose class registered it (HostMessageMethods).
    /// No such object, or no component taking the operation: a warning, and the message is dropped.
    void PostMessage(std::string objectName, std::string operation, std::string payload);
    std::size_t PendingMessages() const { return m_pending.size(); }
    /// Delivers every queued message now (the frame calls it; messages posted meanwhile wait for the next).
    void DeliverMessages();

    HostJournal& Journal() { return m_journal; }

private:
    struct Pending {
        std::string object;
        std::string operation;
        std::string payload;
    };
    void Deliver(const Pending& message);
    void Stamp(HostJournalEntry& entry) const;

    Runtime& m_runtime;
    std::unique_ptr<IHostApplication> m_host;
    std::vector<Pending> m_pending;
    HostJournal m_journal;
    std::uint32_t m_hook = 0;
};

/// The operations host messages may call, by name, per component class. A component declares them next to
/// its fields:
///   static void Describe(TypeBuilder<ADManager>& t) {
///       t.Name("Zv.ADManager").Base<Component>();
///       HostMessageMethods::Add(t, "VideoCallBack", &ADManager::VideoCallBack);
///   }
/// A method takes the payload as a `const std::string&` (or a std::string); its return value is ignored.
class HostMessageMethods {
public:
    using Invoker = std::function<void(void* self, const std::string& payload)>;

    template <class T, class M>
    static void Add(TypeBuilder<T>&, std::string_view operation, M method) {
        Add<T>(operation, method);
    }
    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    static void Add(std::string_view operation, M method) {
        static_assert(std::is_invocable_v<M, T*, const std::string&>, "a host message method takes the payload string");
        AddInvoker(typeid(T), operation, [method](void* self, const std::string& payload) {
            (static_cast<T*>(self)->*method)(payload);
        });
    }

    /// Calls `operation` on every live component of `target` whose class, or nearest described base, registered
    /// it; returns how many were called.
    static int Dispatch(SceneObject& target, const std::string& operation, const std::string& payload);
    /// How many components of `target` take `operation`.
    static int Receivers(const SceneObject& target, const std::string& operation);

private:
    struct Tag;
    static void AddInvoker(std::type_index type, std::string_view operation, Invoker invoker);
};

}  // namespace engine

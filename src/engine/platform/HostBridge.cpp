/*
 * Carries calls from the game to its host and messages from the host back to scene objects, with
 * both recorded in one journal. A call runs synchronously: the current host answers, the answer's
 * kind is checked against the one asked for, the entry is journalled and the value or a default is
 * returned. A message is only queued when posted; a hook in the Input stage later drains the
 * queue, finds the target object by name, journals the message and then dispatches it to the
 * object's components. The journal holds a bounded list in memory and, once a file is set, appends
 * each entry there as well.
 */
#include "engine/platform/HostBridge.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/scene/ComponentMethods.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"

namespace engine {

std::string_view HostRouteName(HostRoute route) { return route == HostRoute::Static ? "static" : "activity"; }

std::string_view HostResultKindName(HostResultKind kind) {
    switch (kind) {
        case HostResultKind::Void: return "void";
        case HostResultKind::Bool: return "bool";
        case HostResultKind::Int: return "int";
        case HostResultKind::String: return "string";
    }
    return "void";
}

// The typed wrappers depend on each kind giving exactly its own alternative: CallBool runs
// std::get<bool> on the result, so a mismatch here would throw std::bad_variant_access on a failed
// call.
HostValue DefaultHostValue(HostResultKind kind) {
    switch (kind) {
        case HostResultKind::Void: return std::monostate{};
        case HostResultKind::Bool: return false;
        case HostResultKind::Int: return 0;
        case HostResultKind::String: return std::string();
    }
    return std::monostate{};
}

HostResultKind KindOf(const HostValue& value) {
    // The indices follow the order of the alternatives in HostValue, so reordering that variant
    // means renumbering these cases; otherwise Call would reject good answers.
    switch (value.index()) {
        case 1: return HostResultKind::Bool;
        case 2: return HostResultKind::Int;
        case 3: return HostResultKind::String;
        default: return HostResultKind::Void;
    }
}

namespace {

using ordered_json = nlohmann::ordered_json;

ordered_json ArgJson(const HostArg& arg) {
    return std::visit(
        [](const auto& v) -> ordered_json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<V, HostMap>) {
                ordered_json map = ordered_json::object();
                // A repeated key keeps its first position but takes the last value: the pairs a=1,
                // b=2, a=3 come out as {"a":"3","b":"2"}.
                for (const auto& [key, value] : v) map[key] = value;
                return map;
            } else {
                return v;
            }
        },
        arg);
}

ordered_json ValueJson(const HostValue& value) {
    return std::visit(
        [](const auto& v) -> ordered_json {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                return nullptr;
            else
                return v;
        },
        value);
}

// Invalid UTF-8 in a host string must not make the journal line unwritable.
std::string Dump(const ordered_json& j) { return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace); }

}  // namespace

std::string HostJournalEntry::ToJson() const {
    // The ordered JSON type keeps keys as inserted instead of sorting them, so the order of these
    // assignments is the order in the written line.
    ordered_json j;
    j["frame"] = frame;
    j["time"] = time;
    if (kind == Kind::Call) {
        j["kind"] = "call";
        j["route"] = HostRouteName(call.route);
        j["method"] = call.method;
        ordered_json args = ordered_json::array();
        for (const HostArg& a : call.args) args.push_back(ArgJson(a));
        j["args"] = std::move(args);
        j["result"] = HostResultKindName(call.result);
        j["answer"] = ValueJson(answer);
        j["failed"] = failed;
    } else {
        j["kind"] = "message";
        j["object"] = object;
        j["operation"] = operation;
        j["payload"] = payload;
        j["receivers"] = receivers;
    }
    return Dump(j);
}

// The returned pointers lead into the journal's own vector, so they hold only until the next Add
// or Clear; copy what must outlive a further call or message.
std::vector<const HostJournalEntry*> HostJournal::Calls(std::string_view method) const {
    std::vector<const HostJournalEntry*> out;
    for (const HostJournalEntry& e : m_entries)
        if (e.kind == HostJournalEntry::Kind::Call && e.call.method == method) out.push_back(&e);
    return out;
}

std::vector<const HostJournalEntry*> HostJournal::Messages(std::string_view operation) const {
    std::vector<const HostJournalEntry*> out;
    for (const HostJournalEntry& e : m_entries)
        if (e.kind == HostJournalEntry::Kind::Message && e.operation == operation) out.push_back(&e);
    return out;
}

bool HostJournal::SetFile(const std::filesystem::path& file) {
    m_file = file;
    // The error code is only there to keep create_directories from throwing; a directory that
    // could not be made shows up as a failed open just below.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // This stream only empties the file and proves that it can be opened. It closes on return, and
    // Add opens the file anew for each line.
    std::ofstream out(file, std::ios::trunc);
    m_fileOk = static_cast<bool>(out);
    if (!m_fileOk) {
        log::Error("HostJournal: cannot write '" + file.string() + "'; the journal is kept in memory only.");
        m_file.clear();
    }
    return m_fileOk;
}

void HostJournal::Add(HostJournalEntry entry) {
    if (m_fileOk) {
        // Appended and closed per line, so a run that is killed keeps every line written before.
        std::ofstream out(m_file, std::ios::app);
        // The line is built before the entry is moved into the list below, which would leave its
        // strings empty.
        out << entry.ToJson() << '\n';
        if (!out) {
            log::Error("HostJournal: writing '" + m_file.string() + "' failed; the journal is kept in memory only.");
            m_fileOk = false;
        }
    }
    // At 20000 entries the oldest 10000 are dropped in one go, so the shifting cost is paid once
    // per 10000 additions.
    if (m_entries.size() >= kMaxEntries) m_entries.erase(m_entries.begin(), m_entries.begin() + kMaxEntries / 2);
    m_entries.push_back(std::move(entry));
}

HostBridge::HostBridge(Runtime& runtime) : m_runtime(runtime) {
    // Puts the default host in place at once, so m_host is never null and the other methods can
    // use it without a check.
    SetHost(nullptr);
    // The hook holds a bare `this`, which is why the destructor has to remove it and why the
    // bridge cannot be copied.
    m_hook = runtime.AddHook(FrameStage::Input, [this] { DeliverMessages(); });
}

HostBridge::~HostBridge() { m_runtime.RemoveHook(m_hook); }

void HostBridge::SetHost(std::unique_ptr<IHostApplication> host) {
    // The assignment destroys the previous host, so references from Host() or pointers from
    // HostAs() must not be kept across this call. The new host is attached before it can be asked
    // anything.
    m_host = host ? std::move(host) : std::make_unique<ScriptedHost>();
    m_host->Attach(*this);
}

void HostBridge::Stamp(HostJournalEntry& entry) const {
    entry.frame = m_runtime.Time().FrameCount();
    entry.time = m_runtime.Time().RealtimeSinceStartup();
}

HostValue HostBridge::Call(HostRoute route, std::string method, std::vector<HostArg> args, HostResultKind result) {
    HostJournalEntry entry;
    entry.kind = HostJournalEntry::Kind::Call;
    // Stamped before the host runs, so the entry carries the time of asking. The entry itself is
    // added after the answer, so a call made from inside Answer would stand earlier in the
    // journal.
    Stamp(entry);
    entry.call = HostCall{route, std::move(method), std::move(args), result};
    std::string error;
    const std::optional<HostValue> answer = m_host->Answer(entry.call, error);
    // No conversion takes place: an int 1 answered to a Bool call counts as failed, and the caller
    // gets false.
    const bool fits = answer.has_value() && KindOf(*answer) == result;
    if (answer.has_value() && !fits)
        error = Format("it answered a {0} where a {1} was expected", HostResultKindName(KindOf(*answer)),
                       HostResultKindName(result));
    entry.failed = !fits;
    entry.answer = fits ? *answer : DefaultHostValue(result);
    if (!fits)
        log::Error(Format("HostBridge: the {0} call '{1}' failed on the {2}: {3}.", HostRouteName(route),
                          entry.call.method, m_host->Name(), error.empty() ? "no reason given" : error));
    // Copied out first, because the next line moves the entry into the journal.
    HostValue out = entry.answer;
    m_journal.Add(std::move(entry));
    return out;
}

void HostBridge::CallVoid(HostRoute route, std::string method, std::vector<HostArg> args) {
    Call(route, std::move(method), std::move(args), HostResultKind::Void);
}

bool HostBridge::CallBool(HostRoute route, std::string method, std::vector<HostArg> args) {
    // This std::get cannot throw, since Call returns either a value of the requested kind or that
    // kind's default; the other typed wrappers rely on the same rule.
    return std::get<bool>(Call(route, std::move(method), std::move(args), HostResultKind::Bool));
}

int HostBridge::CallInt(HostRoute route, std::string method, std::vector<HostArg> args) {
    return std::get<int>(Call(route, std::move(method), std::move(args), HostResultKind::Int));
}

std::string HostBridge::CallString(HostRoute route, std::string method, std::vector<HostArg> args) {
    return std::get<std::string>(Call(route, std::move(method), std::move(args), HostResultKind::String));
}

void HostBridge::PostMessage(std::string objectName, std::string operation, std::string payload) {
    m_pending.push_back(Pending{std::move(objectName), std::move(operation), std::move(payload)});
}

void HostBridge::DeliverMessages() {
    std::vector<Pending> now;
    // Swapping leaves m_pending empty for messages posted by the receivers. They wait for the next
    // delivery, and the loop's vector does not change while it is being walked.
    now.swap(m_pending);
    for (const Pending& message : now) Deliver(message);
}

void HostBridge::Deliver(const Pending& message) {
    HostJournalEntry entry;
    entry.kind = HostJournalEntry::Kind::Message;
    Stamp(entry);
    entry.object = message.object;
    entry.operation = message.operation;
    entry.payload = message.payload;
    // Handles: a receiver may destroy its object, or make host calls (journalled after this message).
    Handle<SceneObject> target = m_runtime.Get<SceneWorld>().Find(message.object);
    if (!target) {
        log::Warning(Format("HostBridge: the host's message {0} finds no active object '{1}'; dropped.",
                            message.operation, message.object));
    } else {
        // Counted ahead of the dispatch, so that the entry is complete when it is journalled and
        // any calls the receivers make are recorded after it.
        entry.receivers = HostMessageMethods::Receivers(*target.Get(), message.operation);
        if (entry.receivers == 0)
            log::Warning(Format("HostBridge: no component of '{0}' takes the host's message {1}; dropped.",
                                message.object, message.operation));
    }
    m_journal.Add(std::move(entry));
    // The handle is resolved again here instead of reusing the earlier result; when no object was
    // found it gives null and nothing is dispatched.
    if (SceneObject* object = target.Get())
        HostMessageMethods::Dispatch(*object, message.operation, message.payload);
}

// An empty type whose only use is as a template argument: it gives host messages a method table
// type of their own, apart from tables with another tag.
struct HostMessageMethods::Tag {};

void HostMessageMethods::AddInvoker(std::type_index type, std::string_view operation, Invoker invoker) {
    ComponentMethodTable<Tag, const std::string&>::Add(type, operation, std::move(invoker));
}

int HostMessageMethods::Dispatch(SceneObject& target, const std::string& operation, const std::string& payload) {
    return ComponentMethodTable<Tag, const std::string&>::Dispatch(target, operation, payload);
}

int HostMessageMethods::Receivers(const SceneObject& target, const std::string& operation) {
    return ComponentMethodTable<Tag, const std::string&>::Receivers(target, operation);
}

}  // namespace engine

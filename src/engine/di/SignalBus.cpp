/*
 * Stores declared signals per bus and delivers fires to their subscribers synchronously. Declaring
 * creates an entry on one bus; subscribing and firing walk from the called bus up through its
 * parents to the nearest entry with the same payload type and id. Subscriptions end by token or by
 * the owner's death, and both routes meet in RemoveSubscriber. Handlers may change the list they
 * are being called from, so removal during a fire only marks a record, and the outermost fire
 * erases the marked ones when it ends.
 */
#include "engine/di/SignalBus.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/detail/TypeName.h"

namespace engine {

namespace detail {

struct SignalSubscriber {
    std::uint64_t id = 0;
    SignalBus::ErasedHandler handler;
    LifetimeGuard guard;
    // Kept as a raw pointer so that the death listener can be taken off the owner when the
    // subscription ends first.
    const TrackedObject* owner = nullptr;  // only touched while `guard` says it is alive
    // Zero when no listener is registered, either because there is no owner or because it was
    // already taken off.
    TrackedObject::ListenerId listener = 0;
    bool active = true;
};

struct SignalEntry {
    std::type_index type = typeid(void);
    std::string id;
    bool required = false;
    // Held by pointer because a handler may subscribe during a fire: the vector can then
    // reallocate, while the record whose handler is running stays where it is.
    std::vector<std::unique_ptr<SignalSubscriber>> subscribers;
    // Depth of running fires, not a flag, since a handler may fire the same signal again. With one
    // nested fire it goes 1, 2, 1, 0, and the list may be compacted only at 0.
    int firing = 0;
    bool needsCompaction = false;
};

// Owned by the bus and held for the length of a fire; death listeners refer to it weakly.
struct SignalBusState {
    // Entries are held by pointer because `tokens` and SignalDeclaration keep raw pointers to
    // them, which must survive further declarations of the same type.
    std::unordered_map<std::type_index, std::vector<std::unique_ptr<SignalEntry>>> entries;
    std::unordered_map<std::uint64_t, SignalEntry*> tokens;
    std::shared_ptr<std::uint64_t> nextId;  // shared along a chain of buses, so tokens never collide
};

}  // namespace detail

namespace {

std::string SignalName(std::type_index type, std::string_view id) {
    if (id.empty()) return detail::TypeNameOf(type);
    return std::string(id);
}

// Builds the quoted name for log messages. An id such as "OnPush" is followed by its payload type,
// since the same id can be declared with several types; without an id the type name is already the
// label.
std::string SignalLabel(std::type_index type, std::string_view id) {
    std::string label(1, '\'');
    label += SignalName(type, id);
    label += '\'';
    if (!id.empty()) label += " (payload '" + detail::TypeNameOf(type) + "')";
    return label;
}

// Destroys the inactive records and their handlers, so it may run only while no fire is walking
// the entry.
void Compact(detail::SignalEntry& entry) {
    std::erase_if(entry.subscribers, [](const auto& s) { return !s->active; });
    entry.needsCompaction = false;
}

// Returns false for an id this state does not hold, including one already ended. `unhookOwner` is
// false when the owner's death listener makes the call, as that listener is already running.
bool RemoveSubscriber(detail::SignalBusState& state, std::uint64_t id, bool unhookOwner) {
    auto it = state.tokens.find(id);
    if (it == state.tokens.end()) return false;
    detail::SignalEntry& entry = *it->second;
    state.tokens.erase(it);
    for (auto& s : entry.subscribers) {
        if (s->id != id) continue;
        // Takes effect at once, even inside a fire: the loop in FireRaw tests this flag before
        // each handler.
        s->active = false;
        if (unhookOwner && s->listener != 0 && s->guard.Alive())
            const_cast<TrackedObject*>(s->owner)->RemoveDeathListener(s->listener);
        s->listener = 0;
        break;
    }
    // While a fire walks the list the record stays (its handler may be the one running).
    if (entry.firing > 0) {
        entry.needsCompaction = true;
    } else {
        Compact(entry);
    }
    return true;
}

}  // namespace

SignalDeclaration& SignalDeclaration::OptionalSubscribers() {
    if (m_entry) m_entry->required = false;
    return *this;
}

SignalDeclaration& SignalDeclaration::RequiredSubscriber() {
    if (m_entry) m_entry->required = true;
    return *this;
}

SignalBus::SignalBus(SignalBus* parent) : m_parent(parent), m_state(std::make_shared<detail::SignalBusState>()) {
    // A child takes over its parent's counter. A new chain starts at 1 because id 0 marks an empty
    // token.
    m_state->nextId = parent ? parent->m_state->nextId : std::make_shared<std::uint64_t>(1);
}

SignalBus::~SignalBus() {
    // Owners that outlive the bus must not call back into it.
    for (auto& [type, entries] : m_state->entries) {
        for (auto& entry : entries) {
            for (auto& s : entry->subscribers) {
                if (s->listener != 0 && s->guard.Alive())
                    const_cast<TrackedObject*>(s->owner)->RemoveDeathListener(s->listener);
                s->listener = 0;
            }
        }
    }
}

// The nearest declaration wins. A bus that has the type only under other ids does not end the
// search, which goes on to its parent.
detail::SignalEntry* SignalBus::FindEntry(std::type_index type, std::string_view id) const {
    for (const SignalBus* bus = this; bus; bus = bus->m_parent) {
        auto it = bus->m_state->entries.find(type);
        if (it == bus->m_state->entries.end()) continue;
        for (const auto& entry : it->second)
            if (entry->id == id) return entry.get();
    }
    return nullptr;
}

SignalDeclaration SignalBus::DeclareRaw(std::type_index type, std::string_view id) {
    // Only this bus is searched, so a key already declared on a parent gets a separate entry here.
    auto& entries = m_state->entries[type];
    for (const auto& entry : entries) {
        if (entry->id == id) {
            log::Warning("SignalBus: signal " + SignalLabel(type, id) + " declared twice on one bus; keeping the first");
            return SignalDeclaration(entry.get());
        }
    }
    auto entry = std::make_unique<detail::SignalEntry>();
    entry->type = type;
    entry->id = id;
    entries.push_back(std::move(entry));
    return SignalDeclaration(entries.back().get());
}

bool SignalBus::IsDeclaredRaw(std::type_index type, std::string_view id) const { return FindEntry(type, id) != nullptr; }

SignalToken SignalBus::SubscribeRaw(std::type_index type, std::string_view id, const TrackedObject* owner,
                                    ErasedHandler handler) {
    // The bus that declared the signal keeps the subscription.
    SignalBus* home = nullptr;
    detail::SignalEntry* entry = nullptr;
    for (SignalBus* bus = this; bus && !entry; bus = bus->m_parent) {
        auto it = bus->m_state->entries.find(type);
        if (it == bus->m_state->entries.end()) continue;
        for (const auto& e : it->second) {
            if (e->id == id) {
                entry = e.get();
                home = bus;
                break;
            }
        }
    }
    if (!entry) {
        log::Error("SignalBus: Subscribed to undeclared signal " + SignalLabel(type, id));
        return {};
    }
    if (!handler) {
        log::Error("SignalBus: empty handler given for signal " + SignalLabel(type, id));
        return {};
    }
    // Checked before anything is stored; a dead owner gets an empty token without a log message.
    if (owner && !owner->IsAlive()) return {};

    auto s = std::make_unique<detail::SignalSubscriber>();
    // The counter is common to the whole chain, so it does not matter that the entry may live on a
    // parent bus.
    s->id = (*m_state->nextId)++;
    s->handler = std::move(handler);
    if (owner) {
        s->guard = LifetimeGuard(owner);
        s->owner = owner;
        // Weak, so an owner that outlives the bus does not keep its state alive.
        std::weak_ptr<detail::SignalBusState> weak = home->m_state;
        const std::uint64_t subscriptionId = s->id;
        s->listener = const_cast<TrackedObject*>(owner)->AddDeathListener([weak, subscriptionId] {
            if (auto state = weak.lock()) RemoveSubscriber(*state, subscriptionId, false);
        });
    }
    // Copied out before `s` is moved into the list.
    const SignalToken token{s->id};
    home->m_state->tokens.emplace(s->id, entry);
    entry->subscribers.push_back(std::move(s));
    return token;
}

bool SignalBus::UnsubscribeHere(std::uint64_t id) { return RemoveSubscriber(*m_state, id, true); }

// Tries each bus upwards, because the token is recorded on the bus that declared the signal. Ids
// are unique along the chain, so the first match is the right one.
bool SignalBus::Unsubscribe(SignalToken token) {
    if (!token) return false;
    for (SignalBus* bus = this; bus; bus = bus->m_parent)
        if (bus->UnsubscribeHere(token.id)) return true;
    return false;
}

void SignalBus::FireRaw(std::type_index type, std::string_view id, const void* value, bool reportUndeclared) {
    // Held for the whole fire: a handler may destroy the bus that declared the signal.
    std::shared_ptr<detail::SignalBusState> keep;
    detail::SignalEntry* entry = nullptr;
    for (SignalBus* bus = this; bus && !entry; bus = bus->m_parent) {
        auto it = bus->m_state->entries.find(type);
        if (it == bus->m_state->entries.end()) continue;
        for (const auto& e : it->second) {
            if (e->id == id) {
                entry = e.get();
                keep = bus->m_state;
                break;
            }
        }
    }
    if (!entry) {
        if (reportUndeclared) log::Error("SignalBus: Fired undeclared signal " + SignalLabel(type, id));
        return;
    }
    // A missing subscriber is only reported; the fire still goes on. Inactive records and dead
    // owners do not count as subscribers.
    if (entry->required) {
        const bool anyone = std::any_of(entry->subscribers.begin(), entry->subscribers.end(),
                                        [](const auto& s) { return s->active && s->guard.Alive(); });
        if (!anyone) {
            log::Error("SignalBus: fired signal " + SignalLabel(type, id) + " with no subscriber; it requires one");
        }
    }
    ++entry->firing;
    // Only the subscribers present when the fire began; the list may grow while handlers run.
    const std::size_t count = entry->subscribers.size();
    // Walks by index, since a push_back from a handler may invalidate iterators. If three are
    // subscribed and the first adds a fourth, the loop still stops after three.
    for (std::size_t i = 0; i < count; ++i) {
        detail::SignalSubscriber* s = entry->subscribers[i].get();
        // Tested afresh at each step, because an earlier handler may have unsubscribed this one or
        // destroyed its owner.
        if (!s->active || !s->guard.Alive()) continue;
        s->handler(value);
    }
    // An inner fire leaves the count above zero, so the cleanup falls to the outermost one.
    if (--entry->firing == 0 && entry->needsCompaction) Compact(*entry);
}

std::size_t SignalBus::SubscriberCountRaw(std::type_index type, std::string_view id) const {
    const detail::SignalEntry* entry = FindEntry(type, id);
    if (!entry) return 0;
    // The list size would be too high during a fire, when ended subscriptions are still in it.
    return static_cast<std::size_t>(std::count_if(entry->subscribers.begin(), entry->subscribers.end(),
                                                  [](const auto& s) { return s->active && s->guard.Alive(); }));
}

}  // namespace engine

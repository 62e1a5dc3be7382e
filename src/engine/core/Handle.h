#pragma once
// Weak references to engine objects that read null once the object is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
/// Shared between an object and every handle to it; `alive` drops to false when the object is destroyed.
struct HandleSlot {
    bool alive = true;
};
}  // namespace detail

/// Base of everything a Handle can point at (scene objects, components, other engine-owned objects).
/// Destroying marks the object dead at once: handles read null from then on, even while the memory is
/// still held until the end of the frame.
class TrackedObject {
public:
    TrackedObject() : m_slot(std::make_shared<detail::HandleSlot>()) {}
    virtual ~TrackedObject();
    TrackedObject(const TrackedObject&) = delete;
    TrackedObject& operator=(const TrackedObject&) = delete;

    /// False once the object has been destroyed (or is being destroyed).
    bool IsAlive() const { return m_slot->alive; }
    const std::shared_ptr<detail::HandleSlot>& Slot() const { return m_slot; }

    using ListenerId = std::uint32_t;
    /// Runs `fn` once when the object dies (owner-bound subscriptions, timers and the like). Runs at once if
    /// the object is already dead. Returns an id for RemoveDeathListener.
    ListenerId AddDeathListener(std::function<void()> fn);
    void RemoveDeathListener(ListenerId id);

protected:
    /// Marks the object dead and runs its death listeners (in the order they were added). Idempotent.
    void MarkDead();

private:
    std::shared_ptr<detail::HandleSlot> m_slot;
    std::vector<std::pair<ListenerId, std::function<void()>>> m_deathListeners;
    ListenerId m_nextListener = 1;
};

/// A weak reference to a TrackedObject-derived T. Get() returns nullptr once the object is destroyed.
/// Never keep a raw pointer from Get() past the current call.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {  // NOLINT: implicit on purpose, like a pointer
        if (object) {
            m_ptr = object;
            m_slot = static_cast<const TrackedObject*>(object)->Slot();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : m_ptr(other.RawUnchecked()), m_slot(other.SlotUnchecked()) {}

    T* Get() const { return (m_slot && m_slot->alive) ? m_ptr : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// True when the handle was never set (as opposed to set and since destroyed).
    bool IsEmpty() const { return !m_slot; }
    void Reset() { m_ptr = nullptr; m_slot.reset(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

    T* RawUnchecked() const { return m_ptr; }
    const std::shared_ptr<detail::HandleSlot>& SlotUnchecked() const { return m_slot; }

private:
    T* m_ptr = nullptr;
    std::shared_ptr<detail::HandleSlot> m_slot;
};

/// A liveness check without a type: true while the watched object lives, or always when none was given.
class LifetimeGuard {
public:
    LifetimeGuard() = default;
    explicit LifetimeGuard(const TrackedObject* owner) {
        if (owner) m_slot = owner->Slot();
    }
    bool HasOwner() const { return m_slot != nullptr; }
    /// True when there is no owner or the owner is alive.
    bool Alive() const { return !m_slot || m_slot->alive; }

private:
    std::shared_ptr<detail::HandleSlot> m_slot;
};

}  // namespace engine

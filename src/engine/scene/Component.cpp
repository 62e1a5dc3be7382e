/*
 * Carries out what a component can ask for itself: switching on and off, choosing its per-frame
 * calls, and running routines and timers. Enabling works together with SceneObject, which sends
 * the same callbacks on activation; both go by m_awoken and m_enableCalled, so OnEnable and
 * OnDisable alternate whichever side acts. Routines and timers go to the runtime's task scheduler
 * with this component as their owner.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"

namespace engine {

void Component::Describe(TypeBuilder<Component>& t) { t.Name("Engine.Component"); }

Component::~Component() = default;

// These three need m_object, which SceneObject::Attach sets, so they cannot be used in a
// component's constructor.
Transform& Component::GetTransform() const { return m_object->GetTransform(); }
Runtime& Component::Rt() const { return m_object->Rt(); }
SceneWorld& Component::World() const { return m_object->World(); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // On an inactive object only the wish is stored; SceneObject reads m_enabled when the object
    // becomes active.
    if (!IsAlive() || !m_awoken || !m_object->ActiveInHierarchy()) return;
    if (enabled && !m_enableCalled) {
        // Set before the callback, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        m_enableCalled = true;
        OnEnable();
        if (!m_started) World().QueueStart(*this);
    } else if (!enabled && m_enableCalled) {
        m_enableCalled = false;
        OnDisable();
    }
}

void Component::SetTicks(std::uint8_t ticks) {
    if (ticks == m_ticks) return;
    if (m_object && m_awoken && IsAlive()) {
        // Leaves the world's lists while m_ticks still holds the old mask, then joins with the new
        // one.
        World().Unregister(*this);
        m_ticks = ticks;
        World().Register(*this);
    } else {
        // In a constructor there is no object yet; the mask is stored and used when the object
        // registers the component.
        m_ticks = ticks;
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsAlive()) return {};
    if (!m_object->ActiveInHierarchy()) {
        log::Error("Routine couldn't be started because the object '" + m_object->Name() + "' is inactive.");
        return {};
    }
    return Rt().Tasks().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) { Rt().Tasks().Stop(handle); }

void Component::StopRoutine(RoutineHandle* handle) {
    if (!handle || !*handle) return;
    Rt().Tasks().Stop(*handle);
    *handle = {};
}

void Component::StopAllRoutines() { Rt().Tasks().StopAll(this); }

TimerHandle Component::Invoke(float seconds, std::function<void()> fn, bool unscaled) {
    // Unlike StartRoutine, an inactive object does not prevent this; only a dead component gets an
    // empty handle, and fn is then dropped.
    if (!IsAlive()) return {};
    return Rt().Tasks().Delay(seconds, std::move(fn), TimerOptions{unscaled, this, {}});
}

TimerHandle Component::Invoke(const std::string& name, float seconds, std::function<void()> fn) {
    if (!IsAlive()) return {};
    return Rt().Tasks().Delay(seconds, std::move(fn), TimerOptions{false, this, name});
}

void Component::CancelInvoke(const std::string& name) { Rt().Tasks().CancelTimers(this, name); }

}  // namespace engine

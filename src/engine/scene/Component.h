#pragma once
// Behaviour attached to a scene object, called by the world at fixed points of the frame.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/time/Scheduler.h"

namespace engine {

class Collider;
class Runtime;
class SceneObject;
struct Collision;
class SceneWorld;
class Transform;
class TypeInfo;
template <class T>
class TypeBuilder;

/// Which per-frame calls a component wants; the rest cost nothing.
enum Ticks : std::uint8_t {
    kTickNone = 0,
    kTickUpdate = 1 << 0,
    kTickFixedUpdate = 1 << 1,
    kTickLateUpdate = 1 << 2,
    kTickContactStay = 1 << 3,  ///< OnCollisionStay / OnTriggerStay each step while touching
};

/// Lifecycle: Awake when created on an active object (or on first activation), OnEnable while enabled and
/// active, Start before its first Update (the next Update stage after it was enabled), Update / FixedUpdate /
/// LateUpdate each frame as asked through SetTicks, OnDisable, and OnDestroy at the end of the frame it was
/// destroyed in. Handles to it read null as soon as it is destroyed.
class Component : public TrackedObject {
public:
    ~Component() override;

    SceneObject& Object() const { return *m_object; }
    Transform& GetTransform() const;
    Runtime& Rt() const;
    SceneWorld& World() const;

    bool Enabled() const { return m_enabled; }
    /// Enables or disables the per-frame calls; OnEnable/OnDisable run when the object is active.
    void SetEnabled(bool enabled);
    /// Enabled, awake and on an active object.
    bool IsActiveAndEnabled() const { return m_enableCalled; }
    bool HasStarted() const { return m_started; }
    /// The registered type of this component, or nullptr when its class is not described.
    const TypeInfo* Type() const { return m_type; }
    /// This component as a pointer to its described class (what Type()'s field table expects).
    void* TypedSelf() const { return m_typedSelf; }

    static void Describe(TypeBuilder<Component>& t);

    /// Starts a routine owned by this component: its first step runs inside this call; it stops when the
    /// object is deactivated or the component destroyed. Fails (empty handle, error in the log) when the
    /// object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    /// Stops the routine held in `handle` (if any) and clears it.
    void StopRoutine(RoutineHandle* handle);
    void StopAllRoutines();

    /// Calls `fn` after `seconds` of game time (or real time), dropped if this component dies first.
    TimerHandle Invoke(float seconds, std::function<void()> fn, bool unscaled = false);
    /// A delayed call with a name, cancelled by CancelInvoke(name).
    TimerHandle Invoke(const std::string& name, float seconds, std::function<void()> fn);
    void CancelInvoke(const std::string& name = {});

    // Lifecycle and per-frame calls; override what the component needs.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    /// Contacts of a collider on this object or on a child collider of this object's body, sent after the
    /// fixed step that found them (engine/physics/PhysicsWorld.h). `other` is null on an exit when the other
    /// collider is gone.
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}

    /// The Ticks mask asked for with SetTicks.
    std::uint8_t TickMask() const { return m_ticks; }

protected:
    Component() = default;
    /// Asks for per-frame calls (a Ticks mask). Set it in the constructor; later changes take effect too.
    void SetTicks(std::uint8_t ticks);

private:
    friend class SceneObject;
    friend class SceneWorld;

    SceneObject* m_object = nullptr;
    const TypeInfo* m_type = nullptr;
    void* m_typedSelf = nullptr;  // this, as the most derived described class (for field tables)
    std::uint64_t m_order = 0;
    std::int32_t m_tickIndex[3] = {-1, -1, -1};
    std::uint8_t m_ticks = kTickNone;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enableCalled = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_destroyQueued = false;
    bool m_countedForStay = false;

    void Kill() { MarkDead(); }
};

}  // namespace engine

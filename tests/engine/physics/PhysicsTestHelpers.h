/*
 * Builds box objects in a TestRuntime and turns the physics callbacks they receive into strings a
 * test can compare in order. A test places objects, attaches a recorder, steps the runtime, then
 * reads the log. Names are resolved when a callback arrives, so an object destroyed earlier in the
 * same delivery is logged as "-".
 */
#pragma once
// Small scenes for the physics tests: a floor, boxes, and a component that records what it is told.
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"

namespace engine::testing {

/// Writes each callback as "<kind> <other object's name>" ("enter Weapon", "trigger-exit -" when gone).
class ContactRecorder : public Component {
public:
    std::vector<std::string> events;
    // Summed over enter callbacks only; stay and exit add nothing.
    int contacts = 0;
    std::function<void(const Collision&)> onEnter;

    static std::string NameOf(const Collider* c) { return c ? c->Object().Name() : "-"; }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("enter " + NameOf(c.collider.Get()));
        contacts += c.ContactCount();
        // Runs after the event is logged, so a handler that destroys the other object cannot
        // change its own entry.
        if (onEnter) onEnter(c);
    }
    void OnCollisionStay(const Collision& c) override { events.push_back("stay " + NameOf(c.collider.Get())); }
    void OnCollisionExit(const Collision& c) override { events.push_back("exit " + NameOf(c.collider.Get())); }
    void OnTriggerEnter(Collider* other) override { events.push_back("trigger-enter " + NameOf(other)); }
    void OnTriggerStay(Collider* other) override { events.push_back("trigger-stay " + NameOf(other)); }
    void OnTriggerExit(Collider* other) override { events.push_back("trigger-exit " + NameOf(other)); }
    // Without this call no stay events arrive; with it, five steps of resting contact give one
    // enter and four stays.
    void WantStay() { SetTicks(kTickContactStay); }
    int Count(const std::string& event) const {
        int n = 0;
        // Matches the whole string, so "enter Ball" does not count "trigger-enter Ball".
        for (const auto& e : events) n += e == event;
        return n;
    }
};

/// A static box 40 × 2 × 40 whose top is at y = 0.
inline SceneObject* MakeFloor(TestRuntime& rt, const std::string& name = "Floor") {
    SceneObject* o = rt.Create(name);
    o->GetTransform().SetPosition({0, -1, 0});
    o->AddComponent<BoxCollider>()->SetSize({40, 2, 40});
    return o;
}

enum class BodyKind { None, Dynamic, Kinematic };

inline SceneObject* MakeBox(TestRuntime& rt, const std::string& name, const Vec3& position, const Vec3& size,
                            BodyKind kind = BodyKind::Dynamic, Transform* parent = nullptr) {
    SceneObject* o = rt.Create(name, parent);
    // World space even under a parent: a box at (2, 1, 0) below an unrotated parent at (1, 1, 0)
    // gets local position (1, 0, 0).
    o->GetTransform().SetPosition(position);
    // With None, the collider joins a body above it in the hierarchy, or is static if there is
    // none.
    if (kind != BodyKind::None) o->AddComponent<Rigidbody>()->SetIsKinematic(kind == BodyKind::Kinematic);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
}

inline PhysicsWorld& Physics(TestRuntime& rt) { return rt.Rt().Get<PhysicsWorld>(); }

}  // namespace engine::testing

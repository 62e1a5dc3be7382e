#pragma once
// Pools of clones of a prototype: rent a clone (a parked one, or a new copy of the prototype) and give it
// back later. Clones stay in the scene under the prototype's parent, switched on while rented and off while
// parked.
#include <deque>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"

namespace Korvo::Dizo::Core::Pool {

/// How a pool reaches the scene object of a pooled T and back. Components: the object they sit on.
template <class T>
struct PoolItemTraits {
    using Prototype = T;
    static engine::SceneObject* ObjectOf(T* item) { return item ? &item->Object() : nullptr; }
    static engine::SceneObject& ObjectOfProto(Prototype& proto) { return proto.Object(); }
    /// The clone's T in the place `proto` has among its object's T components (the first T without one).
    static T* ItemOf(engine::SceneObject& clone, const Prototype* proto) {
        const std::vector<T*> copies = clone.template GetComponents<T>();
        if (proto) {
            const std::vector<T*> own = proto->Object().template GetComponents<T>();
            for (std::size_t i = 0; i < own.size() && i < copies.size(); ++i)
                if (own[i] == proto) return copies[i];
        }
        return copies.empty() ? nullptr : copies.front();
    }
};

/// Transforms belong to their objects: the prototype is referred to through its object.
template <>
struct PoolItemTraits<engine::Transform> {
    using Prototype = engine::SceneObject;
    static engine::SceneObject* ObjectOf(engine::Transform* item) { return item ? &item->Object() : nullptr; }
    static engine::SceneObject& ObjectOfProto(Prototype& proto) { return proto; }
    static engine::Transform* ItemOf(engine::SceneObject& clone, const Prototype*) { return &clone.GetTransform(); }
};

template <class T>
class ComponentPool {
public:
    using Traits = PoolItemTraits<T>;
    using Prototype = typename Traits::Prototype;

    ComponentPool() = default;
    virtual ~ComponentPool() = default;

    /// The prototype the clones copy (set in the owner's content).
    Prototype* Proto() const { return m_proto.Get(); }
    void SetProto(Prototype* proto) { m_proto = proto; }

    /// A parked clone, or a new one from CreateInstance; switched on. nullptr (error in the log) when no clone
    /// can be made.
    T* Rent() {
        T* item = nullptr;
        while (!item && !m_parked.empty()) {
            engine::SceneObject* object = m_parked.front().Get();
            m_parked.pop_front();
            if (object) item = Traits::ItemOf(*object, m_proto.Get());
        }
        if (!item) item = CreateInstance();
        if (!item) return nullptr;
        OnBeforeRent(item);
        return item;
    }

    /// Switches the clone off and parks it for reuse. A missing or already parked clone is ignored with a
    /// warning.
    void Return(T* item) {
        engine::SceneObject* object = Traits::ObjectOf(item);
        if (!object || !object->IsAlive()) {
            engine::log::Warning("ComponentPool: Return of a missing object is ignored.");
            return;
        }
        for (const auto& parked : m_parked) {
            if (parked.Get() == object) {
                engine::log::Warning("ComponentPool: '" + object->Name() + "' is already in the pool.");
                return;
            }
        }
        OnBeforeReturn(item);
        m_parked.emplace_back(object);
    }

    /// Parked clones that are still alive.
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& parked : m_parked)
            if (parked) ++n;
        return n;
    }

protected:
    /// A new clone of the prototype's object under the prototype's parent, with the prototype's local
    /// position, rotation and scale.
    virtual T* CreateInstance() {
        Prototype* proto = m_proto.Get();
        if (!proto) {
            engine::log::Error("ComponentPool: no prototype to clone; nothing rented.");
            return nullptr;
        }
        engine::SceneObject& source = Traits::ObjectOfProto(*proto);
        engine::Transform* parent = source.GetTransform().Parent();
        engine::SceneObject* clone = source.World().Instantiate(source, parent, false);
        if (!clone) return nullptr;
        const engine::Transform& from = source.GetTransform();
        clone->GetTransform().SetLocalPositionAndRotation(from.LocalPosition(), from.LocalRotation());
        clone->GetTransform().SetLocalScale(from.LocalScale());
        return Traits::ItemOf(*clone, proto);
    }
    /// Switches the clone's object on.
    virtual void OnBeforeRent(T* item) { Traits::ObjectOf(item)->SetActive(true); }
    /// Switches the clone's object off.
    virtual void OnBeforeReturn(T* item) { Traits::ObjectOf(item)->SetActive(false); }

    engine::Handle<Prototype> m_proto;

private:
    std::deque<engine::Handle<engine::SceneObject>> m_parked;
};

}  // namespace Korvo::Dizo::Core::Pool

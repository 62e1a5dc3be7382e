#pragma once
// Base of a component that must exist once, at the scene root, for the whole run.
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Handle.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"
#include "framework/utils/TypeText.h"

namespace Korvo::Core::Utils {

/// rt.Get<RootSingletons>(): the claimed instance of each RootSingletonManager class in this runtime.
class RootSingletons {
public:
    explicit RootSingletons(engine::Runtime&) {}

    /// nullptr when none claimed it or the one that did is destroyed.
    engine::Component* Find(std::type_index type) const {
        auto it = m_instances.find(type);
        return it == m_instances.end() ? nullptr : it->second.Get();
    }
    void Claim(std::type_index type, engine::Component* instance) { m_instances[type] = instance; }

private:
    std::unordered_map<std::type_index, engine::Handle<engine::Component>> m_instances;
};

/// T is the concrete class (`class Foo : public RootSingletonManager<Foo>`, described with
/// `Base<engine::Component>()` so content can place it). When the component is created,
/// a second one of the same class destroys its whole object at once; the first renames its object to T's
/// short name, moves it to the scene root keeping its world placement, claims Instance and keeps the object
/// across scene changes.
template <class T>
class RootSingletonManager : public engine::Component {
public:
    /// The instance of T that claimed the runtime; nullptr before that or once it is destroyed.
    static T* Instance(engine::Runtime& runtime) {
        return dynamic_cast<T*>(runtime.Get<RootSingletons>().Find(typeid(T)));
    }

    /// The creation step; an override calls this first and stops when the component is no longer alive.
    void Awake() override {
        RootSingletons& instances = Rt().template Get<RootSingletons>();
        engine::Component* current = instances.Find(typeid(T));
        if (current && current != this) {
            World().Destroy(&Object());
            return;
        }
        Object().SetName(ShortTypeName<T>());
        if (GetTransform().Parent()) GetTransform().SetParent(nullptr, true);
        instances.Claim(typeid(T), this);
        World().DontDestroyOnLoad(&Object());
    }

protected:
    RootSingletonManager() = default;
};

}  // namespace Korvo::Core::Utils

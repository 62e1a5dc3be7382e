#pragma once
// Base of a component that must exist once, at the scene root, for the whole run.
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneWorld.h"
#include "framework/utils/TypeText.h"

namespace Korvo::Core::Utils {

/// The claimed instance of each RootSingletonManager class in the project (bound in the project container).
class RootSingletons {
public:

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
/// `Base<RootSingletonManager<Foo>>()` so content can place it and the container injects the claims). When the
/// component is created, a second one of the same class destroys its whole object at once; the first renames
/// its object to T's short name, moves it to the scene root keeping its world placement, claims Instance and
/// keeps the object across scene changes. A component that was not injected claims nothing (an error).
template <class T>
class RootSingletonManager : public engine::Component {
public:
    /// The instance of T that claimed the project; nullptr before that or once it is destroyed.
    static T* Instance(const RootSingletons& singletons) { return dynamic_cast<T*>(singletons.Find(typeid(T))); }

    static void Describe(engine::TypeBuilder<RootSingletonManager<T>>& t) {
        // T's own name is not registered yet while T is being described.
        t.Name("Korvo.Core.Utils.RootSingletonManager<" + FullTypeName(typeid(T)) + ">")
            .template Base<engine::Component>();
        t.Inject(&RootSingletonManager::m_singletons);
    }

    /// The creation step; an override calls this first and stops when the component is no longer alive.
    void Awake() override {
        if (!m_singletons) {
            engine::log::Error("RootSingletonManager: '" + Object().Name() +
                               "' was not injected through a container; it claims nothing.");
            return;
        }
        RootSingletons& instances = *m_singletons;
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

private:
    RootSingletons* m_singletons = nullptr;
};

}  // namespace Korvo::Core::Utils

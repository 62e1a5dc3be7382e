#pragma once
// The "static Instance set on creation" of the publisher tool's components, kept in one object of the project
// container (StaticInstances, one entry per class) so that a new project starts without them.
#include <map>
#include <set>
#include <typeindex>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Container;
class SceneWorld;
}  // namespace engine

namespace Publisher {

/// The registered component of each class for one project (bound in the project container), and the scene and
/// container that the tool's scene singletons are made in and injected through. Components hold it by handle:
/// the project container goes before the scene's last objects do.
class StaticInstances : public engine::TrackedObject {
public:
    StaticInstances(engine::SceneWorld& world, engine::Container& project) : m_world(world), m_project(project) {}

    /// The component registered for `type`; nullptr before that and once it is destroyed.
    engine::Component* Find(std::type_index type) const {
        auto it = m_instances.find(type);
        return it == m_instances.end() ? nullptr : it->second.Get();
    }
    void Set(std::type_index type, engine::Component* instance) { m_instances[type] = instance; }
    /// True the first time it is asked for `type` in the project: for a class that reports its missing
    /// instance once.
    bool FirstMiss(std::type_index type) { return m_missed.insert(type).second; }

    engine::SceneWorld& World() const { return m_world; }
    engine::Container& Project() const { return m_project; }

private:
    engine::SceneWorld& m_world;
    engine::Container& m_project;
    std::map<std::type_index, engine::Handle<engine::Component>> m_instances;
    std::set<std::type_index> m_missed;
};

template <class T>
class StaticInstance {
public:
    /// The component last registered; nullptr before that and once it is destroyed.
    static T* Get(const StaticInstances& instances) { return dynamic_cast<T*>(instances.Find(typeid(T))); }
    /// Called by the component on creation.
    static void Set(StaticInstances& instances, T* instance) { instances.Set(typeid(T), instance); }
};

}  // namespace Publisher

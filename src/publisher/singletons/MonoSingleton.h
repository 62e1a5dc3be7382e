#pragma once
// The publisher tool's scene-singleton base: the single T component of the run, found among the loaded
// components or made on an object of its own, and kept across scene loads. Its static lives in the project's
// StaticInstances.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/Container.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "publisher/singletons/StaticInstance.h"

namespace ZORIDE {

template <class T>
class MonoSingleton : public engine::Component {
public:
    /// The component of the run: the first loaded one (with the error "不应该存在多个单例！" when there are more,
    /// and then not kept across scene loads), else a new object "(singleton)<full class name>" whose component
    /// is injected from the project container.
    static T& Instance(Publisher::StaticInstances& instances) {
        if (T* t = Publisher::StaticInstance<T>::Get(instances)) return *t;
        engine::SceneWorld& world = instances.World();
        std::vector<T*> found = world.FindObjectsOfType<T>();
        if (found.size() > 1) {
            engine::log::Error("不应该存在多个单例！");
            Publisher::StaticInstance<T>::Set(instances, found.front());
            return *found.front();
        }
        T* t = found.empty() ? Create(instances) : found.front();
        Publisher::StaticInstance<T>::Set(instances, t);
        world.DontDestroyOnLoad(&t->Object());
        return *t;
    }

private:
    static T* Create(Publisher::StaticInstances& instances) {
        T* t = instances.World().Create("(singleton)" + engine::TypeOf<T>().FullName())->template AddComponent<T>();
        instances.Project().Inject(static_cast<engine::Component&>(*t));
        return t;
    }
};

}  // namespace ZORIDE

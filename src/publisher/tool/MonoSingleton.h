#pragma once
// The publisher tool's scene-singleton base: the single T component of the run, found among the loaded
// components or made on an object of its own, and kept across scene loads. Its static lives in the runtime.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"

namespace ZORIDE {

template <class T>
struct MonoSingletonStatics {
    explicit MonoSingletonStatics(engine::Runtime&) {}
    engine::Handle<T> instance;
};

template <class T>
class MonoSingleton : public engine::Component {
public:
    /// The component of the run: the first loaded one (with the error "不应该存在多个单例！" when there are more,
    /// and then not kept across scene loads), else a new object "(singleton)<full class name>".
    static T& Instance(engine::Runtime& runtime) {
        auto& statics = runtime.Get<MonoSingletonStatics<T>>();
        if (T* t = statics.instance.Get()) return *t;
        engine::SceneWorld& world = runtime.Get<engine::SceneWorld>();
        std::vector<T*> found = world.FindObjectsOfType<T>();
        if (found.size() > 1) {
            engine::log::Error("不应该存在多个单例！");
            statics.instance = found.front();
            return *found.front();
        }
        T* t = found.empty() ? world.Create("(singleton)" + engine::TypeOf<T>().FullName())->template AddComponent<T>()
                             : found.front();
        statics.instance = t;
        world.DontDestroyOnLoad(&t->Object());
        return *t;
    }
};

}  // namespace ZORIDE

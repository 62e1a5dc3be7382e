#pragma once
// The two singleton kinds of the bridge library. Their statics live in one object of the project container
// (Singletons), so a new project starts without managers.
//
// MonoSingleton<T, V>: a manager component on a persistent scene object named after the manager's class
// (the name the host addresses its messages to), with a platform object of base V doing its work.
// Singleton<T>: a plain object made on first use, under a lock.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/Container.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"

namespace Zv::Extend {

class ISingleton;

/// The statics of both singleton kinds for one project (bound in the project container): per class, the
/// manager component and whether its object was torn down, or the plain object; and the scene and container
/// that new ones are made in and injected through. Managers hold it by handle: the project container goes
/// before the scene's last objects do.
class Singletons : public engine::TrackedObject {
public:
    struct ManagerState {
        engine::Handle<engine::Component> mInstance;
        bool applicationIsQuitting = false;
    };
    struct PlainState {
        std::unique_ptr<ISingleton> mInstance;
        std::mutex mLock;
    };

    Singletons(engine::SceneWorld& world, engine::Container& project) : m_world(world), m_project(project) {}
    ~Singletons();

    engine::SceneWorld& World() const { return m_world; }
    engine::Container& Project() const { return m_project; }
    /// The state of the manager class `type` (made empty on first use).
    ManagerState& Manager(std::type_index type) { return m_managers[type]; }
    /// The state of the plain singleton class `type` (made empty on first use; never moves).
    PlainState& Plain(std::type_index type);

private:
    engine::SceneWorld& m_world;
    engine::Container& m_project;
    std::map<std::type_index, ManagerState> m_managers;
    std::map<std::type_index, std::unique_ptr<PlainState>> m_plain;
};

/// The one operation every manager offers over its own class.
template <class T>
class SingletonInterface {
public:
    virtual ~SingletonInterface() = default;
    virtual void init() = 0;
};

/// A plain singleton's start-up hook.
class ISingleton {
public:
    virtual ~ISingleton() = default;
    /// False: the object cannot work and is dropped (its Instance stays empty and the next use tries again).
    virtual bool OnSingletonInit() = 0;
};

/// Names the object path a manager wants in the hierarchy; no manager of this program carries one.
struct MonoSingletonPath {
    std::string mPathInHierarchy;
    const std::string& PathInHierarchy() const { return mPathInHierarchy; }
};

/// Which platform class serves a platform base: one specialisation per base, next to it. `kPrefix` is the
/// manager's tag ("AD" for Zv.ADAndroid), `Create` makes the Android platform over the project's singletons.
/// The table is fixed when the program is built: no class is ever looked up by a name made at run time.
template <class V>
struct AndroidPlatformOf;

class SingletonInterfaceExtend {
public:
    /// Makes the platform object for a manager of tag `prefix` into `out` and runs its init. A tag that is not
    /// the table's entry for V leaves `out` empty with an error.
    template <class V>
    static void AssemblyCreate(Singletons& singletons, const std::string& prefix, std::unique_ptr<V>& out) {
        engine::log::Info("AssemblyCreate platform=ANDROID");
        if (prefix != AndroidPlatformOf<V>::kPrefix) {
            engine::log::Error("AssemblyCreate: no platform class Zv." + prefix + "Android in the table.");
            return;
        }
        out = AndroidPlatformOf<V>::Create(singletons);
        out->init();
    }
};

template <class T, class V>
class MonoSingleton : public engine::Component, public SingletonInterface<T> {
public:
    /// The manager, created on first use on the object named T::kObjectName (found or made, kept across scene
    /// loads) and injected from the project container; nullptr once its object was torn down.
    static T* Instance(Singletons& singletons) {
        Singletons::ManagerState& state = singletons.Manager(typeid(T));
        if (state.applicationIsQuitting) return nullptr;
        if (T* t = dynamic_cast<T*>(state.mInstance.Get())) return t;
        engine::SceneWorld& world = singletons.World();
        std::vector<T*> found = world.FindObjectsOfType<T>();
        if (!found.empty()) {
            if (found.size() > 1) engine::log::Error("More than 1!");
            state.mInstance = found.front();
            found.front()->SetUp(singletons);
            return found.front();
        }
        const std::string name = T::kObjectName;
        engine::log::Info("Instance Name: " + name);
        engine::SceneObject* object = world.Find(name);
        if (!object) object = world.Create(name);
        T* created = object->AddComponent<T>();
        state.mInstance = created;
        created->SetUp(singletons);
        return created;
    }

    /// The manager when it exists already; never makes one (for closing what an existing manager opened, also
    /// while the scene is torn down).
    static T* Existing(Singletons& singletons) {
        return dynamic_cast<T*>(singletons.Manager(typeid(T)).mInstance.Get());
    }

    /// The platform prefix: the class name with every "Manager" removed ("AD", "Tj").
    const std::string& Tag() const { return mTag; }
    /// The platform object; nullptr before set-up.
    V* Platform() const { return mInterface.get(); }

    /// Teardown of the manager's object: from then on Instance answers nothing.
    void OnDestroy() override {
        engine::log::Info("OnDestroy~~~~~~~");
        Singletons* singletons = m_singletons.Get();
        if (!singletons) return;  // never injected nor set up, or the project is gone: nothing is served any more
        Singletons::ManagerState& state = singletons->Manager(typeid(T));
        // Only the manager that serves ends the service; a stray second component going changes nothing.
        T* self = static_cast<T*>(this);
        if (state.mInstance.Get() && state.mInstance.Get() != self) return;
        state.applicationIsQuitting = true;
        state.mInstance.Reset();
    }

protected:
    /// Each manager's Describe adds the injection of the project's singletons.
    template <class D>
    static void DescribeSingleton(engine::TypeBuilder<D>& t) {
        t.Inject(&MonoSingleton::m_singletons);
    }
    Singletons* Statics() const { return m_singletons.Get(); }

    std::string mTag;
    std::unique_ptr<V> mInterface;

private:
    // A manager found in a scene gets the same set-up as one made by Instance, once: it is injected from the
    // project container (a manager placed by code was not), gets its platform and is kept across scene loads.
    void SetUp(Singletons& singletons) {
        if (m_setUp) return;
        m_setUp = true;
        singletons.Project().Inject(static_cast<engine::Component&>(*this));
        m_singletons = &singletons;
        mTag = T::kObjectName;
        for (auto at = mTag.find("Manager"); at != std::string::npos; at = mTag.find("Manager"))
            mTag.erase(at, std::string("Manager").size());
        SingletonInterfaceExtend::AssemblyCreate<V>(singletons, mTag, mInterface);
        static_cast<T*>(this)->init();
        this->World().DontDestroyOnLoad(&this->Object());
    }

    engine::Handle<Singletons> m_singletons;
    bool m_setUp = false;
};

class SingletonCreator {
public:
    /// A new T through its parameterless constructor, injected from the project container, then its
    /// OnSingletonInit; nullptr when that fails.
    template <class T>
    static std::unique_ptr<T> CreateSingleton(Singletons& singletons) {
        std::unique_ptr<T> t = singletons.Project().template Instantiate<T>();
        if (!t) return nullptr;
        t->m_singletons = &singletons;
        if (!t->OnSingletonInit()) return nullptr;
        return t;
    }
};

template <class T>
class Singleton : public ISingleton {
public:
    /// The object, created on first use under the lock; nullptr when its creation failed (tried again next
    /// time).
    static T* Instance(Singletons& singletons) {
        Singletons::PlainState& state = singletons.Plain(typeid(T));
        std::lock_guard lock(state.mLock);
        if (!state.mInstance) state.mInstance = SingletonCreator::CreateSingleton<T>(singletons);
        return static_cast<T*>(state.mInstance.get());
    }

    bool OnSingletonInit() override { return true; }
    /// Empties the instance (nothing calls it during a run). `this` is freed: return at once.
    virtual void Dispose() { m_singletons->Plain(typeid(T)).mInstance.reset(); }

private:
    friend class SingletonCreator;
    Singletons* m_singletons = nullptr;
};

}  // namespace Zv::Extend

namespace Zv {
/// No bridge for another mobile platform exists; the platform object is always the Android one.
struct AssemblyCreate {};
struct IosBridge {};
}  // namespace Zv

#pragma once
// The two singleton kinds of the publisher's bridge library. Their statics live in the runtime (one set per
// runtime and per class), so a new runtime starts without managers.
//
// MonoSingleton<T, V>: a manager component on a persistent scene object named after the manager's class
// (the name the host addresses its messages to), with a platform object of base V doing its work.
// Singleton<T>: a plain object made on first use, under a lock.
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"

namespace Zv::Extend {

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
/// manager's tag ("AD" for Zv.ADAndroid), `Create` makes the Android platform. The table is fixed when the
/// program is built: no class is ever looked up by a name made at run time.
template <class V>
struct AndroidPlatformOf;

class SingletonInterfaceExtend {
public:
    /// Makes the platform object for a manager of tag `prefix` into `out` and runs its init. A tag that is not
    /// the table's entry for V leaves `out` empty with an error.
    template <class V>
    static void AssemblyCreate(engine::Runtime& runtime, const std::string& prefix, std::unique_ptr<V>& out) {
        engine::log::Info("AssemblyCreate platform=ANDROID");
        if (prefix != AndroidPlatformOf<V>::kPrefix) {
            engine::log::Error("AssemblyCreate: no platform class Zv." + prefix + "Android in the table.");
            return;
        }
        out = AndroidPlatformOf<V>::Create(runtime);
        out->init();
    }
};

/// The statics of MonoSingleton<T, V>, per runtime.
template <class T>
struct MonoSingletonStatics {
    explicit MonoSingletonStatics(engine::Runtime&) {}
    engine::Handle<T> mInstance;
    bool applicationIsQuitting = false;
};

template <class T, class V>
class MonoSingleton : public engine::Component, public SingletonInterface<T> {
public:
    /// The manager, created on first use on the object named T::kObjectName (found or made, kept across scene
    /// loads); nullptr once its object was torn down.
    static T* Instance(engine::Runtime& runtime) {
        auto& statics = runtime.Get<MonoSingletonStatics<T>>();
        if (statics.applicationIsQuitting) return nullptr;
        if (T* t = statics.mInstance.Get()) return t;
        engine::SceneWorld& world = runtime.Get<engine::SceneWorld>();
        std::vector<T*> found = world.FindObjectsOfType<T>();
        if (!found.empty()) {
            if (found.size() > 1) engine::log::Error("More than 1!");
            statics.mInstance = found.front();
            found.front()->SetUp();
            return found.front();
        }
        const std::string name = T::kObjectName;
        engine::log::Info("Instance Name: " + name);
        engine::SceneObject* object = world.Find(name);
        if (!object) object = world.Create(name);
        T* created = object->AddComponent<T>();
        statics.mInstance = created;
        created->SetUp();
        return created;
    }

    /// The manager when it exists already; never makes one (for closing what an existing manager opened, also
    /// while the scene is torn down).
    static T* Existing(engine::Runtime& runtime) { return runtime.Get<MonoSingletonStatics<T>>().mInstance.Get(); }

    /// The platform prefix: the class name with every "Manager" removed ("AD", "Tj").
    const std::string& Tag() const { return mTag; }
    /// The platform object; nullptr before set-up.
    V* Platform() const { return mInterface.get(); }

    /// Teardown of the manager's object: from then on Instance answers nothing.
    void OnDestroy() override {
        engine::log::Info("OnDestroy~~~~~~~");
        auto& statics = this->Rt().template Get<MonoSingletonStatics<T>>();
        // Only the manager that serves ends the service; a stray second component going changes nothing.
        T* self = static_cast<T*>(this);
        if (statics.mInstance.Get() && statics.mInstance.Get() != self) return;
        statics.applicationIsQuitting = true;
        statics.mInstance.Reset();
    }

protected:
    std::string mTag;
    std::unique_ptr<V> mInterface;

private:
    // A manager found in a scene gets the same set-up as one made by Instance, once.
    void SetUp() {
        if (m_setUp) return;
        m_setUp = true;
        mTag = T::kObjectName;
        for (auto at = mTag.find("Manager"); at != std::string::npos; at = mTag.find("Manager"))
            mTag.erase(at, std::string("Manager").size());
        SingletonInterfaceExtend::AssemblyCreate<V>(this->Rt(), mTag, mInterface);
        static_cast<T*>(this)->init();
        this->World().DontDestroyOnLoad(&this->Object());
    }

    bool m_setUp = false;
};

/// The statics of Singleton<T>, per runtime.
template <class T>
struct SingletonStatics {
    explicit SingletonStatics(engine::Runtime&) {}
    std::unique_ptr<T> mInstance;
    std::mutex mLock;
};

class SingletonCreator {
public:
    /// A new T through its parameterless constructor, then its OnSingletonInit; nullptr when that fails.
    template <class T>
    static std::unique_ptr<T> CreateSingleton(engine::Runtime& runtime) {
        auto t = std::make_unique<T>();
        t->m_runtime = &runtime;
        if (!t->OnSingletonInit()) return nullptr;
        return t;
    }
};

template <class T>
class Singleton : public ISingleton {
public:
    /// The object, created on first use under the lock; nullptr when its creation failed (tried again next
    /// time).
    static T* Instance(engine::Runtime& runtime) {
        auto& statics = runtime.Get<SingletonStatics<T>>();
        std::lock_guard lock(statics.mLock);
        if (!statics.mInstance) statics.mInstance = SingletonCreator::CreateSingleton<T>(runtime);
        return statics.mInstance.get();
    }

    bool OnSingletonInit() override { return true; }
    /// Empties the instance (nothing calls it during a run). `this` is freed: return at once.
    virtual void Dispose() { m_runtime->template Get<SingletonStatics<T>>().mInstance.reset(); }

protected:
    engine::Runtime& Rt() const { return *m_runtime; }

private:
    friend class SingletonCreator;
    engine::Runtime* m_runtime = nullptr;
};

}  // namespace Zv::Extend

namespace Zv {
/// No bridge for another mobile platform exists; the platform object is always the Android one.
struct AssemblyCreate {};
struct IosBridge {};
}  // namespace Zv

#pragma once
// The one road to the host application: static methods of the host's bridge class, or methods of its current
// activity, by name, through the engine's host bridge. Made on the first host call; a host without an
// activity cannot be reached, and every call then answers its result type's default (the next call tries
// again).
#include <string>
#include <vector>

#include "engine/platform/HostBridge.h"
#include "publisher/bridge/Singletons.h"

namespace Zv {

class AndroidBridge final : public Extend::Singleton<AndroidBridge> {
public:
    using Args = std::vector<engine::HostArg>;

    /// Finds the host's bridge class (warning when there is none: static calls then go to the activity) and
    /// its activity (error "AndroidManger curActivity is null !" and false when there is none).
    bool OnSingletonInit() override;

    /// A static method of the bridge class; without the class, the activity's method of that name.
    void CallFun(const std::string& funName, Args args = {});
    /// The same with a result: bool, int or std::string.
    template <class T>
    T CallFun(const std::string& funName, Args args = {}) {
        return Get<T>(Route(), funName, std::move(args));
    }
    /// A method of the current activity; nothing without one.
    void CallActivityFun(const std::string& funName, Args args = {});
    /// The same with a result; the default (false, 0, "") without an activity.
    template <class T>
    T CallActivityFun(const std::string& funName, Args args = {}) {
        if (!curActivity) return T{};
        return Get<T>(engine::HostRoute::Activity, funName, std::move(args));
    }

    /// Shorthands over Instance: a call without a bridge (its creation failed) does nothing and answers the
    /// default.
    static void Call(engine::Runtime& runtime, const std::string& funName, Args args = {});
    template <class T>
    static T Call(engine::Runtime& runtime, const std::string& funName, Args args = {}) {
        AndroidBridge* bridge = Instance(runtime);
        return bridge ? bridge->CallFun<T>(funName, std::move(args)) : T{};
    }
    template <class T>
    static T CallActivity(engine::Runtime& runtime, const std::string& funName, Args args = {}) {
        AndroidBridge* bridge = Instance(runtime);
        return bridge ? bridge->CallActivityFun<T>(funName, std::move(args)) : T{};
    }

    bool HasBridgeClass() const { return androidBridgeClass; }
    bool HasActivity() const { return curActivity; }

private:
    engine::HostRoute Route() const {
        return androidBridgeClass ? engine::HostRoute::Static : engine::HostRoute::Activity;
    }
    template <class T>
    T Get(engine::HostRoute route, const std::string& funName, Args args);

    // Whether the host has them; the host application itself stands behind the engine's bridge.
    bool curActivity = false;
    bool androidBridgeClass = false;
};

template <>
bool AndroidBridge::Get<bool>(engine::HostRoute route, const std::string& funName, Args args);
template <>
int AndroidBridge::Get<int>(engine::HostRoute route, const std::string& funName, Args args);
template <>
std::string AndroidBridge::Get<std::string>(engine::HostRoute route, const std::string& funName, Args args);

}  // namespace Zv
